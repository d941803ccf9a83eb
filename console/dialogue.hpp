// The console dialogue: fills the list, then runs the delete phase and the
// append phase on std::cin and std::cout.
#pragma once

#include "list_store/list_store.hpp"

// Runs the whole dialogue on List and returns the exit status: 0 when the
// append phase or the input ends, 1 when output could not be written.
int RunDialogue(ListArray& List);
