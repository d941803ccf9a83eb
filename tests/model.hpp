// An independent model of the list and the dialogue, for tests and the
// fuzzer: a vector of numbers in list order, and line splitting done with
// the standard library, so that a fault in the real code cannot hide in
// the model too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "list_store/list_store.hpp"

namespace model {

// The list; every operation appends what it prints to out.
struct List {
  std::vector<std::int32_t> numbers;

  void Append(std::int32_t number, std::string& out) {
    if (numbers.size() == 10) {
      out += "\n..... The List Is Full .....\n";
    } else if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) {
      out += "\n..... Error Setting .....\n";
    } else {
      numbers.push_back(number);
    }
  }

  // The last number moves into the freed place.
  void Delete(std::int32_t number, std::string& out) {
    auto found = std::find(numbers.begin(), numbers.end(), number);
    if (found == numbers.end()) {
      out +=
          "..... The Number " + std::to_string(number) + " Could Not Be Found In The List .....\n";
      return;
    }
    *found = numbers.back();
    numbers.pop_back();
  }

  void Print(std::string& out) const {
    if (numbers.empty()) out += "\n..... The List Is Empty .....\n";
    for (std::int32_t number : numbers) (out += std::to_string(number)) += ' ';
    if (!numbers.empty()) out += "\n\n";
  }
};

// The number an entry stands for, by the C library's own conversion.
inline std::int32_t Convert(const std::string& entry) {
  return static_cast<std::int32_t>(std::strtol(entry.c_str(), nullptr, 10));
}

// The entries of an input: its lines without LF or a CR before it, cut to
// nine bytes; a last line without LF counts when it is not empty.
inline std::vector<std::string> Entries(std::string_view input) {
  std::vector<std::string> entries;
  while (!input.empty()) {
    const std::size_t lf = input.find('\n');
    std::string line(input.substr(0, lf));
    input = lf == std::string_view::npos ? std::string_view{} : input.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    entries.push_back(line.substr(0, 9));
  }
  return entries;
}

// The dialogue: the filled list, then the delete and the append phase,
// with everything it writes in output.
struct Dialogue {
  List list;
  std::string output;
  bool deleting = true;
  bool finished = false;

  // Fills the list and writes what comes before the first entry.
  void Start() {
    for (std::int32_t number = 10; number <= 100; number += 10) list.Append(number, output);
    PrintAndPrompt();
  }

  // Acts on one entry and writes the answer to it.
  void Enter(const std::string& entry) {
    if (entry.empty() && !deleting) {
      finished = true;
      return;
    }
    if (entry.empty()) {
      deleting = false;
    } else if (deleting) {
      list.Delete(Convert(entry), output);
    } else {
      list.Append(Convert(entry), output);
    }
    PrintAndPrompt();
  }

  void PrintAndPrompt() {
    list.Print(output);
    output += deleting ? "\nKey-in An Integer To Delete From List OR <Enter> To Exit): "
                       : "\nKey-in An Integer To Append In The List OR <Enter> To Exit): ";
  }
};

// A whole session with this input.
inline Dialogue Session(std::string_view input) {
  Dialogue dialogue;
  dialogue.Start();
  for (const std::string& entry : Entries(input)) {
    dialogue.Enter(entry);
    if (dialogue.finished) break;
  }
  return dialogue;
}

// The first way in which the store's array and counter break the list's
// invariants (the model's numbers are distinct by construction, so matching
// them proves distinctness) or differ from the model; empty when they agree.
inline std::string Difference(const ListArray& slots, std::int32_t count, const List& expected) {
  if (count < 0 || count > ListCapacity) return "count out of range: " + std::to_string(count);
  if (static_cast<std::size_t>(count) != expected.numbers.size()) {
    return "count " + std::to_string(count) + ", expected " +
           std::to_string(expected.numbers.size());
  }
  if (count == 0 && slots[0].Next != EndOfList) return "empty list, slot 0 not at end";
  for (std::int32_t i = 0; i < count; ++i) {
    const ListNode& node = slots[static_cast<std::size_t>(i)];
    const std::int32_t next = i + 1 == count ? EndOfList : i + 1;
    if (node.Next != next)
      return "slot " + std::to_string(i) + " links to " + std::to_string(node.Next);
    if (node.Number != expected.numbers[static_cast<std::size_t>(i)]) {
      return "slot " + std::to_string(i) + " holds " + std::to_string(node.Number);
    }
  }
  return "";
}

}  // namespace model
