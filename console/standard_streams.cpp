#include "standard_streams.hpp"

#include <cerrno>
#include <cstring>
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
  if (!failure.Failed()) failure = {what, error};
}

}  // namespace

void OutputFile::Take(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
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
    failed_ = true;
    Record(failure_, "cannot write to standard output", errno);
  }
}

// Only an empty buffer comes here, and only here can a read wait: writing
// out now, and only now, shows each prompt yet keeps scripted runs to few
// writes.
bool InputBuffer::Refill() {
  output_.WriteOut();
  while (!ended_ && !failure_.Failed()) {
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
    }
  }
  return false;
}

StandardStreams::StandardStreams(SystemCalls& system)
    : system_(system),
      output_(system, failure_),
      // The console's first rule: every read writes out what was printed
      // before it, so that each prompt is seen before its answer is awaited.
      input_(system, failure_, StandardOutput),
      previousOutput_(StandardOutput.Connect(&output_)) {}

StandardStreams::~StandardStreams() { StandardOutput.Connect(previousOutput_); }

void StandardStreams::EndPromptLine() {
  if (system_.PromptLineLeftOpen()) StandardOutput.Print("\n");
}

int StandardStreams::Finish() {
  StandardOutput.WriteOut();
  if (!failure_.Failed()) return 0;
  std::cerr << "slotlist: " << failure_.What << ": " << std::strerror(failure_.Error) << '\n';
  return 1;
}
