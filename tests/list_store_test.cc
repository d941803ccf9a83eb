#include "list_store/list_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "capture.hpp"
#include "death_tests.hpp"
#include "list_store/decimal.hpp"
#include "list_store/standard_output.hpp"
#include "model.hpp"

namespace {

using Numbers = std::vector<std::int32_t>;

const Numbers Filled = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
const std::string Full = "\n..... The List Is Full .....\n";
const std::string ErrorSetting = "\n..... Error Setting .....\n";
const std::string Empty = "\n..... The List Is Empty .....\n";

// A list built by appending numbers to a fresh one.
ListArray Make(const Numbers& numbers) {
  ListArray list{};
  InitializeList(list);
  CapturedOutput captured;
  for (std::int32_t number : numbers) AppendToList(list, number);
  EXPECT_EQ(captured.TakeOutput(), "") << "setup appends must all succeed";
  return list;
}

// Checks counter, slots and links against the numbers expected in order.
void ExpectList(const ListArray& list, const Numbers& numbers) {
  EXPECT_EQ(model::Difference(list, ListCount, model::List{numbers}), "");
}

std::string Printed(const ListArray& list) {
  CapturedOutput captured;
  PrintList(list);
  return captured.TakeOutput();
}

enum class Operation { Append, Delete };

struct Case {
  const char* name;
  Numbers before;
  Operation operation;
  std::int32_t number;
  std::string output;
  Numbers after;

  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class OperationTest : public testing::TestWithParam<Case> {};

TEST_P(OperationTest, PrintsAndLeavesTheListAsExpected) {
  const Case& c = GetParam();
  ListArray list = Make(c.before);
  {
    CapturedOutput captured;
    if (c.operation == Operation::Append) {
      AppendToList(list, c.number);
    } else {
      DeleteFromList(list, c.number);
    }
    EXPECT_EQ(captured.TakeOutput(), c.output);
  }
  ExpectList(list, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    ListStore, OperationTest,
    testing::Values(
        Case{"AppendToEmpty", {}, Operation::Append, 7, "", {7}},
        Case{"AppendZeroToFresh", {}, Operation::Append, 0, "", {0}},
        Case{"AppendGoesLast", {1, 2}, Operation::Append, -3, "", {1, 2, -3}},
        Case{"AppendMakesFull",
             {1, 2, 3, 4, 5, 6, 7, 8, 9},
             Operation::Append,
             10,
             "",
             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        Case{"AppendPresent", {10, 20, 30}, Operation::Append, 20, ErrorSetting, {10, 20, 30}},
        Case{"AppendToFull", Filled, Operation::Append, 5, Full, Filled},
        Case{"AppendPresentToFull", Filled, Operation::Append, 10, Full, Filled},
        Case{"DeleteMiddle",
             Filled,
             Operation::Delete,
             30,
             "",
             {10, 20, 100, 40, 50, 60, 70, 80, 90}},
        Case{
            "DeleteHead", Filled, Operation::Delete, 10, "", {100, 20, 30, 40, 50, 60, 70, 80, 90}},
        Case{
            "DeleteLast", Filled, Operation::Delete, 100, "", {10, 20, 30, 40, 50, 60, 70, 80, 90}},
        Case{"DeleteOnly", {-4}, Operation::Delete, -4, "", {}},
        Case{"DeleteAbsent", Filled, Operation::Delete, 5,
             "..... The Number 5 Could Not Be Found In The List .....\n", Filled},
        Case{"DeleteFromEmpty",
             {},
             Operation::Delete,
             0,
             "..... The Number 0 Could Not Be Found In The List .....\n",
             {}},
        Case{"DeleteAbsentLowest",
             {1},
             Operation::Delete,
             INT32_MIN,
             "..... The Number -2147483648 Could Not Be Found In The List .....\n",
             {1}}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(PrintList, PrintsEveryNumberWithItsBlankThenTwoLineEnds) {
  EXPECT_EQ(Printed(Make(Filled)), "10 20 30 40 50 60 70 80 90 100 \n\n");
  EXPECT_EQ(Printed(Make({-1, 0, INT32_MAX, INT32_MIN})), "-1 0 2147483647 -2147483648 \n\n");
}

// The formatter against the standard library's: every edge of a group of
// three digits and of the sign, and a large sample of all numbers; on its
// own, where nothing may be written past its text but WriteSlack bytes, in
// a printout and in the not-found message.
std::string ToChars(std::int32_t number) {
  std::array<char, 16> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), number);
  return {text.data(), result.ptr};
}

TEST(WriteNumber, WritesWhatToCharsWritesAndNothingPastItsSlack) {
  Numbers numbers = {0, 1, -1, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (std::int64_t power = 10; power <= 1000000000; power *= 10) {
    for (std::int64_t number : {power - 1, power, 2 * power - 1}) {
      numbers.push_back(static_cast<std::int32_t>(number));
      numbers.push_back(static_cast<std::int32_t>(-number));
    }
  }
  std::mt19937 rng(20261220);
  for (int i = 0; i < 1000000; ++i) numbers.push_back(static_cast<std::int32_t>(rng()));
  constexpr char untouched = '\x7f';
  for (const std::int32_t number : numbers) {
    std::array<char, NumberWidth + 1 + WriteSlack + 4> bytes{};
    bytes.fill(untouched);
    const char* const begin = bytes.data();
    const char* const end = WriteNumber(bytes.data(), number);
    const std::string text = ToChars(number) + " ";
    ASSERT_EQ(end - begin, static_cast<std::ptrdiff_t>(text.size())) << number;
    ASSERT_EQ(std::string(begin, end), text);
    ASSERT_TRUE(
        std::all_of(end + WriteSlack, begin + bytes.size(), [](char c) { return c == untouched; }))
        << number << " is written past its text and " << WriteSlack << " bytes";
  }
  for (std::size_t first = 0; first < 40; first += 10) {
    const Numbers some(numbers.begin() + static_cast<std::ptrdiff_t>(first),
                       numbers.begin() + static_cast<std::ptrdiff_t>(first + 10));
    std::string expected;
    for (std::int32_t number : some) expected += ToChars(number) + " ";
    EXPECT_EQ(Printed(Make(some)), expected + "\n\n");
  }
  ListArray list = Make({});
  for (std::size_t i = 0; i < 40; ++i) {
    CapturedOutput captured;
    DeleteFromList(list, numbers[i]);
    EXPECT_EQ(captured.TakeOutput(), "..... The Number " + ToChars(numbers[i]) +
                                         " Could Not Be Found In The List .....\n");
  }
}

// The widest printout and message, written as the output buffer fills up
// to its last bytes and beyond: each is written whole, before or after the
// buffer is written out, and the sanitizer build fails on any byte written
// past the buffer's end.
TEST(PrintList, WritesTheWidestTextUpToTheBuffersEnd) {
  Numbers widest;  // ten numbers of eleven characters, INT32_MIN not among them
  std::string printout;
  for (std::int32_t i = 1; i <= ListCapacity; ++i) {
    widest.push_back(INT32_MIN + i);
    printout += ToChars(INT32_MIN + i) + " ";
  }
  printout += "\n\n";
  ListArray list = Make(widest);
  const std::string message = "..... The Number -2147483648 Could Not Be Found In The List .....\n";
  const std::vector<std::pair<std::string, std::function<void()>>> texts = {
      {printout, [&list] { PrintList(list); }},
      {message, [&list] { DeleteFromList(list, INT32_MIN); }}};
  for (const auto& [text, print] : texts) {
    for (std::size_t left = text.size() - 16; left <= text.size() + 4; ++left) {
      CapturedOutput captured;
      const std::string filler(OutputBufferSize - left, 'x');
      StandardOutputBuffer.Print(filler);
      print();
      EXPECT_EQ(captured.TakeOutput(), filler + text) << left << " bytes left";
    }
  }
}

TEST(PrintList, ReportsAnEmptyList) { EXPECT_EQ(Printed(Make({})), Empty); }

// The node array itself, slot by slot as {Number,Next}, with the literal
// values the list's layout gives them: -1 ends the chain, and slots that
// are not live keep whatever they held, here {7,7}.
struct SlotState {
  const char* name;
  std::function<void(ListArray&)> operations;
  std::int32_t count;
  std::string slots;

  friend void PrintTo(const SlotState& state, std::ostream* out) { *out << state.name; }
};

std::string Slots(const ListArray& list) {
  std::string text;
  for (const ListNode& node : list) {
    if (!text.empty()) text += ' ';
    (((text += '{') += std::to_string(node.Number)) += ',') += std::to_string(node.Next);
    text += '}';
  }
  return text;
}

void Fill(ListArray& list) {
  InitializeList(list);
  for (std::int32_t number : Filled) AppendToList(list, number);
}

class SlotTest : public testing::TestWithParam<SlotState> {};

TEST_P(SlotTest, HoldsTheLiteralValues) {
  const SlotState& state = GetParam();
  ListArray list;
  list.fill({7, 7});
  state.operations(list);
  EXPECT_EQ(ListCount, state.count);
  EXPECT_EQ(Slots(list), state.slots);
}

INSTANTIATE_TEST_SUITE_P(
    ListStore, SlotTest,
    testing::Values(
        SlotState{"Initialized", [](ListArray& list) { InitializeList(list); }, 0,
                  "{0,-1} {7,7} {7,7} {7,7} {7,7} {7,7} {7,7} {7,7} {7,7} {7,7}"},
        SlotState{"Filled", Fill, 10,
                  "{10,1} {20,2} {30,3} {40,4} {50,5} {60,6} {70,7} {80,8} {90,9} {100,-1}"},
        SlotState{"Deleted30",
                  [](ListArray& list) {
                    Fill(list);
                    DeleteFromList(list, 30);
                  },
                  9, "{10,1} {20,2} {100,3} {40,4} {50,5} {60,6} {70,7} {80,8} {90,-1} {100,-1}"},
        SlotState{"DeletedToEmpty",
                  [](ListArray& list) {
                    Fill(list);
                    for (std::int32_t number : Filled) DeleteFromList(list, number);
                  },
                  0,
                  "{100,-1} {90,-1} {80,-1} {70,-1} {60,-1} {60,-1} {70,-1} {80,-1} {90,-1} "
                  "{100,-1}"}),
    [](const testing::TestParamInfo<SlotState>& param) { return param.param.name; });

// The store links each live slot to the one after it and ends the chain
// with EndOfList. Any other link means that the program's own state is
// broken: the walk of the printout and of the search ends the program
// there, in every build, rather than follow it out of the array or round a
// loop.
struct BrokenChain {
  const char* name;
  std::vector<ListNode> nodes;  // slots 0 onwards; the rest hold {7,7}

  friend void PrintTo(const BrokenChain& chain, std::ostream* out) { *out << chain.name; }
};

class BrokenChainDeathTest : public testing::TestWithParam<BrokenChain> {};

TEST_P(BrokenChainDeathTest, EndsTheProgramInThePrintoutAndTheSearch) {
  if (!DeathTestsRun) GTEST_SKIP() << DeathTestsSkipped;
  ListArray list;
  list.fill({7, 7});
  std::copy(GetParam().nodes.begin(), GetParam().nodes.end(), list.begin());
  ListCount = static_cast<std::int32_t>(GetParam().nodes.size());
  EXPECT_DEATH_IF_SUPPORTED(PrintList(list), "");
  // 12345 is absent, so the search walks to the break.
  EXPECT_DEATH_IF_SUPPORTED(DeleteFromList(list, 12345), "");
  InitializeList(list);
}

INSTANTIATE_TEST_SUITE_P(
    ListStore, BrokenChainDeathTest,
    testing::Values(
        BrokenChain{"SkipsASlot", {{1, 2}, {2, -1}, {3, -1}}},
        BrokenChain{"LinksBack", {{1, 1}, {2, 0}}}, BrokenChain{"LinksToItself", {{5, 0}}},
        BrokenChain{"LinksBelowTheFirstSlot", {{1, 1}, {2, -2}}},
        BrokenChain{
            "LinksPastTheLastSlot",
            {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}}}),
    [](const testing::TestParamInfo<BrokenChain>& param) { return param.param.name; });

// A slot out of range ends the program at once, in every build: here the
// counter is broken, so that an operation would reach past the last slot
// or before the first.
TEST(ListStoreDeathTest, StopsAtASlotOutOfRange) {
  if (!DeathTestsRun) GTEST_SKIP() << DeathTestsSkipped;
  ListArray list = Make(Filled);
  ListCount = ListCapacity + 1;
  EXPECT_DEATH_IF_SUPPORTED(AppendToList(list, 5), "");
  EXPECT_DEATH_IF_SUPPORTED(DeleteFromList(list, 10), "");
  ListCount = -1;
  EXPECT_DEATH_IF_SUPPORTED(AppendToList(list, 5), "");
  InitializeList(list);
}

TEST(ListStore, DeletedNumberComesBackLast) {
  ListArray list = Make(Filled);
  DeleteFromList(list, 30);
  AppendToList(list, 30);
  ExpectList(list, {10, 20, 100, 40, 50, 60, 70, 80, 90, 30});
}

TEST(ListStore, DeletingEverythingLeavesAnEmptyListThatStillWorks) {
  ListArray list = Make(Filled);
  for (std::int32_t number : Filled) DeleteFromList(list, number);
  ExpectList(list, {});
  EXPECT_EQ(Printed(list), Empty);
  {
    CapturedOutput captured;
    DeleteFromList(list, 100);
    EXPECT_EQ(captured.TakeOutput(), "..... The Number 100 Could Not Be Found In The List .....\n");
  }
  ExpectList(list, {});
  AppendToList(list, 100);
  ExpectList(list, {100});
  EXPECT_EQ(Printed(list), "100 \n\n");
}

TEST(ListStore, InitializeEmptiesAFullList) {
  ListArray list = Make(Filled);
  InitializeList(list);
  ExpectList(list, {});
  AppendToList(list, 0);
  ExpectList(list, {0});
}

}  // namespace
