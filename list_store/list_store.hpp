// The list store: one list of at most ten distinct integers, kept in a
// caller-owned array of ten nodes linked by slot indices.
//
// Invariants after every operation: the live elements sit in slots 0 to
// ListCount - 1 in chain order, each live slot but the last has Next equal
// to its index + 1, the last live slot (and slot 0 of an empty list) has
// Next equal to EndOfList, and the live Numbers are distinct.
#pragma once

#include <array>
#include <cstdint>

struct ListNode {
  std::int32_t Number;
  std::int32_t Next;  // slot of the successor, or EndOfList
};

inline constexpr std::int32_t EndOfList = -1;
inline constexpr std::int32_t ListCapacity = 10;

using ListArray = std::array<ListNode, ListCapacity>;

// Number of live elements. One counter for the whole program, so the store
// serves exactly one list at a time, whatever array is passed.
extern std::int32_t ListCount;

// Empties the list: only slot 0 is reset; silent.
void InitializeList(ListArray& List);

// Adds Number after the last element, or prints why the list refuses it.
void AppendToList(ListArray& List, std::int32_t Number);

// Removes Number by moving the last element into its slot, or prints that
// it is absent.
void DeleteFromList(ListArray& List, std::int32_t Number);

// Prints the numbers in chain order, or that the list is empty.
void PrintList(const ListArray& List);
