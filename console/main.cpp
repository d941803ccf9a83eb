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
// What a call of a pure virtual function runs, through the table of a class
// whose object is not yet or no longer whole: in the C++ runtime, which
// slotlist does without, a report and the end of the program; here the end
// alone. Only unoptimised builds refer to it at all.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the runtime's name
extern "C" [[noreturn]] void __cxa_pure_virtual() { Trap(); }
#endif
