#include "console/dialogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "capture.hpp"
#include "console/entry.hpp"
#include "model.hpp"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

struct SessionRun {
  int status;
  std::string output;
  std::string errors;
};

SessionRun RunSession(const std::string& input, ListArray& list) {
  Console console(input);
  const int status = RunDialogue(list);
  return {status, console.Out.str(), console.Err.str()};
}

// Each sessions/NAME.in is a whole input; NAME.out is what slotlist must
// write for it, byte for byte.
std::vector<std::string> SessionNames() {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(SLOTLIST_SESSIONS_DIR)) {
    if (file.path().extension() == ".in") names.push_back(file.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class GoldenSession : public testing::TestWithParam<std::string> {};

TEST_P(GoldenSession, WritesExactlyTheExpectedBytes) {
  const std::filesystem::path base = std::filesystem::path(SLOTLIST_SESSIONS_DIR) / GetParam();
  ListArray list{};
  const SessionRun run = RunSession(ReadFile(base.string() + ".in"), list);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, ReadFile(base.string() + ".out"));
  EXPECT_EQ(run.errors, "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenSession, testing::ValuesIn(SessionNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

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
      {"\t\n\v\f\r 9", 9},
      {"12abc", 12},
      {"abc", 0},
      {" ", 0},
      {"-", 0},
      {"+-5", 0},
      {"- 5", 0},
      {"007", 7},
      {"999999999", 999999999},
      {"-99999999", -99999999},
      {std::string("\0"
                   "5",
                   2),
       0},
      {"\xa0"
       "5",
       0},
      {"1\xff", 1},
      {"1234567890", 123456789},
  };
  for (const Conversion& c : cases) EXPECT_EQ(ConvertEntry(c.entry), c.number) << c.entry;
}

TEST(Dialogue, LeavesTheListAsTheSessionLeftIt) {
  ListArray list{};
  RunSession("30\n\n5\n", list);
  EXPECT_EQ(
      model::Difference(list, ListCount, model::List{{10, 20, 100, 40, 50, 60, 70, 80, 90, 5}}),
      "");
}

// Standard output as a file or terminal has it: bytes are held until a
// flush delivers them. It can refuse bytes past a capacity, or refuse to
// flush.
class Screen : public std::streambuf {
 public:
  std::string held, delivered;
  std::size_t capacity = SIZE_MAX;
  bool refuseFlush = false;
  int flushes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (held.size() + delivered.size() >= capacity) return traits_type::eof();
    held += traits_type::to_char_type(c);
    return c;
  }
  int sync() override {
    ++flushes;
    if (refuseFlush) return -1;
    delivered += held;
    held.clear();
    return 0;
  }
};

TEST(Dialogue, FailsWhenOutputCannotBeWritten) {
  const std::string input = "30\n\n40\n\n";
  const std::size_t length = model::Session(input).output.size();
  for (const std::size_t capacity : {std::size_t{0}, std::size_t{1}, length / 2, length - 1}) {
    Console console(input);
    Screen screen;
    screen.capacity = capacity;
    std::cout.rdbuf(&screen);
    ListArray list{};
    EXPECT_EQ(RunDialogue(list), 1) << capacity;
    EXPECT_EQ(console.Err.str(), "slotlist: cannot write to standard output\n");
  }
}

TEST(Dialogue, FailsWhenOutputCannotBeFlushed) {
  Console console("\n\n");
  Screen screen;
  screen.refuseFlush = true;
  std::cout.rdbuf(&screen);
  ListArray list{};
  EXPECT_EQ(RunDialogue(list), 1);
  EXPECT_EQ(console.Err.str(), "slotlist: cannot write to standard output\n");
}

// Input that arrives one line at a time, the way a person types it: at
// each wait it records what the other side could see by then.
class Typist : public std::streambuf {
 public:
  Typist(std::vector<std::string> lines, const Screen& screen)
      : lines_(std::move(lines)), screen_(screen) {}
  std::vector<std::string> seenAtEachWait;

