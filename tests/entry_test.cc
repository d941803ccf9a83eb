// Reading entries from standard input, and converting them to numbers.
#include "console/entry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "capture.hpp"
#include "fake_system.hpp"
#include "model.hpp"
#include "same_bytes.hpp"

namespace {

struct Reading {
  const char* name;
  std::vector<std::string> reads;  // standard input, read by read
  std::vector<std::string> entries;

  friend void PrintTo(const Reading& reading, std::ostream* out) { *out << reading.name; }
};

class ReadEntryTest : public testing::TestWithParam<Reading> {};

TEST_P(ReadEntryTest, TakesEachLineAsOneEntry) {
  const Reading& reading = GetParam();
  FakeSystem system;
  for (const std::string& bytes : reading.reads) system.Reads.push_back({bytes});
  system.Reads.push_back({""});     // the end of input
  system.Reads.push_back({"5\n"});  // and what a read after it would find
  CapturedOutput captured;
  ScriptedInput in(system);
  std::vector<std::string> entries;
  Entry entry;
  while (ReadEntry(in.input, entry)) {
    ASSERT_EQ(entry.InputNumber[entry.Length], '\0');
    entries.emplace_back(entry.Text());
  }
  EXPECT_EQ(entries, reading.entries);
  EXPECT_FALSE(ReadEntry(in.input, entry)) << "the end of input stays";
  EXPECT_EQ(system.Reads.size(), 1U) << "no read after the end";
}

using Lines = std::vector<std::string>;
const std::string Nul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    Entries, ReadEntryTest,
    testing::Values(
        Reading{"Lf", {"30\n40\n"}, {"30", "40"}}, Reading{"CrLf", {"30\r\n\r\n"}, {"30", ""}},
        Reading{"CrInsideALine", {"3\r0\n\r\r\n"}, {"3\r0", "\r"}},
        Reading{"EmptyLines", {"\n\n"}, {"", ""}},
        Reading{"NinthByteCut", {"123456789\n1234567890\n5\n"}, {"123456789", "123456789", "5"}},
        Reading{"RestOfALongLineDropped", {"12345678901234567890\n7\n"}, {"123456789", "7"}},
        Reading{"CrOfALongLineKept", {"12345678\rX\n123456789\r\n"}, {"12345678\r", "123456789"}},
        Reading{"LastLineWithoutLf", {"30\n40"}, {"30", "40"}},
        Reading{"CrJustBeforeTheEnd", {"30\r"}, {"30"}}, Reading{"EndAtOnce", {}, {}},
        Reading{"AnyByte", {Nul + "\xff\n"}, {Nul + "\xff"}},
        Reading{"LineAcrossReads", {"1", "2", "\r", "\n3", "0\n"}, {"12", "30"}},
        Reading{"LongLineAcrossReads", {"123456", "7890", "123\n", "5"}, {"123456789", "5"}}),
    [](const testing::TestParamInfo<Reading>& param) { return param.param.name; });

// Standard input that starts with a line of 2^32 bytes, in reads of
// 64 KiB, then goes on with the given text.
class FourGiBLine final : public FakeSystem {
 public:
  explicit FourGiBLine(std::string_view rest) : FakeSystem(rest) {}

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    if (left_ == 0) return FakeSystem::Read(buffer, size);
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>({left_, size, std::uint64_t{64} << 10}));
    std::memset(buffer, 'x', count);
    left_ -= count;
    InputOffset += static_cast<std::int64_t>(count);
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  std::uint64_t left_ = std::uint64_t{1} << 32;
};

// A count of every byte of a line would wrap to 0 where std::size_t has 32
// bits, and the line would end the delete phase as an empty entry.
TEST(Entries, ALineOfFourGiBIsOneEntry) {
  if constexpr (sizeof(std::size_t) > 4) {
    GTEST_SKIP() << "std::size_t has more than 32 bits here, so no line can wrap a count of its "
                    "bytes; the 32-bit builds run this";
  }
  FourGiBLine system("\n30\n\n\n");
  const ProgramRun run = RunProgram(system);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(SameBytes(run.output, model::Session("xxxxxxxxx\n30\n\n\n").output));
}

