#include "list_store.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "checked.hpp"
#include "decimal.hpp"
#include "standard_output.hpp"

std::int32_t ListCount = 0;

namespace {

constexpr std::string_view PrintoutEnd = "\n\n";
constexpr std::string_view NotFoundStart = "..... The Number ";
constexpr std::string_view NotFoundEnd =
    "Could Not Be Found In The List .....\n";  // after the number's blank

// Room for the longest printout (ten of the widest numbers) and the
// longest not-found message. What WriteNumber writes past a number's
// blank lands on the text that follows it.
constexpr std::size_t PrintoutRoom = ListCapacity * (NumberWidth + 1) + PrintoutEnd.size();
constexpr std::size_t NotFoundRoom = NotFoundStart.size() + NumberWidth + 1 + NotFoundEnd.size();
static_assert(WriteSlack <= PrintoutEnd.size() && WriteSlack <= NotFoundEnd.size());
static_assert(std::max(PrintoutRoom, NotFoundRoom) <= OutputBufferSize, "each is printed whole");

// The node in slot index: a slot out of range ends the program.
constexpr ListNode& Slot(ListArray& List, std::int32_t index) {
  return At(List, static_cast<std::size_t>(index));
}

constexpr const ListNode& Slot(const ListArray& List, std::int32_t index) {
  return At(List, static_cast<std::size_t>(index));
}

// Walks the chain from the head until stop accepts a node: returns its
// slot, or EndOfList after the last node. Each live slot links to the
// next one, so any other link but EndOfList is a broken state and ends
// the program. The walk can neither leave the array nor loop, and it
// knows the next slot before loading the link (doc/speed.md has the
// figure).
template <typename Stop>
constexpr std::int32_t WalkChain(const ListArray& List, Stop stop) {
  for (std::int32_t slot = 0;; ++slot) {
    const ListNode& node = Slot(List, slot);
    if (stop(node)) return slot;
    if (node.Next != slot + 1) {
      if (node.Next != EndOfList) Trap();
      return EndOfList;
    }
  }
}

// Slot holding Number, or EndOfList.
std::int32_t FindSlot(const ListArray& List, std::int32_t Number) {
  if (ListCount == 0) return EndOfList;
  return WalkChain(List, [Number](const ListNode& node) { return node.Number == Number; });
}

// Writes the chain's numbers, each with its blank, then two line ends, at
// out; returns the end.
constexpr char* WritePrintout(char* out, const ListArray& List) {
  WalkChain(List, [&out](const ListNode& node) {
    out = WriteNumber(out, node.Number);
    return false;
  });
  return std::copy(PrintoutEnd.begin(), PrintoutEnd.end(), out);
}

// Writes the not-found message for Number at out; returns the end.
constexpr char* WriteNotFound(char* out, std::int32_t Number) {
  out = std::copy(NotFoundStart.begin(), NotFoundStart.end(), out);
  out = WriteNumber(out, Number);
  return std::copy(NotFoundEnd.begin(), NotFoundEnd.end(), out);
}

// Whether write fills a room of Room bytes exactly. The compiler runs it
// on the widest input, so a byte past the room does not compile. That no
// other input is longer rests on NumberWidth and the sizes above.
template <std::size_t Room, typename Write>
constexpr bool FillsItsRoom(Write write) {
  std::array<char, Room> room{};
  return write(room.data()) == room.data() + Room;
}

constexpr ListArray TenOfTheWidest = [] {
  ListArray list{};
  for (std::int32_t i = 0; i < ListCapacity; ++i) {
    Slot(list, i) = {std::numeric_limits<std::int32_t>::min(),
                     i + 1 < ListCapacity ? i + 1 : EndOfList};
  }
  return list;
}();
static_assert(FillsItsRoom<PrintoutRoom>([](char* out) {
  return WritePrintout(out, TenOfTheWidest);
}));
static_assert(FillsItsRoom<NotFoundRoom>([](char* out) {
  return WriteNotFound(out, std::numeric_limits<std::int32_t>::min());
}));

}  // namespace

void InitializeList(ListArray& List) {
  ListCount = 0;
  Slot(List, 0) = {0, EndOfList};
}

void AppendToList(ListArray& List, std::int32_t Number) {
  if (ListCount == ListCapacity) {
    StandardOutputBuffer.Print("\n..... The List Is Full .....\n");
    return;
  }
  if (FindSlot(List, Number) != EndOfList) {
    StandardOutputBuffer.Print("\n..... Error Setting .....\n");
    return;
  }
  const std::int32_t last = ListCount++;
  if (last == 0) {
    Slot(List, 0).Number = Number;  // slot 0's Next is already EndOfList
    return;
  }
  Slot(List, last) = {Number, EndOfList};
  Slot(List, last - 1).Next = last;
}

void DeleteFromList(ListArray& List, std::int32_t Number) {
  const std::int32_t found = FindSlot(List, Number);
  if (found == EndOfList) {
    const std::span<char> room = StandardOutputBuffer.Reserve(NotFoundRoom);
    StandardOutputBuffer.Commit(room, WriteNotFound(room.data(), Number));
    return;
  }
  const std::int32_t last = --ListCount;
  Slot(List, found).Number = Slot(List, last).Number;
  if (last > 0) Slot(List, last - 1).Next = EndOfList;
}

// Formatted straight into the output buffer, in room for the longest
// printout there is.
void PrintList(const ListArray& List) {
  if (ListCount == 0) {
    StandardOutputBuffer.Print("\n..... The List Is Empty .....\n");
    return;
  }
  const std::span<char> room = StandardOutputBuffer.Reserve(PrintoutRoom);
  StandardOutputBuffer.Commit(room, WritePrintout(room.data(), List));
}
