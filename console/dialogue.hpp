// The console dialogue: fills the list, then runs the delete phase and the
// append phase, with entries from standard input and output to
// StandardOutputBuffer.
#pragma once

#include <cstdint>

#include "list_store/list_store.hpp"
#include "standard_streams.hpp"
#include "system_io.hpp"

// Where the dialogue stands, for a front end that shows the list as it
// changes: the web page reads it at every read, to tell each entry's step
// (web/state_model.mjs names the phases in this order).
enum class DialoguePhase : std::int32_t { InitialFill, DeletePhase, AppendPhase, Finished };
struct DialogueProgress {
  DialoguePhase Phase = DialoguePhase::InitialFill;
  std::int32_t Entries = 0;  // taken so far, the empty ones too
  std::int32_t Number = 0;   // the last entry's, as converted; 0 for an empty one
};
extern DialogueProgress Progress;

// Runs the whole dialogue on List: true when the append phase ended on its
// empty entry, false when the input ended or a stream failed first.
bool RunDialogue(ListArray& List, InputBuffer& input);

// The whole program over system's standard streams, with List as its
// list: returns the exit status.
int RunSlotlist(SystemCalls& system, ListArray& List);
