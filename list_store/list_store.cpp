#include "list_store.hpp"

#include <charconv>
#include <cstddef>
#include <iostream>
#include <string_view>
#include <system_error>

std::int32_t ListCount = 0;

namespace {

// One line of output, assembled in place and written with a single call.
// Sized for a full list: ten int32s of up to 11 characters, their blanks,
// and the two line ends; text that would not fit is dropped, never overrun.
struct OutputLine {
  std::array<char, ListCapacity * 12 + 2> Bytes;
  std::size_t Length = 0;
};

void Add(OutputLine& line, std::string_view text) {
  const std::size_t room = line.Bytes.size() - line.Length;
  line.Length += text.copy(line.Bytes.data() + line.Length, room);
}

void Add(OutputLine& line, char c) {
  if (line.Length < line.Bytes.size()) line.Bytes[line.Length++] = c;
}

void AddNumber(OutputLine& line, std::int32_t Number) {
  char* const begin = line.Bytes.data();
  const auto [end, error] = std::to_chars(begin + line.Length, begin + line.Bytes.size(), Number);
  if (error == std::errc{}) line.Length = static_cast<std::size_t>(end - begin);
}

// A failed write shows in std::cout's state, which the dialogue checks.
void Print(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void Print(const OutputLine& line) { Print({line.Bytes.data(), line.Length}); }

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
  List[0] = {0, EndOfList};
}

void AppendToList(ListArray& List, std::int32_t Number) {
  if (ListCount == ListCapacity) {
    Print("\n..... The List Is Full .....\n");
    return;
  }
  if (FindSlot(List, Number) != EndOfList) {
    Print("\n..... Error Setting .....\n");
    return;
  }
  const std::int32_t last = ListCount++;
  if (last == 0) {
    List[0].Number = Number;  // slot 0's Next is already EndOfList
    return;
  }
  Slot(List, last) = {Number, EndOfList};
  Slot(List, last - 1).Next = last;
}

void DeleteFromList(ListArray& List, std::int32_t Number) {
  const std::int32_t found = FindSlot(List, Number);
  if (found == EndOfList) {
    OutputLine message;
    Add(message, "..... The Number ");
    AddNumber(message, Number);
    Add(message, " Could Not Be Found In The List .....\n");
    Print(message);
    return;
  }
  const std::int32_t last = --ListCount;
  Slot(List, found).Number = Slot(List, last).Number;
  if (last > 0) Slot(List, last - 1).Next = EndOfList;
}

void PrintList(const ListArray& List) {
  if (ListCount == 0) {
    Print("\n..... The List Is Empty .....\n");
    return;
  }
  OutputLine line;
  for (std::int32_t index = 0; index != EndOfList; index = Slot(List, index).Next) {
    AddNumber(line, Slot(List, index).Number);
    Add(line, ' ');
  }
  Add(line, "\n\n");
  Print(line);
}
