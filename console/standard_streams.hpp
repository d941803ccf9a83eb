// Stream buffers over the process's standard input and output.
//
// The library's file buffers throw from inside the library when a read
// fails (standard input closed, a directory, a dead terminal), which in a
// program without exceptions is an abort; these treat a failed read as the
// end of input and a failed write as a failed write. Input comes in
// whatever amount is there, so a read waits only when nothing is left.
#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

// Large enough that a scripted session is read and written in few calls.
inline constexpr std::size_t StreamBufferSize = std::size_t{64} * 1024;

class InputBuffer final : public std::streambuf {
 protected:
  int_type underflow() override;

 private:
  std::array<char, StreamBufferSize> bytes_;
};

class OutputBuffer final : public std::streambuf {
 public:
  OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;
  ~OutputBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  bool WriteOut();
  std::array<char, StreamBufferSize> bytes_;
};