 protected:
  int_type underflow() override {
    if (next_ == lines_.size()) return traits_type::eof();
    seenAtEachWait.push_back(screen_.delivered);
    std::string& line = lines_[next_++];
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(line[0]);
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  const Screen& screen_;
};

TEST(Dialogue, ShowsEachPromptBeforeWaitingForItsAnswer) {
  const std::vector<std::string> lines = {"30\n", "abc\n", "\n", "5\n", "\n"};
  Console console;
  Screen screen;
  Typist typist(lines, screen);
  std::cin.rdbuf(&typist);
  std::cout.rdbuf(&screen);
  ListArray list{};
  EXPECT_EQ(RunDialogue(list), 0);

  model::Dialogue expected;
  expected.Start();
  ASSERT_EQ(typist.seenAtEachWait.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(typist.seenAtEachWait[i], expected.output) << "before line " << i;
    expected.Enter(lines[i].substr(0, lines[i].size() - 1));
  }
  EXPECT_EQ(screen.delivered, expected.output);
}

TEST(Dialogue, DoesNotFlushWhileMoreInputIsWaiting) {
  Console console("30\n40\n\n50\n\n");
  Screen screen;
  std::cout.rdbuf(&screen);
  ListArray list{};
  EXPECT_EQ(RunDialogue(list), 0);
  EXPECT_EQ(screen.flushes, 1) << "only the final flush";
  EXPECT_EQ(screen.delivered, model::Session("30\n40\n\n50\n\n").output);
}

TEST(Dialogue, InputEndingAtAnyByteEndsTheRunCleanly) {
  std::string input;
  for (const char* name : {"conversion", "line_ends", "delete_to_empty"}) {
    input += ReadFile(std::filesystem::path(SLOTLIST_SESSIONS_DIR) / (std::string(name) + ".in"));
  }
  for (std::size_t length = 0; length <= input.size(); ++length) {
    const std::string prefix = input.substr(0, length);
    ListArray list{};
    const SessionRun run = RunSession(prefix, list);
    const model::Dialogue expected = model::Session(prefix);
    ASSERT_EQ(run.status, 0) << length;
    ASSERT_EQ(run.output, expected.output) << length;
    ASSERT_EQ(model::Difference(list, ListCount, expected.list), "") << length;
  }
}

// Random sessions from pieces that hit every rule: numbers in and out of
// the list, empty lines, CR LF, signs, blanks, junk, long lines, NUL bytes.
std::string RandomSession(std::mt19937& rng) {
  static const std::vector<std::string> pieces = {"10",          "20",
                                                  "30",          "40",
                                                  "50",          "60",
                                                  "70",          "80",
                                                  "90",          "100",
                                                  "0",           "-7",
                                                  "5",           "+3",
                                                  " ",           "\t",
                                                  "\r",          "\n",
                                                  "\n",          "\n",
                                                  "\r\n",        "x",
                                                  "-",           "+",
                                                  "12345678901", std::string(1, '\0'),
                                                  "\xff",        "00000000042"};
  std::string input;
  const std::size_t length = rng() % 60;
  for (std::size_t i = 0; i < length; ++i) input += pieces[rng() % pieces.size()];
  return input;
}

TEST(Dialogue, AgreesWithTheModelOnRandomSessions) {
  std::mt19937 rng(20261220);
  for (int session = 0; session < 5000; ++session) {
    const std::string input = RandomSession(rng);
    ListArray list{};
    const SessionRun run = RunSession(input, list);
    const model::Dialogue expected = model::Session(input);
    ASSERT_EQ(run.output, expected.output) << testing::PrintToString(input);
    ASSERT_EQ(model::Difference(list, ListCount, expected.list), "")
        << testing::PrintToString(input);
    ASSERT_EQ(run.status, 0);
  }
}

}  // namespace
