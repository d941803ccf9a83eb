// The process's standard input and output, in every state a parent can
// leave them in, and the one place that reports how they failed.
//
// An interrupted read or write is made again, and one that would block
// waits for its stream. Any other failure of a read, of a write to
// standard output or of closing it is recorded, the first one for good:
// after it no entry is taken, and after a failed write no more output is
// written. Standard error and the seek that gives input back have nobody
// to report a failure to, so theirs are not recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "list_store/checked.hpp"
#include "list_store/standard_output.hpp"
#include "system_io.hpp"

// Large enough that a scripted session is read in few calls.
inline constexpr std::size_t InputBufferSize = std::size_t{64} * 1024;

// Whether the cursor is still on the last prompt's line when a run stops
// early (at the end of input, or after a failure). A POSIX terminal echoes
// nothing for the Ctrl-D that ends its input, so the cursor stays whenever
// output goes to one. A Windows console echoes a line end for the Ctrl-Z
// and Enter, so it stays only when input comes from elsewhere.
constexpr bool PromptLineLeftOpen(TerminalRule rule, bool outputIsTerminal, bool inputIsTerminal) {
  return outputIsTerminal && (rule == TerminalRule::Posix || !inputIsTerminal);
}

// The first failure of either stream, reported at the end. After it no
// entry is taken. After a failed write no more output goes out, since what
// followed a hole would mislead; after a failed read, what was printed
// still goes out at the end.
struct StreamFailure {
  bool Failed = false;
  SystemCalls::Stream Stream = SystemCalls::Stream::Input;  // that failed
  int Error = 0;                                            // the errno of the failed call
};

// Standard output's blocks, written to the process's standard output,
// whatever that is: a file, a pipe, a terminal or a socket.
class StandardOutputSink final : public OutputSink {
 public:
  StandardOutputSink(SystemCalls& system, StreamFailure& failure)
      : system_(system), failure_(failure) {}
  void Write(std::string_view bytes) override;

 private:
  SystemCalls& system_;
  StreamFailure& failure_;
};

// Standard input, read into bytes in whatever amount is there. Once the
// input has ended it stays ended. A caller that takes more than was read,
// or refills before taking it all, is broken: that ends the program, as an
// index out of range does (list_store/checked.hpp).
class InputBuffer {
 public:
  // output is written out before each read, which may wait for whoever
  // answers the last prompt. bytes outlive the buffer.
  InputBuffer(SystemCalls& system, StreamFailure& failure, OutputBuffer& output,
              std::span<char> bytes)
      : system_(system), failure_(failure), output_(output), bytes_(bytes) {}

  // The bytes read and not yet taken.
  [[nodiscard]] std::string_view Bytes() const { return {bytes_.data() + next_, end_ - next_}; }
  void Take(std::size_t count) {
    if (count > end_ - next_) Trap();
    next_ += count;
  }

  // Counts the last count bytes taken, which earlier reads may have
  // brought, as not taken after all: they are the start of a line that a
  // failure cut off, which GiveBack gives back with the rest.
  void Untake(std::uint64_t count) { untaken_ += count; }

  // Reads more once every byte is taken; false when no more will come.
  bool Refill();

  // Moves standard input back over the bytes read and not taken, where it
  // can seek, so that whoever reads it next finds them.
  void GiveBack();

  [[nodiscard]] bool EitherStreamFailed() const { return failure_.Failed; }

 private:
  SystemCalls& system_;
  StreamFailure& failure_;
  OutputBuffer& output_;
  std::span<char> bytes_;
  bool ended_ = false;
  std::size_t next_ = 0;  // the bytes not yet taken run from next_ to end_
  std::size_t end_ = 0;
  std::uint64_t untaken_ = 0;  // taken, of earlier reads too, but to be given back
};

// Standard input, read into a buffer of InputBufferSize bytes, and
// StandardOutputBuffer connected to standard output for as long as this
// lives, both made through system. There is one of each, so one of these
// lives at a time.
class StandardStreams {
 public:
  explicit StandardStreams(SystemCalls& system);
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;
  ~StandardStreams();

  [[nodiscard]] InputBuffer& Input() { return input_; }

  // For a run that stops early: ends the line of the last prompt where a
  // terminal would leave the cursor on it, so that what comes next (the
  // shell's prompt, a failure's message) starts on a line of its own.
  void EndPromptLine();

  // Writes out what is buffered, gives back the input not taken, closes
  // standard output and returns the exit status: 0, or 1 after the first
  // failure has been reported on standard error.
  [[nodiscard]] int Finish();

 private:
  SystemCalls& system_;
  StreamFailure failure_;
  StandardOutputSink output_;
  InputBuffer input_;
  OutputSink* previousOutput_;
};
