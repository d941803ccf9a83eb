// Runs code against in-memory standard output.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "list_store/standard_output.hpp"

// While alive, StandardOutputBuffer prints to Out; the real sink comes
// back afterwards.
class CapturedOutput final : public OutputSink {
 public:
  CapturedOutput() : output_(StandardOutputBuffer.Connect(this)) {}
  ~CapturedOutput() { StandardOutputBuffer.Connect(output_); }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  void Write(std::string_view bytes) override { Out += bytes; }

  // Output printed since the last call.
  std::string TakeOutput() {
    StandardOutputBuffer.WriteOut();
    return std::exchange(Out, {});
  }

  std::string Out;

 private:
  OutputSink* output_;
};
