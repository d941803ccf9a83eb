#include "system_io.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // MinGW's C++ library defines it; windows.h must not define min and max
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#ifndef __wasi__  // WASI has no signals
#include <csignal>
#endif
#endif

namespace {

int Descriptor(SystemCalls::Stream stream) { return static_cast<int>(stream); }

}  // namespace

#ifdef _WIN32
void RealSystem::PrepareStandardStreams() { _setmode(0, _O_BINARY); }

std::ptrdiff_t RealSystem::Read(char* buffer, std::size_t size) {
  return _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

// Standard output and standard error stay in text mode: the C runtime
// writes each LF as the CR LF that a Windows console and its tools expect.
std::ptrdiff_t RealSystem::Write(Stream stream, const char* bytes, std::size_t size) {
  return _write(Descriptor(stream), bytes,
                static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

// The C runtime's descriptors have no non-blocking mode, so nothing ever
// has to be waited for; saying so is better than spinning.
int RealSystem::Wait(Stream) {
  errno = EAGAIN;
  return -1;
}

void RealSystem::Seek(std::int64_t offset) { _lseeki64(0, offset, SEEK_CUR); }

int RealSystem::Close(Stream stream) { return _close(Descriptor(stream)); }

// A console is what takes console modes: _isatty is true of NUL and any
// other character device too.
bool RealSystem::IsTerminal(Stream stream) {
  DWORD mode = 0;
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the C runtime gives the handle as an integer
  auto* const handle = reinterpret_cast<HANDLE>(_get_osfhandle(Descriptor(stream)));
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Windows has no SIGPIPE.
void RealSystem::EndByBrokenPipe() {}
#elif defined(__wasi__)
void RealSystem::PrepareStandardStreams() {}

// WASI has no signals.
void RealSystem::EndByBrokenPipe() {}
#else
namespace {

bool SigpipeIgnoredHere = false;  // by PrepareStandardStreams, not by the parent

}  // namespace

void RealSystem::PrepareStandardStreams() {
  struct sigaction action {};
  if (sigaction(SIGPIPE, nullptr, &action) != 0 || action.sa_handler != SIG_DFL) return;
  action.sa_handler = SIG_IGN;
  SigpipeIgnoredHere = sigaction(SIGPIPE, &action, nullptr) == 0;
}

// Returns where the default cannot be restored, or while the parent blocks
// the signal.
void RealSystem::EndByBrokenPipe() {
  if (!SigpipeIgnoredHere) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  if (sigaction(SIGPIPE, &action, nullptr) == 0) static_cast<void>(std::raise(SIGPIPE));
}
#endif

#ifndef _WIN32

std::ptrdiff_t RealSystem::Read(char* buffer, std::size_t size) { return read(0, buffer, size); }

std::ptrdiff_t RealSystem::Write(Stream stream, const char* bytes, std::size_t size) {
  return write(Descriptor(stream), bytes, size);
}

int RealSystem::Wait(Stream stream) {
  pollfd descriptor{};
  descriptor.fd = Descriptor(stream);
  descriptor.events = stream == Stream::Input ? POLLIN : POLLOUT;
  // Ready, hung up or in error alike: the next read or write tells which.
  return poll(&descriptor, 1, -1) < 0 ? -1 : 0;
}

// off_t has 64 bits, as offset has (see console/CMakeLists.txt).
void RealSystem::Seek(std::int64_t offset) { lseek(0, offset, SEEK_CUR); }

// Not made again when interrupted: the descriptor is gone by then.
int RealSystem::Close(Stream stream) { return close(Descriptor(stream)); }

bool RealSystem::IsTerminal(Stream stream) { return isatty(Descriptor(stream)) != 0; }
#endif
