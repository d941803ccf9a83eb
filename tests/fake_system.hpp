// The system calls of a process whose standard input and output are
// scripted, and the whole program run in-process over them.
#pragma once

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.hpp"
#include "console/standard_streams.hpp"
#include "console/system_io.hpp"

// Standard input gives the scripted reads in turn, then its end; it is a
// file that can seek, unless told otherwise. Standard output and standard
// error keep every byte written. Each stream can be made to fail, to be
// interrupted or to have to wait, and to be a terminal. A wait is for the
// stream whose call would have blocked: a real system would wait for the
// wrong thing on any other, maybe for ever, so here that wait fails.
class FakeSystem : public SystemCalls {
 public:
  // One read's outcome: these bytes (as many as fit; the rest is the next
  // read's), or a failure with this errno. No bytes and no errno is an end
  // of input, and a read after it gives the next outcome.
  struct ReadResult {
    std::string Bytes;
    int Error = 0;
  };

  // The whole input in one read.
  explicit FakeSystem(std::string_view input = "") {
    if (!input.empty()) Reads.push_back({std::string(input)});
  }

  // Each line of input, LF included, in a read of its own, as typed.
  void TypeLineByLine(std::string_view input) {
    while (!input.empty()) {
      const std::size_t length = std::min(input.find('\n'), input.size() - 1) + 1;
      Reads.push_back({std::string(input.substr(0, length))});
      input.remove_prefix(length);
    }
  }

  std::deque<ReadResult> Reads;
  std::deque<int> WriteErrors;          // errno for the next writes to output; 0 lets one through
  std::deque<int> ErrorWriteErrors;     // the same for standard error
  std::deque<int> WaitErrors;           // errno for the next waits; 0 lets one through
  std::size_t MostPerWrite = SIZE_MAX;  // bytes one write to output takes at most
  std::size_t Capacity = SIZE_MAX;      // bytes output takes in all, then ENOSPC
  bool InputSeeks = true;               // false for input that cannot seek, or whose seek fails
  int CloseError = 0;                   // errno of closing output; 0 lets it through
  bool InputTerminal = false;           // whether input is a terminal's
  bool OutputTerminal = false;          // whether output is a terminal's
  std::string Written;                  // every byte written to standard output, in order
  std::string ErrorWritten;             // every byte written to standard error
  std::vector<std::string> WrittenAtReads;        // what had been written when each read came
  std::vector<DialogueProgress> ProgressAtReads;  // where the dialogue stood at each read
  std::int64_t InputOffset = 0;  // where input stands: the bytes read, less those sought back
  int Closes = 0;                // of standard output
  int ReadCalls = 0;
  int WriteCalls = 0;                   // to standard output
  std::vector<std::size_t> WriteSizes;  // the bytes each write to standard output offered
  int Waits = 0;
  int WrongWaits = 0;  // for a stream whose last call did not block
  int Seeks = 0;
  int BrokenPipeEnds = 0;
  int SeeksAtBrokenPipeEnd = 0;  // the input given back before the end

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    ++ReadCalls;
    WrittenAtReads.push_back(Written);
    ProgressAtReads.push_back(Progress);
    if (Reads.empty()) return 0;
    ReadResult& next = Reads.front();
    if (next.Error != 0) {
      errno = next.Error;
      Reads.pop_front();
      Blocked(Stream::Input) = errno == EAGAIN || errno == EWOULDBLOCK;
      return -1;
    }
    const std::size_t count = std::min(size, next.Bytes.size());
    std::copy_n(next.Bytes.data(), count, buffer);
    next.Bytes.erase(0, count);
    InputOffset += static_cast<std::int64_t>(count);
    if (next.Bytes.empty()) Reads.pop_front();
    return static_cast<std::ptrdiff_t>(count);
  }

  std::ptrdiff_t Write(Stream stream, const char* bytes, std::size_t size) override {
    const bool error = stream == Stream::Error;
    if (!error) {
      ++WriteCalls;
      WriteSizes.push_back(size);
    }
    if (!error && Closes != 0) {
      errno = EBADF;
      return -1;
    }
    if (Fails(error ? ErrorWriteErrors : WriteErrors)) {
      Blocked(stream) = errno == EAGAIN || errno == EWOULDBLOCK;
      return -1;
    }
    std::string& written = error ? ErrorWritten : Written;
    const std::size_t room = error ? SIZE_MAX : Capacity - std::min(Capacity, Written.size());
    if (room == 0) {
      errno = ENOSPC;
      return -1;
    }
    const std::size_t count = std::min({size, error ? size : MostPerWrite, room});
    written.append(bytes, count);
    return static_cast<std::ptrdiff_t>(count);
  }

  int Wait(Stream stream) override {
    ++Waits;
    if (!Blocked(stream)) {
      ++WrongWaits;
      errno = EINVAL;
      return -1;
    }
    if (Fails(WaitErrors)) return -1;
    Blocked(stream) = false;
    return 0;
  }

  // The process would end here where the parent left SIGPIPE's default
  // action; this one goes on, as where the parent ignores the signal.
  void EndByBrokenPipe() override {
    ++BrokenPipeEnds;
    SeeksAtBrokenPipeEnd = Seeks;
  }

  void Seek(std::int64_t offset) override {
    ++Seeks;
    if (InputSeeks && InputOffset + offset >= 0) InputOffset += offset;
  }

  // Only standard output is closed, and only once.
  int Close(Stream stream) override {
    if (stream != Stream::Output || Closes++ != 0) {
      errno = EBADF;
      return -1;
    }
    if (CloseError == 0) return 0;
    errno = CloseError;
    return -1;
  }

  bool IsTerminal(Stream stream) override {
    return stream == Stream::Input ? InputTerminal : stream == Stream::Output && OutputTerminal;
  }

 private:
  bool& Blocked(Stream stream) { return blocked_.at(static_cast<std::size_t>(stream)); }

  // Whether the next scripted call fails, with errno set.
  static bool Fails(std::deque<int>& errors) {
    if (errors.empty()) return false;
    const int error = errors.front();
    errors.pop_front();
    if (error == 0) return false;
    errno = error;
    return true;
  }

  std::array<bool, 3> blocked_{};  // whether each stream's last call would have blocked
};

// Standard input over system as the dialogue reads it, in a buffer of its
// own.
struct ScriptedInput {
  explicit ScriptedInput(SystemCalls& system)
      : input(system, failure, StandardOutputBuffer, bytes) {}

  std::vector<char> bytes = std::vector<char>(InputBufferSize);
  StreamFailure failure;
  InputBuffer input;
};

struct ProgramRun {
  int status;
  std::string output;
  std::string errors;
};

// The whole program, as main runs it, over system; List is left as the
// dialogue left it.
inline ProgramRun RunProgram(FakeSystem& system, ListArray& List) {
  const int status = RunSlotlist(system, List);
  return {status, system.Written, system.ErrorWritten};
}

inline ProgramRun RunProgram(FakeSystem& system) {
  ListArray List{};
  return RunProgram(system, List);
}
