#include "list_store.hpp"

#include <charconv>
#include <cstddef>
#include <limits>
#include <string_view>

#include "standard_output.hpp"

std::int32_t ListCount = 0;

namespace {

// The widest number, INT32_MIN, is a sign and ten digits.
constexpr std::size_t NumberWidth = std::numeric_limits<std::int32_t>::digits10 + 2;
static_assert(NumberWidth == sizeof "-2147483648" - 1);

// A printout of a full list: every number and its blank, then two line ends.
using Printout = std::array<char, ListCapacity*(NumberWidth + 1) + 2>;
static_assert(std::tuple_size_v<Printout> <= OutputBufferSize, "a printout is printed whole");

constexpr std::string_view NotFoundStart = "..... The Number ";
constexpr std::string_view NotFoundEnd = " Could Not Be Found In The List .....\n";

ListNode& Slot(ListArray& List, std::int32_t index) {
  return List[static_cast<std::size_t>(index)];
}

const ListNode& Slot(const ListArray& List, std::int32_t index) {
  return List[static_cast<std::size_t>(index)];
}

// Slot holding Number, following the Next chain from the head, or EndOfList.
std::int32_t FindSlot(const ListArray& List, std::int32_t Number) {
  if (ListCount == 0) return EndOfList;
  std::int32_t index = 0;
  while (index != EndOfList && Slot(List, index).Number != Number) {
    index = Slot(List, index).Next;
  }
  return index;
}

}  // namespace

void InitializeList(ListArray& List) {
  ListCount = 0;
  Slot(List, 0) = {0, EndOfList};
}

void AppendToList(ListArray& List, std::int32_t Number) {
  if (ListCount == ListCapacity) {
    StandardOutput.Print("\n..... The List Is Full .....\n");
    return;
  }
  if (FindSlot(List, Number) != EndOfList) {
    StandardOutput.Print("\n..... Error Setting .....\n");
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
    std::array<char, NotFoundStart.size() + NumberWidth + NotFoundEnd.size()> message;
    char* end = message.data();
    end += NotFoundStart.copy(end, NotFoundStart.size());
    end = std::to_chars(end, end + NumberWidth, Number).ptr;
    end += NotFoundEnd.copy(end, NotFoundEnd.size());
    StandardOutput.Print({message.data(), end});
    return;
  }
  const std::int32_t last = --ListCount;
  Slot(List, found).Number = Slot(List, last).Number;
  if (last > 0) Slot(List, last - 1).Next = EndOfList;
}

void PrintList(const ListArray& List) {
  if (ListCount == 0) {
    StandardOutput.Print("\n..... The List Is Empty .....\n");
    return;
  }
  Printout line;
  char* end = line.data();
  // No chain of a sound list is longer than the list; any other array
  // passed in still prints no more than a full list.
  std::int32_t index = 0;
  for (std::int32_t printed = 0; index != EndOfList && printed < ListCapacity; ++printed) {
    const ListNode& node = Slot(List, index);
    end = std::to_chars(end, end + NumberWidth, node.Number).ptr;
    *end++ = ' ';
    index = node.Next;
  }
  *end++ = '\n';
  *end++ = '\n';
  StandardOutput.Print({line.data(), end});
}
