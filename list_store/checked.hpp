// Indexing that is always checked, in every build. An index out of range
// means that the program's own state is broken, so the check ends the
// program at once, as a failed assertion does, without a report and
// without the C++ runtime. The compiler leaves out each check that it can
// prove passes.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <iterator>

// Ends the program at once.
[[noreturn]] inline void Trap() {
#if defined(__GNUC__)
  __builtin_trap();
#else
  std::abort();
#endif
}

// array[index], or the end of the program when index is out of range.
template <typename Array>
constexpr decltype(auto) At(Array& array, std::size_t index) {
  if (index >= std::size(array)) Trap();
  return array[index];  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index): checked
}
