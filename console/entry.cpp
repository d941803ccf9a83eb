#include "entry.hpp"

#include <algorithm>

namespace {

// The C locale's white space (blank, and HT LF VT FF CR, which are 9 to 13),
// tested on the byte itself: no locale, and no sign extension of bytes
// above 127.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// One pass over the bytes already read: a read only when they are all
// taken and the line goes on.
bool ReadEntry(InputBuffer& in, Entry& entry) {
  std::size_t length = 0;  // every byte of the line so far, kept or not
  char last = '\0';
  for (;;) {
    if (in.Bytes().empty() && !in.Refill()) {
      if (length == 0) return false;
      break;
    }
    const std::string_view bytes = in.Bytes();
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* c = begin;
    for (; c != end && *c != '\n'; ++c, ++length) {
      if (length < EntryCapacity) entry.InputNumber[length] = *c;
    }
    if (c != begin) last = c[-1];
    const bool lineEnded = c != end;
    in.Take(static_cast<std::size_t>(c - begin) + (lineEnded ? 1 : 0));  // the LF too
    if (lineEnded) break;
  }
  if (last == '\r') --length;  // a CR that ends the line belongs to the line end
  entry.Length = std::min(length, EntryCapacity);
  entry.InputNumber[entry.Length] = '\0';
  return true;
}

std::int32_t ConvertEntry(std::string_view text) {
  const char* c = text.data();
  const char* const end = c + std::min(text.size(), EntryCapacity);
  while (c != end && IsWhiteSpace(*c)) ++c;
  const bool negative = c != end && *c == '-';
  if (c != end && (*c == '+' || *c == '-')) ++c;
  std::int32_t value = 0;
  for (; c != end && IsDigit(*c); ++c) value = value * 10 + (*c - '0');
  return negative ? -value : value;
}
