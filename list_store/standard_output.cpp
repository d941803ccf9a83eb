#include "standard_output.hpp"

#include <array>

namespace {

// Apart from StandardOutputBuffer, which points into it: zero-filled
// memory, not stored in the program's file.
std::array<char, OutputBufferSize> StandardOutputBytes;

}  // namespace

// Constant-initialised, so that no constructor runs before main: its
// pointers are set at link time or, in a position-independent program, by
// the loader's relocations.
constinit OutputBuffer StandardOutputBuffer(StandardOutputBytes);

void OutputBuffer::WriteOut() {
  const std::string_view held(begin_, static_cast<std::size_t>(end_ - begin_));
  end_ = begin_;
  if (!held.empty() && sink_ != nullptr) sink_->Write(held);
}

OutputSink* OutputBuffer::Connect(OutputSink* sink) {
  OutputSink* const previous = sink_;
  sink_ = sink;
  end_ = begin_;
  return previous;
}
