// libFuzzer target: arbitrary bytes as standard input to the whole
// dialogue, in-process. Between any two entries, and at the end, the list
// must keep its invariants and agree with the model; the whole output must
// be the model's. Any difference aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "fake_system.hpp"
#include "model.hpp"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::cerr << "slotlist_fuzz: " << what << '\n';
  std::abort();
}

// Hands the dialogue one line per read, so that each new read marks the
// moment between two entries; there it checks the list against the model.
class LineByLine final : public FakeSystem {
 public:
  LineByLine(std::string_view input, const ListArray& list)
      : entries_(model::Entries(input)), list_(list) {
    TypeLineByLine(input);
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
  [[nodiscard]] bool InputLeft() const { return !Reads.empty(); }

  // A line without LF is the input's last, and the read that finds the end
  // of input is still part of it: it is acted on only after that read.
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    Check(ended_);
    if (Reads.empty()) {
      ended_ = delivered_;
    } else if (Reads.front().Bytes.size() <= size) {  // a line's last part
      ++delivered_;
      if (Reads.front().Bytes.back() == '\n') ++ended_;
    }
    return FakeSystem::Read(buffer, size);
  }

 private:
  std::vector<std::string> entries_;
  const ListArray& list_;
  model::Dialogue model_;
  std::size_t delivered_ = 0;
  std::size_t ended_ = 0;
  std::size_t modelled_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  ListArray list{};
  LineByLine system(input, list);
  const ProgramRun run = RunProgram(system, list);

  system.CheckAll();
  if (run.status != 0) Fail("exit status " + std::to_string(run.status) + ": " + run.errors);
  if (system.InputLeft() && !system.ModelFinished()) {
    Fail("the dialogue stopped before its last entry");
  }
  if (run.output != system.ExpectedOutput()) Fail("output differs from the model's");
  return 0;
}
