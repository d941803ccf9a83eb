// slotlist for the web page: the same dialogue over the same standard
// streams, with its list in static storage, where the page reads the ten
// slots at every read (the linker exports List and ListCount, and the
// dialogue's Progress).
#include <array>
#include <cstdint>

#include "console/dialogue.hpp"
#include "console/system_io.hpp"
#include "list_store/list_store.hpp"

ListArray List{};

// Where the page keeps the call stack while a read waits for the user
// (binaryen's asyncify): what is live down to that read, 196 bytes in
// this build. The page reads its size from WaitingStackSize.
alignas(16) std::array<char, 4096> WaitingStack{};
constinit std::uint32_t WaitingStackSize = WaitingStack.size();

int main() {
  RealSystem::PrepareStandardStreams();
  RealSystem system;
  return RunSlotlist(system, List);
}
