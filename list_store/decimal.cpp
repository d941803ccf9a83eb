// The compiler's check of WriteNumber. The bytes it writes depend only on
// the branch a number takes and the width of its first group, so writing
// the edges of each proves every number: its text is "%d " as the C
// library prints it, and nothing is written past that but WriteSlack
// bytes.
#include "decimal.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace {

// number as "%d " prints it, a digit at a time.
struct Text {
  std::array<char, NumberWidth + 1> bytes{};
  std::size_t size = 0;
};

constexpr Text PrintedAs(std::int32_t number) {
  std::array<char, NumberWidth> digits{};
  std::size_t count = 0;
  auto magnitude = static_cast<std::uint32_t>(number);
  if (number < 0) magnitude = 0U - magnitude;
  do {
    At(digits, count++) = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  Text text;
  if (number < 0) At(text.bytes, text.size++) = '-';
  while (count != 0) At(text.bytes, text.size++) = At(digits, --count);
  At(text.bytes, text.size++) = ' ';
  return text;
}

// Whether WriteNumber writes each number's text, returns its end, and
// leaves every byte after the text and WriteSlack more as it was. A byte
// written beyond the array would not compile.
constexpr bool WritesTheirText(std::initializer_list<std::int32_t> numbers) {
  constexpr char untouched = '\x7f';
  for (const std::int32_t number : numbers) {
    std::array<char, NumberWidth + 1 + WriteSlack + 1> bytes{};
    bytes.fill(untouched);
    const char* const end = WriteNumber(bytes.data(), number);
    const Text text = PrintedAs(number);
    if (end != bytes.data() + text.size) return false;
    if (!std::equal(bytes.begin(), bytes.begin() + text.size, text.bytes.begin())) return false;
    if (!std::all_of(bytes.begin() + text.size + WriteSlack, bytes.end(),
                     [](char c) { return c == untouched; })) {
      return false;
    }
  }
  return true;
}

constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

static_assert(WritesTheirText({0, 9, 10, 99, 100, 999}));
static_assert(WritesTheirText({-1, -9, -10, -99, -100, -999}));
static_assert(WritesTheirText({1000, 9999, 10000, 99999, 100000, 999999}));
static_assert(WritesTheirText({-1000, -9999, -10000, -99999, -100000, -999999}));
static_assert(WritesTheirText({1000000, 9999999, 10000000, 99999999, 100000000, 999999999}));
static_assert(WritesTheirText({-1000000, -9999999, -10000000, -99999999, -100000000, -999999999}));
static_assert(WritesTheirText({1000000000, 1999999999, 2000000000, Highest}));
static_assert(WritesTheirText({-1000000000, -1999999999, -2000000000, -Highest, Lowest}));

}  // namespace
