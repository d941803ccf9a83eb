// Numbers in signed decimal, each followed by a blank, as the list prints
// them. Digits are copied three at a time from a table, so a number below
// 1000 is one copy of four bytes. All of it is constexpr, so the compiler
// can check that the widest printout fits its room (list_store.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "checked.hpp"

// The widest number, INT32_MIN, is a sign and ten digits.
inline constexpr std::size_t NumberWidth = std::numeric_limits<std::int32_t>::digits10 + 2;
static_assert(NumberWidth == sizeof "-2147483648" - 1);

// A group is copied whole, four bytes at a time, so after a number of one
// digit the copy runs two bytes past its blank. Whatever is written after
// the number covers them.
inline constexpr std::size_t WriteSlack = 2;

namespace decimal {

using Group = std::array<char, 4>;

// Every group of three digits with a blank after it, "000 " to "999 ";
// the same without leading zeros, "0   " to "999 ", for a number's first
// group; and the first group's length with its blank.
struct GroupTable {
  std::array<Group, 1000> text;
  std::array<Group, 1000> leading;
  std::array<std::uint8_t, 1000> width;
};

inline constexpr GroupTable Groups = [] {
  GroupTable groups{};
  for (std::size_t i = 0; i < 1000; ++i) {
    const Group digits = {static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10),
                          static_cast<char>('0' + i % 10), ' '};
    const std::size_t count = i < 10 ? 1 : i < 100 ? 2 : 3;
    At(groups.text, i) = digits;
    At(groups.leading, i) = {' ', ' ', ' ', ' '};
    std::copy_n(digits.begin() + 3 - count, count, At(groups.leading, i).begin());
    At(groups.width, i) = static_cast<std::uint8_t>(count + 1);
  }
  return groups;
}();

// Writes group, below 1000, at out without leading zeros, for the first
// group of a number; returns the end of its blank.
constexpr char* WriteFirstGroup(char* out, std::uint32_t group) {
  std::copy_n(At(Groups.leading, group).begin(), 4, out);
  return out + At(Groups.width, group);
}

// Writes group, below 1000, as three digits and a blank, over the blank
// just before end; returns the new end.
constexpr char* AppendGroup(char* end, std::uint32_t group) {
  std::copy_n(At(Groups.text, group).begin(), 4, end - 1);
  return end + 3;
}

}  // namespace decimal

// Writes number in signed decimal at out, then a blank, and up to
// WriteSlack bytes more that mean nothing; returns the end of the blank.
constexpr char* WriteNumber(char* out, std::int32_t number) {
  using decimal::AppendGroup;
  using decimal::WriteFirstGroup;
  auto magnitude = static_cast<std::uint32_t>(number);
  if (magnitude < 1000) return WriteFirstGroup(out, magnitude);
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
