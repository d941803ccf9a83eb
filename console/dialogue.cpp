#include "dialogue.hpp"

#include <iostream>
#include <string_view>

#include "entry.hpp"

namespace {

constexpr std::string_view DeletePrompt =
    "\nKey-in An Integer To Delete From List OR <Enter> To Exit): ";
constexpr std::string_view AppendPrompt =
    "\nKey-in An Integer To Append In The List OR <Enter> To Exit): ";

using ListOperation = void (*)(ListArray&, std::int32_t);

enum class PhaseEnd { EmptyEntry, Stopped };

// Fills the empty list with 10, 20, ..., 100.
void FillList(ListArray& List) {
  InitializeList(List);
  for (std::int32_t i = 0; i < ListCapacity; ++i) AppendToList(List, (i + 1) * 10);
}

// Prints the list and the prompt, reads an entry and applies operation to
// its number, until an empty entry; stops at the end of input or when
// output fails.
PhaseEnd RunPhase(ListArray& List, std::string_view prompt, ListOperation operation) {
  Entry entry{};
  for (;;) {
    PrintList(List);
    std::cout.write(prompt.data(), static_cast<std::streamsize>(prompt.size()));
    if (!std::cout || !ReadEntry(*std::cin.rdbuf(), std::cout, entry)) return PhaseEnd::Stopped;
    if (entry.Length == 0) return PhaseEnd::EmptyEntry;
    operation(List, ConvertEntry(entry.Text()));
  }
}

// Writes out what is buffered; a write that failed anywhere fails the run.
int Finish() {
  if (std::cout.flush()) return 0;
  std::cerr << "slotlist: cannot write to standard output\n";
  return 1;
}

}  // namespace

int RunDialogue(ListArray& List) {
  FillList(List);
  if (RunPhase(List, DeletePrompt, DeleteFromList) == PhaseEnd::EmptyEntry) {
    RunPhase(List, AppendPrompt, AppendToList);
  }
  return Finish();
}
