// Comparing outputs, which may be megabytes long, in a few lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Success when actual is expected, byte for byte; otherwise both sizes,
// the first offset at which they differ, and a few bytes of each from just
// before it. GoogleTest's own message for two unequal strings is a diff of
// their lines, whose cost grows with the square of the lines.
inline testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected) {
  if (actual == expected) return testing::AssertionSuccess();
  const auto differ = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(differ.first - actual.begin());
  const std::size_t from = at < 20 ? 0 : at - 20;
  const auto excerpt = [from](std::string_view bytes) {
    return testing::PrintToString(std::string(bytes.substr(std::min(from, bytes.size()), 60)));
  };
  return testing::AssertionFailure()
         << actual.size() << " bytes, " << expected.size() << " expected; they differ from byte "
         << at << ":\n  got      " << excerpt(actual) << "\n  expected " << excerpt(expected);
}