// Such a line, cut off by a failed read, is given back whole: a count of
// its bytes taken would wrap too, and leave the input 4 GiB on.
TEST(Entries, ALineOfFourGiBCutOffIsGivenBackWhole) {
  if constexpr (sizeof(std::size_t) > 4) {
    GTEST_SKIP() << "std::size_t has more than 32 bits here, so no line can wrap a count of its "
                    "bytes; the 32-bit builds run this";
  }
  FourGiBLine system("");
  system.Reads.push_back({"", EIO});
  const ProgramRun run = RunProgram(system);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(system.InputOffset, 0);
}

// The inline look at a whole short line takes just what the general path
// takes from the same bytes, and declines, taking nothing, only where the
// line is too long for it or too few bytes were read from its start.
TEST(Entries, AShortLineIsTakenAsTheGeneralPathTakesIt) {
  const std::string lines[] = {
      "",          "5",          "\r",          "30\r",       "3\r0",        "-7",
      "123456789", "12345678\r", "123456789\r", "1234567890", "12345678901", Nul + "\xff"};
  for (const std::string& line : lines) {
    for (const std::size_t after : {0U, 1U, 8U, 9U, 20U}) {  // bytes read after the line's LF
      const std::string bytes = line + '\n' + std::string(after, '5');
      SCOPED_TRACE(testing::PrintToString(bytes));
      FakeSystem shortSystem(bytes);
      FakeSystem anySystem(bytes);
      ScriptedInput shortIn(shortSystem);
      ScriptedInput anyIn(anySystem);
      InputBuffer& shortInput = shortIn.input;
      InputBuffer& anyInput = anyIn.input;
      ASSERT_TRUE(shortInput.Refill());
      Entry shortEntry;
      Entry anyEntry;
      ASSERT_TRUE(ReadAnyLine(anyInput, anyEntry));
      const bool mustDecline = line.size() > EntryCapacity || bytes.size() < EntryCapacity + 1;
      if (!TakeShortLine(shortInput, shortEntry)) {
        EXPECT_TRUE(mustDecline);
        EXPECT_EQ(shortInput.Bytes(), bytes) << "nothing is taken";
        continue;
      }
      EXPECT_FALSE(mustDecline);
      EXPECT_EQ(shortEntry.Text(), anyEntry.Text());
      EXPECT_EQ(shortEntry.InputNumber[shortEntry.Length], '\0');
      EXPECT_EQ(shortInput.Bytes(), anyInput.Bytes());
    }
  }
}

// An entry as ReadEntry leaves it: the first EntryCapacity characters of
// text, then the terminator.
Entry MakeEntry(std::string_view text) {
  Entry entry;
  entry.Length = std::min(text.size(), EntryCapacity);
  std::copy_n(text.data(), entry.Length, entry.InputNumber.data());
  entry.InputNumber[entry.Length] = '\0';
  return entry;
}

struct Conversion {
  std::string entry;
  std::int32_t number;
};

TEST(ConvertEntry, TakesTheLeadingNumber) {
  const Conversion cases[] = {
      {"30", 30},
      {"-5", -5},
      {"+7", 7},
      {"  20", 20},
      {" -5", -5},
      {"\t+7", 7},
      {" - 5", 0},
      {"\t\n\v\f\r 9", 9},
      {"12abc", 12},
      {"abc", 0},
      {" ", 0},
      {"-", 0},
      {"+-5", 0},
      {"- 5", 0},
      {"007", 7},
      {"5/", 5},
      {"/5", 0},
      {"1:", 1},
      {":1", 0},
      {"999999999", 999999999},
      {"-99999999", -99999999},
      {Nul + "5", 0},
      {"\x08"
       "5",
       0},
      {"\x0e"
       "5",
       0},
      {"\xa0"
       "5",
       0},
      {"1\xff", 1},
      {"1234567890", 123456789},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(ConvertEntry(MakeEntry(c.entry)), c.number) << testing::PrintToString(c.entry);
  }
}

}  // namespace
