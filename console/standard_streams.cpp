#include "standard_streams.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

using Stream = SystemCalls::Stream;

// Zero-filled memory, not stored in the program's file nor on the stack.
std::array<char, InputBufferSize> StandardInputBytes;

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

// Writes all of bytes to stream; false, with errno set, when that failed.
bool WriteAll(SystemCalls& system, Stream stream, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::ptrdiff_t count = system.Write(stream, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
    } else if (count == 0) {
      errno = EIO;  // a write that takes nothing would be tried for ever
      return false;
    } else if (!MayRetry(system, stream)) {
      return false;
    }
  }
  return true;
}

void Record(StreamFailure& failure, Stream stream, int error) {
  if (!failure.Failed) failure = {true, stream, error};
}

// What the message says of a failure of stream.
std::string_view Complaint(Stream stream) {
  return stream == Stream::Input ? "cannot read standard input" : "cannot write to standard output";
}

// Appends text to the line at end, as much as fits before limit.
char* Append(char* end, const char* limit, std::string_view text) {
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(limit - end));
  return std::copy_n(text.data(), count, end);
}

}  // namespace

void StandardOutputSink::Write(std::string_view bytes) {
  if (failure_.Failed && failure_.Stream == Stream::Output) return;
  if (!WriteAll(system_, Stream::Output, bytes)) Record(failure_, Stream::Output, errno);
}

// Only here can a read wait, so what was printed is written out first,
// which shows each prompt; otherwise output goes out only when a block is
// full and at the end, which keeps scripted runs to few writes.
bool InputBuffer::Refill() {
  if (next_ != end_) Trap();
  output_.WriteOut();
  while (!ended_ && !failure_.Failed) {
    const std::ptrdiff_t count = system_.Read(bytes_.data(), bytes_.size());
    if (count > 0) {
      next_ = 0;
      end_ = static_cast<std::size_t>(count);
      return true;
    }
    if (count == 0) {
      ended_ = true;
    } else if (!MayRetry(system_, Stream::Input)) {
      Record(failure_, Stream::Input, errno);
    }
  }
  return false;
}

// Input that cannot seek stays where it is: the dialogue has done all it
// was asked, and whether the input can seek is not its concern.
void InputBuffer::GiveBack() {
  const std::uint64_t count = untaken_ + (end_ - next_);
  if (count == 0) return;
  system_.Seek(-static_cast<std::int64_t>(count));
  next_ = end_;
  untaken_ = 0;
}

StandardStreams::StandardStreams(SystemCalls& system)
    : system_(system),
      output_(system, failure_),
      // The console's first rule: every read writes out what was printed
      // before it, so that each prompt is seen before its answer is awaited.
      input_(system, failure_, StandardOutputBuffer, StandardInputBytes),
      previousOutput_(StandardOutputBuffer.Connect(&output_)) {}

StandardStreams::~StandardStreams() { StandardOutputBuffer.Connect(previousOutput_); }

void StandardStreams::EndPromptLine() {
  if (PromptLineLeftOpen(SystemTerminalRule, system_.IsTerminal(Stream::Output),
                         system_.IsTerminal(Stream::Input))) {
    StandardOutputBuffer.Print("\n");
  }
}

// The message goes out in one write, so that it is not torn apart by what
// others write to the same standard error. Whether it got there can be
// told to nobody: the exit status says the run failed either way.
int StandardStreams::Finish() {
  StandardOutputBuffer.WriteOut();
  input_.GiveBack();
  if (system_.Close(Stream::Output) != 0) Record(failure_, Stream::Output, errno);
  if (!failure_.Failed) return 0;
  if (failure_.Stream == Stream::Output && failure_.Error == EPIPE) system_.EndByBrokenPipe();
  std::array<char, 256> message;
  const char* const limit = message.data() + message.size() - 1;
  char* end = Append(message.data(), limit, "slotlist: ");
  end = Append(end, limit, Complaint(failure_.Stream));
  end = Append(end, limit, ": ");
  end = Append(end, limit, std::strerror(failure_.Error));
  *end++ = '\n';
  WriteAll(system_, Stream::Error, {message.data(), end});
  return 1;
}
