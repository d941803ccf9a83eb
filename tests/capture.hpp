// Runs code against in-memory standard output and standard error.
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "list_store/standard_output.hpp"

// While alive, StandardOutput prints to Out and std::cerr writes to Err;
// the real ones come back afterwards.
class Console final : public OutputSink {
 public:
  Console() : output_(StandardOutput.Connect(this)), errors_(std::cerr.rdbuf(&Err)) {}
  ~Console() {
    StandardOutput.Connect(output_);
    std::cerr.rdbuf(errors_);
  }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void Take(std::string_view bytes) override { Out += bytes; }

  // Output printed since the last call.
  std::string TakeOutput() {
    StandardOutput.WriteOut();
    return std::exchange(Out, {});
  }

  std::string Out;
  std::stringbuf Err;

 private:
  OutputSink* output_;
  std::streambuf* errors_;
};
