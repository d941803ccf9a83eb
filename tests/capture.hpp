// Runs code against in-memory standard streams.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

// While alive, std::cin reads from In, and std::cout and std::cerr write to
// Out and Err; the real buffers and stream states come back afterwards.
class Console {
 public:
  explicit Console(const std::string& input = "")
      : In(input),
        cin_(std::cin.rdbuf(&In)),
        cout_(std::cout.rdbuf(&Out)),
        cerr_(std::cerr.rdbuf(&Err)) {}
  ~Console() {
    std::cin.rdbuf(cin_);
    std::cout.rdbuf(cout_);
    std::cerr.rdbuf(cerr_);
    std::cin.clear();
    std::cout.clear();
    std::cerr.clear();
  }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Output written since the last call.
  std::string TakeOutput() {
    std::string text = Out.str();
    Out.str("");
    return text;
  }

  std::stringbuf In, Out, Err;

 private:
  std::streambuf* cin_;
  std::streambuf* cout_;
  std::streambuf* cerr_;
};
