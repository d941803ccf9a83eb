#include "dialogue.hpp"

#include <string_view>

#include "entry.hpp"
#include "list_store/standard_output.hpp"

constinit DialogueProgress Progress{};

namespace {

constexpr std::string_view DeletePrompt =
    "\nKey-in An Integer To Delete From List OR <Enter> To Exit): ";
constexpr std::string_view AppendPrompt =
    "\nKey-in An Integer To Append In The List OR <Enter> To Exit): ";

using ListOperation = void (*)(ListArray&, std::int32_t);

enum class PhaseEnd { EmptyEntry, Stopped };

// Empties the list, then fills it with 10, 20, ..., 100.
void FillList(ListArray& List) {
  InitializeList(List);
  for (std::int32_t i = 0; i < ListCapacity; ++i) AppendToList(List, (i + 1) * 10);
}

// Prints the list and the prompt, reads an entry and applies operation to
// its number, until an empty entry; stops at the end of input, and once
// either stream has failed, before it takes another entry.
PhaseEnd RunPhase(ListArray& List, InputBuffer& input, DialoguePhase phase, std::string_view prompt,
                  ListOperation operation) {
  Progress.Phase = phase;
  Entry entry{};
  for (;;) {
    PrintList(List);
    StandardOutputBuffer.Print(prompt);
    if (!ReadEntry(input, entry)) return PhaseEnd::Stopped;
    ++Progress.Entries;
    Progress.Number = ConvertEntry(entry);
    if (entry.Length == 0) return PhaseEnd::EmptyEntry;
    operation(List, Progress.Number);
  }
}

}  // namespace

bool RunDialogue(ListArray& List, InputBuffer& input) {
  Progress = {};
  FillList(List);
  if (RunPhase(List, input, DialoguePhase::DeletePhase, DeletePrompt, DeleteFromList) !=
      PhaseEnd::EmptyEntry)
    return false;
  if (RunPhase(List, input, DialoguePhase::AppendPhase, AppendPrompt, AppendToList) !=
      PhaseEnd::EmptyEntry)
    return false;
  Progress.Phase = DialoguePhase::Finished;
  return true;
}

int RunSlotlist(SystemCalls& system, ListArray& List) {
  StandardStreams streams(system);
  if (!RunDialogue(List, streams.Input())) streams.EndPromptLine();
  return streams.Finish();
}
