// slotlist: keeps a list of at most ten distinct integers and lets the user
// delete from it, then append to it, one number per line.
#include "dialogue.hpp"
#include "list_store/checked.hpp"
#include "system_io.hpp"

int main() {
  RealSystem::PrepareStandardStreams();
  RealSystem system;
  ListArray List{};
  return RunSlotlist(system, List);
}

#if defined(__GNUC__)
// What runs when a pure virtual function is called on an object under
// construction or destruction. The C++ runtime, which slotlist does
// without, reports it and ends the program; this only ends it. Only
// unoptimised builds refer to it.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the runtime's name
extern "C" [[noreturn]] void __cxa_pure_virtual() { Trap(); }
#endif
