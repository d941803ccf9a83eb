// Runs code against in-memory standard output.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "list_store/standard_output.hpp"

// While alive, StandardOutput prints to Out; the real sink comes back
// afterwards.
class Console final : public OutputSink {
 public:
  Console() : output_(StandardOutput.Connect(this)) {}
  ~Console() { StandardOutput.Connect(output_); }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void Write(std::string_view bytes) override { Out += bytes; }

  // Output printed since the last call.
  std::string TakeOutput() {
    StandardOutput.WriteOut();
    return std::exchange(Out, {});
  }

  std::string Out;

 private:
  OutputSink* output_;
};
