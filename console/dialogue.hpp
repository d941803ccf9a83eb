// The console dialogue: fills the list, then runs the delete phase and the
// append phase, with entries from standard input and output to
// StandardOutput.
#pragma once

#include "list_store/list_store.hpp"
#include "standard_streams.hpp"

// Runs the whole dialogue on List: until the append phase ends, the input
// ends, or output fails.
void RunDialogue(ListArray& List, InputBuffer& input);
