#include "system_io.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#ifdef _WIN32
// Standard output stays in text mode: the C runtime writes each LF as the
// CR LF that a Windows console and its tools expect.
std::ptrdiff_t SystemCalls::Read(char* buffer, std::size_t size) {
  return _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

std::ptrdiff_t SystemCalls::Write(const char* bytes, std::size_t size) {
  return _write(1, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

// The C runtime's descriptors have no non-blocking mode, so nothing ever
// has to be waited for; saying so is better than spinning.
int SystemCalls::Wait(Stream) {
  errno = EAGAIN;
  return -1;
}

void PrepareStandardInput() { _setmode(0, _O_BINARY); }
#else
std::ptrdiff_t SystemCalls::Read(char* buffer, std::size_t size) { return read(0, buffer, size); }

std::ptrdiff_t SystemCalls::Write(const char* bytes, std::size_t size) {
  return write(1, bytes, size);
}

int SystemCalls::Wait(Stream stream) {
  pollfd descriptor{};
  descriptor.fd = stream == Stream::Input ? 0 : 1;
  descriptor.events = stream == Stream::Input ? POLLIN : POLLOUT;
  // Ready, hung up or in error alike: the next read or write tells which.
  return poll(&descriptor, 1, -1) < 0 ? -1 : 0;
}

void PrepareStandardInput() {}
#endif

const char* ErrorText(int error) { return std::strerror(error); }
