// Standard output as the list store and the dialogue print to it: bytes
// gathered in one buffer and handed on in large blocks to a sink, which is
// the process's standard output when slotlist runs and a string in tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

// Takes each block of output; whether the bytes get anywhere is the
// sink's own affair, and so is reporting that they did not.
class OutputSink {
 public:
  virtual void Take(std::string_view bytes) = 0;

 protected:
  OutputSink() = default;
  OutputSink(const OutputSink&) = default;
  OutputSink& operator=(const OutputSink&) = default;
  ~OutputSink() = default;
};

// Large enough that a scripted session is written in few calls, yet a
// quarter of a Linux pipe: a block that fills the whole pipe makes the
// writer wait until the reader has drained it all, so that the two take
// turns instead of working at once (through cat, 16 KiB blocks took half
// the time of 64 KiB ones).
inline constexpr std::size_t OutputBufferSize = std::size_t{16} * 1024;

class OutputBuffer {
 public:
  OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;  // end_ points into bytes_
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Room for size bytes, at most OutputBufferSize, after what is held; a
  // buffer too full for them is written out first. Text written there is
  // kept by Commit.
  char* Reserve(std::size_t size) {
    if (size > static_cast<std::size_t>(bytes_.data() + bytes_.size() - end_)) WriteOut();
    return end_;
  }

  // Keeps the text written into the reserved room, up to end.
  void Commit(char* end) { end_ = end; }

  // Appends text of at most OutputBufferSize bytes.
  void Print(std::string_view text) {
    char* const room = Reserve(text.size());
    std::memcpy(room, text.data(), text.size());
    Commit(room + text.size());
  }

  // Hands every buffered byte to the sink (with none, they are dropped).
  void WriteOut();

  // Sends all further output to sink, starting empty; returns the sink it
  // had.
  OutputSink* Connect(OutputSink* sink);

 private:
  OutputSink* sink_ = nullptr;
  std::array<char, OutputBufferSize> bytes_;  // left unfilled: only what was written is read
  // The end of what is held. A pointer rather than a count: each print
  // starts where the last one ended, and a count would cost two more steps
  // on that chain.
  char* end_;
};

// The program's one standard output.
extern OutputBuffer StandardOutput;
