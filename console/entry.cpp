#include "entry.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "list_store/checked.hpp"

namespace {

// Nine digits are below 10^9, so that no entry can leave 32 bits.
static_assert(EntryCapacity <= std::numeric_limits<std::int32_t>::digits10);

}  // namespace

// One pass over the bytes already read, and a read only when all are taken
// and the line goes on. The line's length is counted up to one more than
// an entry keeps, so that no line can wrap it; the bytes taken, which a
// failure gives back, are counted in 64 bits.
bool ReadAnyLine(InputBuffer& in, Entry& entry) {
  std::size_t length = 0;  // the line's bytes so far, up to EntryCapacity + 1
  std::uint64_t taken = 0;
  char last = '\0';
  for (;;) {
    if (in.Bytes().empty() && !in.Refill()) {
      // A line that a failure cut off is no entry: it may be the first
      // digits of another number. Whoever reads the input next gets all
      // of it.
      if (in.EitherStreamFailed()) {
        in.Untake(taken);
        return false;
      }
      if (length == 0) return false;
      break;
    }
    const std::string_view bytes = in.Bytes();
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* c = begin;
    for (; c != end && *c != '\n' && length < EntryCapacity; ++c)
      At(entry.InputNumber, length++) = *c;
    const char* const lineEnd = std::find(c, end, '\n');
    if (lineEnd != c) length = EntryCapacity + 1;  // bytes beyond what is kept
    if (lineEnd != begin) last = lineEnd[-1];
    const bool lineEnded = lineEnd != end;
    const auto count = static_cast<std::size_t>(lineEnd - begin) + (lineEnded ? 1 : 0);
    in.Take(count);  // the LF too
    taken += count;
    if (lineEnded) break;
  }
  EndEntry(entry, length, last);
  return true;
}
