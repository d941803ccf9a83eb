#include "system_io.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// Standard output stays in text mode: the C runtime writes each LF as the
// CR LF that a Windows console and its tools expect.
std::ptrdiff_t ReadSome(char* buffer, std::size_t size) {
  return _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}
std::ptrdiff_t WriteSome(const char* bytes, std::size_t size) {
  return _write(1, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}
#else
std::ptrdiff_t ReadSome(char* buffer, std::size_t size) { return read(0, buffer, size); }
std::ptrdiff_t WriteSome(const char* bytes, std::size_t size) { return write(1, bytes, size); }
#endif

}  // namespace

void PrepareStandardInput() {
#ifdef _WIN32
  _setmode(0, _O_BINARY);
#endif
}

std::size_t ReadStandardInput(char* buffer, std::size_t size) {
  for (;;) {
    const std::ptrdiff_t count = ReadSome(buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) return 0;
  }
}

bool WriteStandardOutput(const char* bytes, std::size_t size) {
  while (size > 0) {
    const std::ptrdiff_t count = WriteSome(bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}
