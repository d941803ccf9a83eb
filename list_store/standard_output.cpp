#include "standard_output.hpp"

// end_ is set here, when the program starts, rather than given a starting
// value: one would store the whole buffer, 16 KiB of zeros, in the
// program's file.
OutputBuffer::OutputBuffer() { end_ = bytes_.data(); }

OutputBuffer StandardOutput;

void OutputBuffer::WriteOut() {
  const std::string_view held(bytes_.data(), static_cast<std::size_t>(end_ - bytes_.data()));
  end_ = bytes_.data();
  if (!held.empty() && sink_ != nullptr) sink_->Take(held);
}

OutputSink* OutputBuffer::Connect(OutputSink* sink) {
  OutputSink* const previous = sink_;
  sink_ = sink;
  end_ = bytes_.data();
  return previous;
}
