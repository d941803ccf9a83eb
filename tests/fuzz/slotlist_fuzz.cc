// libFuzzer target: arbitrary bytes as standard input to the whole
// dialogue, in-process. Between any two entries, and at the end, the list
// must keep its invariants and agree with the model; the whole output must
// be the model's. Any difference aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.hpp"
#include "model.hpp"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::cerr << "slotlist_fuzz: " << what << '\n';
  std::abort();
}

// Hands the dialogue one line per read, so that each new read marks the
// moment between two entries; there it checks the list against the model.
class LineByLine : public std::streambuf {
 public:
  LineByLine(std::string_view input, const ListArray& list)
      : input_(input), entries_(model::Entries(input)), list_(list) {
    model_.Start();
  }

  // Brings the model up to the first entries the dialogue has acted on,
  // then checks.
  void Check(std::size_t entries) {
    for (; modelled_ < entries; ++modelled_) {
      if (model_.finished) Fail("the dialogue read past its last entry");
      model_.Enter(entries_[modelled_]);
    }
    const std::string difference = model::Difference(list_, ListCount, model_.list);
    if (!difference.empty()) Fail("after entry " + std::to_string(entries) + ": " + difference);
  }

  // At the end, every line handed out has been acted on.
  void CheckAll() { Check(delivered_); }

  [[nodiscard]] const std::string& ExpectedOutput() const { return model_.output; }
  [[nodiscard]] bool ModelFinished() const { return model_.finished; }
  [[nodiscard]] bool InputLeft() const { return !input_.empty(); }

 protected:
  // A line without LF is the input's last, and the read that finds the end
  // of input is still part of it: it is acted on only after that read.
  int_type underflow() override {
    Check(ended_);
    if (input_.empty()) {
      ended_ = delivered_;
      return traits_type::eof();
    }
    const std::size_t lf = input_.find('\n');
    const std::size_t length = lf == std::string_view::npos ? input_.size() : lf + 1;
    line_.assign(input_.substr(0, length));
    input_.remove_prefix(length);
    ++delivered_;
    if (lf != std::string_view::npos) ++ended_;
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_[0]);
  }

 private:
  std::string_view input_;
  std::vector<std::string> entries_;
  const ListArray& list_;
  model::Dialogue model_;
  std::string line_;
  std::size_t delivered_ = 0;
  std::size_t ended_ = 0;
  std::size_t modelled_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  ListArray list{};
  LineByLine in(input, list);
  std::stringbuf out;
  std::streambuf* const originalIn = std::cin.rdbuf(&in);
  std::streambuf* const originalOut = std::cout.rdbuf(&out);
  const int status = RunDialogue(list);
  std::cin.rdbuf(originalIn);
  std::cout.rdbuf(originalOut);

  in.CheckAll();
  if (status != 0) Fail("exit status " + std::to_string(status));
  if (in.InputLeft() && !in.ModelFinished()) Fail("the dialogue stopped before its last entry");
  if (out.str() != in.ExpectedOutput()) Fail("output differs from the model's");
  return 0;
}
