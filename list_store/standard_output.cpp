#include "standard_output.hpp"

OutputBuffer StandardOutput;

void OutputBuffer::WriteOut() {
  const std::string_view held(bytes_.data(), used_);
  used_ = 0;
  if (!held.empty() && sink_ != nullptr) sink_->Take(held);
}

OutputSink* OutputBuffer::Connect(OutputSink* sink) {
  OutputSink* const previous = sink_;
  sink_ = sink;
  used_ = 0;
  return previous;
}
