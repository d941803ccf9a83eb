#include "list_store.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string_view>

#include "standard_output.hpp"

std::int32_t ListCount = 0;

namespace {

// The widest number, INT32_MIN, is a sign and ten digits.
constexpr std::size_t NumberWidth = std::numeric_limits<std::int32_t>::digits10 + 2;
static_assert(NumberWidth == sizeof "-2147483648" - 1);

// "000 " to "999 ": every group of three digits with a blank after it; the
// same without leading zeros ("0 " to "999 ", each in four bytes), for a
// number's first group; and how many bytes that takes with its blank. A
// number is written a group at a time, each group copied whole, so that
// the small numbers a list mostly holds take one copy.
struct GroupTable {
  std::array<char, 4000> text;
  std::array<char, 4000> leading;
  std::array<std::uint8_t, 1000> width;
};

constexpr GroupTable Groups = [] {
  GroupTable groups{};
  for (std::size_t i = 0; i < 1000; ++i) {
    const std::array<char, 3> group = {static_cast<char>('0' + i / 100),
                                       static_cast<char>('0' + i / 10 % 10),
                                       static_cast<char>('0' + i % 10)};
    const std::size_t digits = i < 10 ? 1 : i < 100 ? 2 : 3;
    for (std::size_t k = 0; k < 4; ++k) {
      groups.text[4 * i + k] = k < 3 ? group[k] : ' ';
      groups.leading[4 * i + k] = k < digits ? group[3 - digits + k] : ' ';
    }
    groups.width[i] = static_cast<std::uint8_t>(digits + 1);
  }
  return groups;
}();

// The copy of a number's first group writes up to this many bytes beyond
// the blank after the number (two, after a group of one digit).
constexpr std::size_t WriteSlack = 2;

// Room for a printout of a full list: every number and its blank, then two
// line ends.
constexpr std::size_t PrintoutRoom = ListCapacity * (NumberWidth + 1) + 2 + WriteSlack;
static_assert(PrintoutRoom <= OutputBufferSize, "a printout is printed whole");

constexpr std::string_view NotFoundStart = "..... The Number ";
constexpr std::string_view NotFoundEnd =
    "Could Not Be Found In The List .....\n";  // after the number's blank

// Writes group, below 1000, at out without leading zeros, for the first
// group of a number: its digits, the blank, and up to WriteSlack blanks
// more; returns the end of the blank. The copy's address does not wait
// for the width, which only moves out on.
char* WriteFirstGroup(char* out, std::size_t group) {
  std::memcpy(out, Groups.leading.data() + 4 * group, 4);
  return out + Groups.width[group];
}

// Writes group, below 1000, as three digits and a blank over the blank
// that ends the text up to end; returns the new end.
char* AppendGroup(char* end, std::size_t group) {
  std::memcpy(end - 1, Groups.text.data() + 4 * group, 4);
  return end + 3;
}

// Writes number in signed decimal at out, with a blank after it and up to
// WriteSlack bytes beyond that; returns the end of the blank.
char* WriteNumber(char* out, std::int32_t number) {
  auto magnitude = static_cast<std::uint32_t>(number);
  if (magnitude < 1000) [[likely]]
    return WriteFirstGroup(out, magnitude);
  if (number < 0) {
    *out++ = '-';
    magnitude = 0U - magnitude;  // INT32_MIN too: its magnitude fits unsigned
    if (magnitude < 1000) return WriteFirstGroup(out, magnitude);
  }
  if (magnitude < 1000000)
    return AppendGroup(WriteFirstGroup(out, magnitude / 1000), magnitude % 1000);
  if (magnitude < 1000000000) {
    out = WriteFirstGroup(out, magnitude / 1000000);
  } else {
    out = AppendGroup(WriteFirstGroup(out, magnitude / 1000000000), magnitude / 1000000 % 1000);
  }
  return AppendGroup(AppendGroup(out, magnitude / 1000 % 1000), magnitude % 1000);
}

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
    char* end = StandardOutput.Reserve(NotFoundStart.size() + NumberWidth + 1 + WriteSlack +
                                       NotFoundEnd.size());
    end += NotFoundStart.copy(end, NotFoundStart.size());
    end = WriteNumber(end, Number);
    end += NotFoundEnd.copy(end, NotFoundEnd.size());
    StandardOutput.Commit(end);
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
    StandardOutput.Print("\n..... The List Is Empty .....\n");
    return;
  }
  char* end = StandardOutput.Reserve(PrintoutRoom);
  // The store links each live slot to the one after it, so the walk goes to
  // the next slot while that is the link it finds: the processor can then
  // fetch a node before the link to it has arrived from memory.
  std::int32_t printed = 0;  // so far, those of slots 0 to printed - 1
  for (;;) {
    const ListNode& node = Slot(List, printed);
    end = WriteNumber(end, node.Number);
    ++printed;
    if (node.Next != printed || printed == ListCapacity) break;
  }
  // Any other chain is followed link by link, and still prints no more
  // than a full list, up to a link that names no slot.
  for (std::int32_t next = Slot(List, printed - 1).Next;
       printed < ListCapacity && static_cast<std::uint32_t>(next) < ListCapacity; ++printed) {
    const ListNode& node = Slot(List, next);
    end = WriteNumber(end, node.Number);
    next = node.Next;
  }
  *end++ = '\n';
  *end++ = '\n';
  StandardOutput.Commit(end);
}
