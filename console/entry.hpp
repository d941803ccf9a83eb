// Reading one entry from the console and converting it to a number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "standard_streams.hpp"

// An entry keeps at most this many characters of its line.
inline constexpr std::size_t EntryCapacity = 9;

struct Entry {
  std::array<char, EntryCapacity + 1> InputNumber;  // the characters, then '\0'
  std::size_t Length = 0;

  [[nodiscard]] std::string_view Text() const { return {InputNumber.data(), Length}; }
};

// Takes the next line of in into entry, without its line end (LF or CR LF):
// its first EntryCapacity bytes, the rest of the line dropped. Text after
// the last LF is a line too, unless a failure cut it off. False when no
// line is left, or once either stream has failed.
bool ReadEntry(InputBuffer& in, Entry& entry);

// The leading number of text: white space, one optional sign, then decimal
// digits up to the first other character; 0 without digits. Looks at the
// first EntryCapacity characters only, so the result always fits.
std::int32_t ConvertEntry(std::string_view text);
