// Reading one entry from the console and converting it to a number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

// An entry keeps at most this many characters of its line.
inline constexpr std::size_t EntryCapacity = 9;

struct Entry {
  std::array<char, EntryCapacity + 1> InputNumber;  // the characters, then '\0'
  std::size_t Length;

  [[nodiscard]] std::string_view Text() const { return {InputNumber.data(), Length}; }
};

// Reads the next line of in into entry, without its line end (LF or CR LF).
// Only the first EntryCapacity bytes of the line are kept; the rest of the
// line is dropped. Flushes out before any read that may wait, so a prompt
// is visible to whoever answers it. False when no line is left, or when
// the flush fails.
bool ReadEntry(std::streambuf& in, std::ostream& out, Entry& entry);

// The leading number of text: white space, one optional sign, then decimal
// digits up to the first other character; 0 without digits. Looks at the
// first EntryCapacity characters only, so the result always fits.
std::int32_t ConvertEntry(std::string_view text);
