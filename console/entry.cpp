#include "entry.hpp"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

using Traits = std::streambuf::traits_type;

// The C locale's white space, tested on the byte itself: no locale, and no
// sign extension of bytes above 127.
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadEntry(std::streambuf& in, std::ostream& out, Entry& entry) {
  std::size_t length = 0;  // every byte of the line so far
  bool endsInCr = false;
  for (;;) {
    // Only an empty buffer can make the read wait; flushing then, and only
    // then, shows each prompt yet keeps scripted runs to few writes.
    if (in.in_avail() <= 0 && !out.flush()) return false;
    const Traits::int_type next = in.sbumpc();
    if (Traits::eq_int_type(next, Traits::eof())) {
      if (length == 0) return false;
      break;
    }
    const char c = Traits::to_char_type(next);
    if (c == '\n') break;
    if (length < EntryCapacity) entry.InputNumber[length] = c;
    ++length;
    endsInCr = c == '\r';
  }
  if (endsInCr) --length;  // a CR before the line end belongs to it
  entry.Length = std::min(length, EntryCapacity);
  entry.InputNumber[entry.Length] = '\0';
  return true;
}

std::int32_t ConvertEntry(std::string_view text) {
  text = text.substr(0, EntryCapacity);
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  std::int32_t value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}
