// Reading one entry from the console and converting it to a number.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "list_store/checked.hpp"
#include "standard_streams.hpp"

// An entry keeps at most this many characters of its line.
inline constexpr std::size_t EntryCapacity = 9;

struct Entry {
  std::array<char, EntryCapacity + 1> InputNumber;  // the characters, then '\0'
  std::size_t Length = 0;

  [[nodiscard]] std::string_view Text() const { return {InputNumber.data(), Length}; }
};

// Takes the next line of in into entry, however long, reading as much as
// it needs; false when no line is left, or when a failure of either stream
// cut the line off, which is then given back (InputBuffer::Untake).
bool ReadAnyLine(InputBuffer& in, Entry& entry);

// Ends entry, whose line had length bytes before its LF (counted up to
// EntryCapacity + 1) and last as the final one of them: a CR there belongs
// to the line end, and no more than EntryCapacity bytes are kept.
inline void EndEntry(Entry& entry, std::size_t length, char last) {
  if (last == '\r') --length;
  entry.Length = std::min(length, EntryCapacity);
  At(entry.InputNumber, entry.Length) = '\0';
}

// Takes a line of at most EntryCapacity bytes whose LF is already read:
// the common case, inline (doc/speed.md has the figure). It needs
// EntryCapacity + 1 bytes read, so that its loop ends at the LF or after
// them. False, taking nothing, for any other line: ReadAnyLine takes those.
inline bool TakeShortLine(InputBuffer& in, Entry& entry) {
  const std::string_view bytes = in.Bytes();
  constexpr std::size_t look = EntryCapacity + 1;  // up to the LF
  if (bytes.size() < look) return false;
  std::size_t length = 0;
  for (; length != look && At(bytes, length) != '\n'; ++length)
    At(entry.InputNumber, length) = At(bytes, length);
  if (length == look) return false;
  in.Take(length + 1);  // the LF too
  EndEntry(entry, length, length != 0 ? At(bytes, length - 1) : '\0');
  return true;
}

// Takes the next line of in into entry, without its line end (LF or CR LF):
// its first EntryCapacity bytes, the rest of the line dropped. Text after
// the last LF is a line too, unless a failure cut it off. False when no
// line is left, or once either stream has failed.
inline bool ReadEntry(InputBuffer& in, Entry& entry) {
  return !in.EitherStreamFailed() && (TakeShortLine(in, entry) || ReadAnyLine(in, entry));
}

// The C locale's white space (blank, and HT LF VT FF CR, which are 9 to 13),
// tested on the byte itself: no locale, and no sign extension of bytes
// above 127.
inline bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number of entry: white space, one optional sign, then
// decimal digits up to the first other character; 0 without digits. An
// entry has at most EntryCapacity characters, so the result always fits.
// The terminator ends every scan: it is neither white space, nor a sign,
// nor a digit.
inline std::int32_t ConvertEntry(const Entry& entry) {
  const char* c = entry.InputNumber.data();
  bool negative = false;
  // Most entries start with a digit (doc/speed.md has the figure).
  if (!IsDigit(*c)) {
    while (IsWhiteSpace(*c)) ++c;
    negative = *c == '-';
    if (*c == '+' || *c == '-') ++c;
  }
  std::int32_t value = 0;
  for (; IsDigit(*c); ++c) value = value * 10 + (*c - '0');
  return negative ? -value : value;
}
