// slotlist: keeps a list of at most ten distinct integers and lets the user
// delete from it, then append to it, one number per line.
#include "dialogue.hpp"
#include "standard_streams.hpp"
#include "system_io.hpp"

int main() {
  PrepareStandardInput();
  SystemCalls system;
  StandardStreams streams(system);
  ListArray List{};
  RunDialogue(List, streams.Input());
  return streams.Finish();
}
