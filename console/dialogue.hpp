// The console dialogue: fills the list, then runs the delete phase and the
// append phase, with entries from standard input and output to
// StandardOutputBuffer.
#pragma once

#include "list_store/list_store.hpp"
#include "standard_streams.hpp"
#include "system_io.hpp"

// Runs the whole dialogue on List: true when the append phase ended on its
// empty entry, false when the input ended or a stream failed first.
bool RunDialogue(ListArray& List, InputBuffer& input);

// The whole program over system's standard streams, with List as its
// list: returns the exit status.
int RunSlotlist(SystemCalls& system, ListArray& List);
