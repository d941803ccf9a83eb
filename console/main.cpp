// slotlist: keeps a list of at most ten distinct integers and lets the user
// delete from it, then append to it, one number per line.
#include "dialogue.hpp"
#include "system_io.hpp"

int main() {
  RealSystem system;
  system.PrepareStandardInput();
  ListArray List{};
  return RunSlotlist(system, List);
}
