#include "standard_output.hpp"

OutputBuffer StandardOutput;

// The buffer is empty afterwards either way, so that a failure is reported
// once and not repeated for the same bytes. Output with no sink to take it
// has failed too.
bool OutputBuffer::WriteOut() {
  if (Failed()) return false;
  const std::string_view held(bytes_.data(), used_);
  used_ = 0;
  if (held.empty() || (sink_ != nullptr && sink_->Take(held))) return true;
  Fail();
  return false;
}

// Text larger than the whole buffer goes straight to the sink, after what
// is held.
void OutputBuffer::PrintLarge(std::string_view text) {
  if (!WriteOut()) return;
  if (text.size() <= limit_) {
    Print(text);
  } else if (sink_ == nullptr || !sink_->Take(text)) {
    Fail();
  }
}

void OutputBuffer::Fail() {
  used_ = 0;
  limit_ = 0;
}

OutputSink* OutputBuffer::Connect(OutputSink* sink) {
  OutputSink* const previous = sink_;
  sink_ = sink;
  used_ = 0;
  limit_ = bytes_.size();
  return previous;
}
