#include "standard_streams.hpp"

#include <cerrno>
#include <iostream>

namespace {

using Stream = SystemCalls::Stream;

// Whether a call that just failed may be made again: it was interrupted,
// or it would have blocked and its stream is ready now.
bool MayRetry(SystemCalls& system, Stream stream) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  while (system.Wait(stream) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

void Record(StreamFailure& failure, std::string_view what, int error) {
  if (failure.What.empty()) failure = {what, error};
}

}  // namespace

bool OutputFile::Take(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::ptrdiff_t count = system_.Write(bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
      continue;
    }
    if (count == 0) {
      errno = EIO;  // a write that takes nothing would be tried for ever
    } else if (MayRetry(system_, Stream::Output)) {
      continue;
    }
    Record(failure_, "cannot write to standard output", errno);
    return false;
  }
  return true;
}

// Only an empty buffer comes here, and only here can a read wait: writing
// out now, and only now, shows each prompt yet keeps scripted runs to few
// writes.
bool InputBuffer::Refill() {
  if (!StandardOutput.WriteOut() || !failure_.What.empty()) ended_ = true;
  while (!ended_) {
    const std::ptrdiff_t count = system_.Read(bytes_.data(), bytes_.size());
    if (count > 0) {
      next_ = 0;
      end_ = static_cast<std::size_t>(count);
      return true;
    }
    if (count == 0) {
      ended_ = true;
    } else if (!MayRetry(system_, Stream::Input)) {
      Record(failure_, "cannot read standard input", errno);
      ended_ = true;
    }
  }
  return false;
}

StandardStreams::StandardStreams(SystemCalls& system)
    : output_(system, failure_),
      input_(system, failure_),
      previousOutput_(StandardOutput.Connect(&output_)) {}

StandardStreams::~StandardStreams() { StandardOutput.Connect(previousOutput_); }

int StandardStreams::Finish() const {
  StandardOutput.WriteOut();
  if (failure_.What.empty()) return 0;
  std::cerr << "slotlist: " << failure_.What << ": " << ErrorText(failure_.Error) << '\n';
  return 1;
}
