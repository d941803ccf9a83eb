#include "standard_streams.hpp"

#include <cstring>

#include "system_io.hpp"

InputBuffer::int_type InputBuffer::underflow() {
  const std::size_t count = ReadStandardInput(bytes_.data(), bytes_.size());
  if (count == 0) return traits_type::eof();
  setg(bytes_.data(), bytes_.data(), bytes_.data() + count);
  return traits_type::to_int_type(bytes_[0]);
}

OutputBuffer::OutputBuffer() { setp(bytes_.data(), bytes_.data() + bytes_.size()); }

OutputBuffer::~OutputBuffer() { WriteOut(); }

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
  if (!WriteOut()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

// Every printout and prompt comes through here: copy it in one piece while
// it fits; otherwise write out what is held first, and bytes larger than
// the whole buffer straight after it.
std::streamsize OutputBuffer::xsputn(const char* bytes, std::streamsize count) {
  if (count > epptr() - pptr()) {
    if (!WriteOut()) return 0;
    if (count > epptr() - pptr()) {
      return WriteStandardOutput(bytes, static_cast<std::size_t>(count)) ? count : 0;
    }
  }
  std::memcpy(pptr(), bytes, static_cast<std::size_t>(count));
  pbump(static_cast<int>(count));
  return count;
}

int OutputBuffer::sync() { return WriteOut() ? 0 : -1; }

// Hands the buffered bytes to the system and empties the buffer, so that a
// failure is reported once and not repeated for the same bytes.
bool OutputBuffer::WriteOut() {
  const bool written = WriteStandardOutput(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(bytes_.data(), bytes_.data() + bytes_.size());
  return written;
}
