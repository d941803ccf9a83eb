// Standard output as the list store and the dialogue print to it: bytes
// gathered in one buffer and handed on in large blocks to a sink, which is
// the process's standard output when slotlist runs and a string in tests.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

// Takes each block of output; whether the bytes get anywhere is the
// sink's own affair, and so is reporting that they did not.
class OutputSink {
 public:
  virtual void Write(std::string_view bytes) = 0;

 protected:
  OutputSink() = default;
  OutputSink(const OutputSink&) = default;
  OutputSink& operator=(const OutputSink&) = default;
  ~OutputSink() = default;
};

// A quarter of a Linux pipe, so that a reader can drain one block while
// the next is written (the README's Speed section has the figures).
inline constexpr std::size_t OutputBufferSize = std::size_t{16} * 1024;

class OutputBuffer {
 public:
  // Gathers output in bytes, which outlive it.
  explicit constexpr OutputBuffer(std::span<char> bytes)
      : begin_(bytes.data()), limit_(bytes.data() + bytes.size()), end_(begin_) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Room for size bytes, at most the buffer's size, after what is held; a
  // buffer too full for them is written out first. Text written there is
  // kept by Commit.
  char* Reserve(std::size_t size) {
    if (size > static_cast<std::size_t>(limit_ - end_)) WriteOut();
    return end_;
  }

  // Keeps the text written into the reserved room, up to end.
  void Commit(char* end) { end_ = end; }

  // Appends text of at most the buffer's size.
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
  char* begin_;
  char* limit_;
  char* end_;  // of what is held
};

// The program's one standard output, over OutputBufferSize bytes.
extern OutputBuffer StandardOutputBuffer;
