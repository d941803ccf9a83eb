// Standard output as the list store and the dialogue print to it: bytes
// gathered in one buffer and handed on in large blocks to a sink, which is
// the process's standard output when slotlist runs and a string in tests.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "checked.hpp"

// Takes each block of output. Whether the bytes arrive, and saying so when
// they do not, is up to the sink.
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
// the next is written (doc/speed.md has the figures).
inline constexpr std::size_t OutputBufferSize = std::size_t{16} * 1024;

// A caller that reserves more than the buffer holds, or commits past the
// room it reserved, is broken: that ends the program, as an index out of
// range does (checked.hpp).
class OutputBuffer {
 public:
  // Gathers output in bytes, which outlive it.
  explicit constexpr OutputBuffer(std::span<char> bytes)
      : begin_(bytes.data()), limit_(bytes.data() + bytes.size()), end_(begin_) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Room for size bytes, at most the buffer's size, after what is held; a
  // buffer too full for them is written out first. Commit keeps the text
  // written there.
  std::span<char> Reserve(std::size_t size) {
    if (size > Room()) WriteOut();
    if (size > Room()) Trap();
    return {end_, size};
  }

  // Keeps the text written at the start of room, up to end.
  void Commit(std::span<char> room, char* end) {
    if (static_cast<std::size_t>(end - room.data()) > room.size()) Trap();
    end_ = end;
  }

  // Appends text of at most the buffer's size.
  void Print(std::string_view text) {
    const std::span<char> room = Reserve(text.size());
    std::memcpy(room.data(), text.data(), text.size());
    end_ += text.size();  // the room's end: no check needed
  }

  // Hands every buffered byte to the sink (with none, they are dropped).
  void WriteOut();

  // Sends all further output to sink, starting empty; returns the sink it
  // had.
  OutputSink* Connect(OutputSink* sink);

 private:
  [[nodiscard]] std::size_t Room() const { return static_cast<std::size_t>(limit_ - end_); }

  OutputSink* sink_ = nullptr;
  char* begin_;
  char* limit_;
  char* end_;  // of what is held
};

// The program's one standard output, over OutputBufferSize bytes.
extern OutputBuffer StandardOutputBuffer;
