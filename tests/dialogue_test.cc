// The whole dialogue against its golden sessions and against the model.
#include "console/dialogue.hpp"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fake_system.hpp"
#include "model.hpp"
#include "same_bytes.hpp"

namespace {

// sessions/NAME plus extension, whole: a file that cannot be read fails
// the test.
std::string SessionFile(const std::string& name, const char* extension) {
  const std::string path = SLOTLIST_SESSIONS_DIR "/" + name + extension;
  std::ifstream file(path, std::ios::binary);
  if (!file) ADD_FAILURE() << "cannot read " << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

// Each sessions/NAME.in is a whole input; NAME.out is what slotlist must
// write for it, byte for byte. The build lists the names, so that no
// folder need be read: libc++ has no std::filesystem for WebAssembly.
std::vector<std::string> SessionNames() {
  std::istringstream listed(SLOTLIST_SESSION_NAMES);
  return {std::istream_iterator<std::string>(listed), {}};
}

class GoldenSession : public testing::TestWithParam<std::string> {};

TEST_P(GoldenSession, WritesExactlyTheExpectedBytes) {
  FakeSystem system(SessionFile(GetParam(), ".in"));
  const ProgramRun run = RunProgram(system);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(SameBytes(run.output, SessionFile(GetParam(), ".out")));
  EXPECT_EQ(run.errors, "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenSession, testing::ValuesIn(SessionNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

// input, as a failure names it: whole when it is short, else its size and
// its start.
std::string Described(const std::string& input) {
  if (input.size() <= 200) return "input " + testing::PrintToString(input);
  return "input of " + std::to_string(input.size()) + " bytes, starting " +
         testing::PrintToString(input.substr(0, 100));
}

// Runs input and checks output, status and the list against the model.
void ExpectAsTheModel(const std::string& input) {
  FakeSystem system(input);
  ListArray list{};
  const ProgramRun run = RunProgram(system, list);
  const model::Dialogue expected = model::Session(input);
  ASSERT_TRUE(SameBytes(run.output, expected.output)) << Described(input);
  ASSERT_EQ(model::Difference(list, ListCount, expected.list), "") << Described(input);
  ASSERT_EQ(run.status, 0) << Described(input);
  ASSERT_EQ(run.errors, "");
}

TEST(Dialogue, LeavesTheListAsTheSessionLeftIt) {
  FakeSystem system("30\n\n5\n");
  ListArray list{};
  RunProgram(system, list);
  EXPECT_EQ(
      model::Difference(list, ListCount, model::List{{10, 20, 100, 40, 50, 60, 70, 80, 90, 5}}),
      "");
}

// Where the dialogue stood, as "phase entries number".
std::string Described(const DialogueProgress& progress) {
  static constexpr std::array<const char*, 4> phases = {"filling", "deleting", "appending",
                                                        "finished"};
  return std::string(phases.at(static_cast<std::size_t>(progress.Phase))) + " " +
         std::to_string(progress.Entries) + " " + std::to_string(progress.Number);
}

// What a front end reads at each read: the entries taken so far, each one
// acted on, and the last one's number as the dialogue converted it.
TEST(Dialogue, KeepsItsProgressWhereAFrontEndReadsIt) {
  struct Case {
    const char* input;
    std::vector<std::string> atReads;  // where the dialogue stood at each read, the last at the end
    const char* atTheEnd;
  };
  const std::vector<Case> cases = {
      {"", {"deleting 0 0"}, "deleting 0 0"},
      {"30\n\n5\n\n",
       {"deleting 0 0", "deleting 1 30", "appending 2 0", "appending 3 5"},
       "finished 4 0"},
      // The last line has no LF: the read after it finds the end, and only
      // then is it an entry.
      {"12abc\n -5\nabc\n+7",
       {"deleting 0 0", "deleting 1 12", "deleting 2 -5", "deleting 3 0", "deleting 3 0"},
       "deleting 4 7"},
      {"1234567890123\n", {"deleting 0 0", "deleting 1 123456789"}, "deleting 1 123456789"},
  };
  for (const Case& c : cases) {
    FakeSystem system;
    system.TypeLineByLine(c.input);
    RunProgram(system);
    std::vector<std::string> atReads;
    for (const DialogueProgress& progress : system.ProgressAtReads)
      atReads.push_back(Described(progress));
    EXPECT_EQ(atReads, c.atReads) << Described(std::string(c.input));
    EXPECT_EQ(Described(Progress), c.atTheEnd) << Described(std::string(c.input));
  }
}

TEST(Dialogue, InputEndingAtAnyByteEndsTheRunCleanly) {
  std::string input;
  for (const char* name : {"conversion", "line_ends", "delete_to_empty"})
    input += SessionFile(name, ".in");
  for (std::size_t length = 0; length <= input.size(); ++length) {
    ASSERT_NO_FATAL_FAILURE(ExpectAsTheModel(input.substr(0, length)));
  }
}

// Random sessions from pieces that hit every rule: numbers in and out of
// the list, empty lines, CR LF, signs, blanks, junk just outside the
// digits, long lines, NUL bytes.
std::string RandomSession(std::mt19937& rng, std::size_t pieceCount) {
  static const std::vector<std::string> pieces = {
      "10",   "20",         "30",  "40", "50", "60",          "70",
      "80",   "90",         "100", "0",  "-7", "5",           "+3",
      " ",    "\t",         "\r",  "\n", "\n", "\n",          "\r\n",
      "x",    "-",          "+",   "/",  ":",  "12345678901", std::string(1, '\0'),
      "\xff", "00000000042"};
  std::string input;
  const std::size_t length = rng() % pieceCount;
  for (std::size_t i = 0; i < length; ++i) input += pieces[rng() % pieces.size()];
  return input;
}

TEST(Dialogue, AgreesWithTheModelOnRandomSessions) {
  std::mt19937 rng(20261220);
  for (int session = 0; session < 5000; ++session) {
    ASSERT_NO_FATAL_FAILURE(ExpectAsTheModel(RandomSession(rng, 60)));
  }
}

// Tens of thousands of entries, none empty until each phase ends: output
// far beyond one buffer, written out block by block.
std::string LongSession(std::mt19937& rng, int entries) {
  static const std::vector<std::string> numbers = {"10", "20", "30", "40",  "50", "60",
                                                   "70", "80", "90", "100", "-7", "123456789"};
  static const std::vector<std::string> tails = {"", "", "", "x", "/", "\r", " 5", "1234567890"};
  std::string input;
  for (int phase = 0; phase < 2; ++phase) {
    for (int i = 0; i < entries / 2; ++i) {
      input += numbers[rng() % numbers.size()] + tails[rng() % tails.size()] + "\n";
    }
    input += "\n";
  }
  return input;
}

TEST(Dialogue, AgreesWithTheModelOnLongSessions) {
  std::mt19937 rng(7);
  ExpectAsTheModel(LongSession(rng, 40000));
}

}  // namespace
