// Standard input and output in every state: when output is written, and
// what each outcome of a system call leads to.
#include "console/standard_streams.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "capture.hpp"
#include "death_tests.hpp"
#include "fake_system.hpp"
#include "model.hpp"
#include "same_bytes.hpp"

namespace {

std::string ReadMessage(int error) {
  return std::string("slotlist: cannot read standard input: ") + std::strerror(error) + "\n";
}

std::string WriteMessage(int error) {
  return std::string("slotlist: cannot write to standard output: ") + std::strerror(error) + "\n";
}

TEST(Streams, ShowEachPromptBeforeWaitingForItsAnswer) {
  const std::vector<std::string> lines = {"30\n", "abc\n", "\n", "5\n", "\n"};
  std::string input;
  for (const std::string& line : lines) input += line;
  FakeSystem system;
  system.TypeLineByLine(input);
  const ProgramRun run = RunProgram(system);
  EXPECT_EQ(run.status, 0);

  model::Dialogue expected;
  expected.Start();
  ASSERT_EQ(system.WrittenAtReads.size(), lines.size()) << "no read after the last entry";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(SameBytes(system.WrittenAtReads[i], expected.output)) << "before line " << i;
    expected.Enter(lines[i].substr(0, lines[i].size() - 1));
  }
  EXPECT_TRUE(SameBytes(run.output, expected.output));
}

TEST(Streams, WriteNothingWhileMoreInputIsWaiting) {
  FakeSystem system("30\n40\n\n50\n\n");
  const ProgramRun run = RunProgram(system);
  EXPECT_EQ(system.WriteCalls, 2) << "the first prompt before the first read, then the rest";
  EXPECT_TRUE(SameBytes(run.output, model::Session("30\n40\n\n50\n\n").output));
}

// One write per full buffer, and one before each read that may wait. A
// buffer may be written out a printout early, when a whole printout no
// longer fits.
TEST(Streams, WriteScriptedOutputInLargeBlocks) {
  std::string input;
  for (int i = 0; i < 5000; ++i) input += "5\n";
  input += "\n";
  for (int i = 0; i < 5000; ++i) input += "30\n";
  input += "\n";
  FakeSystem system;
  for (std::size_t at = 0; at < input.size(); at += 4096)
    system.Reads.push_back({input.substr(at, 4096)});
  const ProgramRun run = RunProgram(system);
  ASSERT_TRUE(SameBytes(run.output, model::Session(input).output));
  const std::size_t block = OutputBufferSize - 256;
  const auto blocks = static_cast<int>((run.output.size() + block - 1) / block);
  EXPECT_LE(system.WriteCalls, blocks + system.ReadCalls)
      << run.output.size() << " bytes in " << system.ReadCalls << " reads";
}

// A block goes out once the next piece of output no longer fits in it:
// never while the next piece still fits, and so whole where the output
// fills it to the byte, as this session's first block does; and never more
// than the largest piece's room early, the printout of ten numbers of 11
// characters, each with its blank, and two line ends. What waits goes out
// before each read.
TEST(Streams, WriteEachBlockOnceTheNextPieceNoLongerFits) {
  std::string input;
  for (int i = 0; i < 14; ++i) input += "7\n";
  for (int i = 1; i <= 10; ++i) input += std::to_string(10 * i) + "\n";
  input += "\n";
  for (int i = 0; i < 10; ++i) input += std::to_string(-19999990 - i) + "\n";
  for (int i = 0; i < 300; ++i) input += "5\n";
  input += "\n";
  FakeSystem system(input);
  const ProgramRun run = RunProgram(system);
  ASSERT_TRUE(SameBytes(run.output, model::Session(input).output));
  const std::vector<std::size_t>& sizes = system.WriteSizes;
  ASSERT_EQ(system.ReadCalls, 1);
  ASSERT_GE(sizes.size(), 5U);
  EXPECT_EQ(sizes[0], 93U) << "the first printout and prompt, before the first read";
  EXPECT_EQ(sizes[1], OutputBufferSize) << "a block that the output fills to the byte";
  constexpr std::size_t largestPiece = 10 * 12 + 2;
  for (std::size_t block = 2; block + 1 < sizes.size(); ++block) {
    EXPECT_GT(sizes[block], OutputBufferSize - largestPiece) << "block " << block;
    EXPECT_LE(sizes[block], OutputBufferSize) << "block " << block;
  }
}

const std::string Input = "30\n40\n\n5\n\n";

struct Outcome {
  const char* name;
  std::function<void(FakeSystem&)> arrange;
  int status;
  std::string output;  // all of it, or its part before the failure
  std::string errors;

  friend void PrintTo(const Outcome& outcome, std::ostream* out) { *out << outcome.name; }
};

class CallOutcome : public testing::TestWithParam<Outcome> {};

TEST_P(CallOutcome, LeadsToTheExpectedRun) {
  const Outcome& outcome = GetParam();
  FakeSystem system(Input);
  outcome.arrange(system);
  const ProgramRun run = RunProgram(system);
  EXPECT_EQ(run.status, outcome.status);
  EXPECT_TRUE(SameBytes(run.output, outcome.output));
  EXPECT_EQ(run.errors, outcome.errors);
  EXPECT_EQ(system.Closes, 1) << "standard output is closed once, after the last write";
  EXPECT_EQ(system.WrongWaits, 0) << "each wait is for the stream that would have blocked";
}

const std::string Whole = model::Session(Input).output;

void FailReadsWith(FakeSystem& system, int error, int times) {
  for (int i = 0; i < times; ++i) system.Reads.push_front({"", error});
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CallOutcome,
    testing::Values(
        Outcome{"ReadInterruptedOnce", [](FakeSystem& s) { FailReadsWith(s, EINTR, 1); }, 0, Whole,
                ""},
        Outcome{"ReadInterruptedManyTimes", [](FakeSystem& s) { FailReadsWith(s, EINTR, 1000); }, 0,
                Whole, ""},
        Outcome{"ReadWouldBlock", [](FakeSystem& s) { FailReadsWith(s, EAGAIN, 3); }, 0, Whole, ""},
        Outcome{"ReadWaitInterrupted",
                [](FakeSystem& s) {
                  FailReadsWith(s, EAGAIN, 1);
                  s.WaitErrors = {EINTR, EINTR};
                },
                0, Whole, ""},
        Outcome{"ReadWaitFails",
                [](FakeSystem& s) {
                  FailReadsWith(s, EAGAIN, 1);
                  s.WaitErrors = {EBADF};
                },
                1, model::Session("").output, ReadMessage(EBADF)},
        // EPERM is 1, below EINTR: a failure like any other.
        Outcome{"ReadFailsWithTheLowestErrno", [](FakeSystem& s) { FailReadsWith(s, EPERM, 1); }, 1,
                model::Session("").output, ReadMessage(EPERM)},
        Outcome{"ReadFailsAfterSomeEntries",
                [](FakeSystem& s) {
                  s.Reads = {{"30\n40"}, {"\n"}, {"", EIO}, {"\n5\n\n"}};
                },
                1, model::Session("30\n40\n").output, ReadMessage(EIO)},
        Outcome{"ReadFailsAtOnce",
                [](FakeSystem& s) {
                  s.Reads = {{"", EISDIR}};
                },
                1, model::Session("").output, ReadMessage(EISDIR)},
        Outcome{"WritesTakeOneByte", [](FakeSystem& s) { s.MostPerWrite = 1; }, 0, Whole, ""},
        Outcome{"WritesTakeThreeBytes", [](FakeSystem& s) { s.MostPerWrite = 3; }, 0, Whole, ""},
        Outcome{"WriteInterrupted",
                [](FakeSystem& s) {
                  s.WriteErrors = {EINTR, 0, EINTR};
                },
                0, Whole, ""},
        Outcome{"WriteWouldBlock",
                [](FakeSystem& s) {
                  s.MostPerWrite = 7;
                  s.WriteErrors = {0, EAGAIN, EAGAIN, 0, EAGAIN};
                },
                0, Whole, ""},
        Outcome{"WriteFailsPartWay",
                [](FakeSystem& s) {
                  s.MostPerWrite = 100;
                  s.Capacity = 250;
                },
                1, Whole.substr(0, 250), WriteMessage(ENOSPC)},
        Outcome{"WriteFailsAtOnce", [](FakeSystem& s) { s.WriteErrors = {EPIPE}; }, 1, "",
                WriteMessage(EPIPE)},
        Outcome{"WriteWaitInterrupted",
                [](FakeSystem& s) {
                  s.WriteErrors = {EAGAIN};
                  s.WaitErrors = {EINTR};
                },
                0, Whole, ""},
        Outcome{"WriteWaitFails",
                [](FakeSystem& s) {
                  s.WriteErrors = {EAGAIN};
                  s.WaitErrors = {EBADF};
                },
                1, "", WriteMessage(EBADF)},
        Outcome{"WriteTakesNothing", [](FakeSystem& s) { s.MostPerWrite = 0; }, 1, "",
                WriteMessage(EIO)},
        // Closing output is its last write: a file system may report only
        // then that the output is lost. An interrupted close is not made
        // again, as the descriptor is gone.
        Outcome{"CloseFails", [](FakeSystem& s) { s.CloseError = ENOSPC; }, 1, Whole,
                WriteMessage(ENOSPC)},
        Outcome{"CloseInterrupted", [](FakeSystem& s) { s.CloseError = EINTR; }, 1, Whole,
                WriteMessage(EINTR)},
        Outcome{"CloseFailsAfterAFailedRead",
                [](FakeSystem& s) {
                  FailReadsWith(s, ECONNRESET, 1);
                  s.CloseError = EIO;
                },
                1, model::Session("").output, ReadMessage(ECONNRESET)},
        // The digits a failure cut off may be the start of 100: not acted on.
        Outcome{"ReadFailsMidLine",
                [](FakeSystem& s) {
                  s.Reads = {{"30\n1"}, {"", ECONNRESET}};
                },
                1, model::Session("30\n").output, ReadMessage(ECONNRESET)},
        // Only the first failure is reported: here a read's, then the
        // write of the line end that follows it at a terminal.
        Outcome{"AFailedReadThenAFailedWrite",
                [](FakeSystem& s) {
                  s.OutputTerminal = true;
                  s.Reads = {{"30\n4"}, {"", ECONNRESET}};
                  s.WriteErrors = {0, 0, EPIPE};
                },
                1, model::Session("30\n").output, ReadMessage(ECONNRESET)},
        // The input ends once: what a read after its end would find is not
        // read.
        Outcome{"InputAfterItsEnd",
                [](FakeSystem& s) {
                  s.Reads = {{"30\n"}, {""}, {"40\n\n\n"}};
                },
                0, model::Session("30\n").output, ""},
        // The message goes out whole, through interruptions and waits; when
        // it cannot, the status still says the run failed.
        Outcome{"MessageWriteInterruptedAndWaitedFor",
                [](FakeSystem& s) {
                  FailReadsWith(s, EIO, 1);
                  s.ErrorWriteErrors = {EINTR, EAGAIN};
                },
                1, model::Session("").output, ReadMessage(EIO)},
        Outcome{"MessageCannotBeWritten",
                [](FakeSystem& s) {
                  FailReadsWith(s, EIO, 1);
                  s.ErrorWriteErrors = {EBADF};
                },
                1, model::Session("").output, ""},
        // With output at a terminal, a run that stops early ends the
        // prompt's line; the normal end and a failed output add nothing,
        // and so does a terminal as input alone, on every system.
        Outcome{"AtATerminalTheNormalEndAddsNothing",
                [](FakeSystem& s) { s.OutputTerminal = true; }, 0, Whole, ""},
        Outcome{"AtATerminalTheInputEnds",
                [](FakeSystem& s) {
                  s.OutputTerminal = true;
                  s.Reads = {{"30\n"}};
                },
                0, model::Session("30\n").output + "\n", ""},
        Outcome{"AtATerminalTheInputEndsInTheAppendPhase",
                [](FakeSystem& s) {
                  s.OutputTerminal = true;
                  s.Reads = {{"30\n\n5"}};
                },
                0, model::Session("30\n\n5").output + "\n", ""},
        Outcome{"AtATerminalAReadFails",
                [](FakeSystem& s) {
                  s.OutputTerminal = true;
                  s.Reads = {{"30\n4"}, {"", EIO}};
                },
                1, model::Session("30\n").output + "\n", ReadMessage(EIO)},
        Outcome{"AtATerminalAWriteFails",
                [](FakeSystem& s) {
                  s.OutputTerminal = true;
                  s.WriteErrors = {EIO};
                },
                1, "", WriteMessage(EIO)},
        Outcome{"InputAloneATerminalAddsNothing",
                [](FakeSystem& s) {
                  s.InputTerminal = true;
                  s.Reads = {{"30\n"}};
                },
                0, model::Session("30\n").output, ""}),
    [](const testing::TestParamInfo<Outcome>& param) { return param.param.name; });

// The rule by which each system leaves the prompt's line open.
TEST(Streams, LeaveThePromptLineOpenByEachSystemsRule) {
  struct Case {
    TerminalRule rule;
    bool outputIsTerminal;
    bool inputIsTerminal;
    bool open;
  };
  const Case cases[] = {
      {TerminalRule::Posix, false, false, false},   {TerminalRule::Posix, true, false, true},
      {TerminalRule::Posix, false, true, false},    {TerminalRule::Posix, true, true, true},
      {TerminalRule::Windows, false, false, false}, {TerminalRule::Windows, true, false, true},
      {TerminalRule::Windows, false, true, false},  {TerminalRule::Windows, true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PromptLineLeftOpen(c.rule, c.outputIsTerminal, c.inputIsTerminal), c.open)
        << (c.rule == TerminalRule::Posix ? "POSIX" : "Windows") << ", output "
        << c.outputIsTerminal << ", input " << c.inputIsTerminal;
  }
}

// The buffer hands each sink only what was printed while it was connected;
// with none, what is written out is dropped.
TEST(Streams, GiveEachSinkWhatWasPrintedToIt) {
  CapturedOutput first;
  StandardOutputBuffer.Print("first ");
  {
    CapturedOutput second;
    EXPECT_EQ(second.TakeOutput(), "");
    StandardOutputBuffer.Print("second ");
    EXPECT_EQ(second.TakeOutput(), "second ");
    StandardOutputBuffer.Connect(nullptr);
    StandardOutputBuffer.Print("nobody's ");
    StandardOutputBuffer.WriteOut();
    StandardOutputBuffer.Connect(&second);
    EXPECT_EQ(second.TakeOutput(), "");
  }
  StandardOutputBuffer.Print("first again");
  EXPECT_EQ(first.TakeOutput(), "first again");
}

// Collects what an output buffer writes out.
struct CollectedOutput final : public OutputSink {
  void Write(std::string_view bytes) override { Out += bytes; }
  std::string Out;
};

// Whatever the buffer holds, the room it reserves lies inside it, after
// what it holds, which is written out first where the room would not fit.
TEST(Streams, ReserveRoomInsideTheBufferAtEveryFill) {
  std::array<char, 64> bytes{};
  const char* const limit = bytes.data() + bytes.size();
  OutputBuffer buffer(bytes);
  CollectedOutput collected;
  buffer.Connect(&collected);
  for (std::size_t held = 0; held <= bytes.size(); ++held) {
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
      SCOPED_TRACE("holding " + std::to_string(held) + ", reserving " + std::to_string(size));
      buffer.Print(std::string(held, 'a'));
      const std::span<char> room = buffer.Reserve(size);
      ASSERT_GE(room.data(), bytes.data());
      ASSERT_LE(room.data() + size, limit) << "room past the buffer's end";
      std::fill_n(room.data(), size, 'b');
      buffer.Commit(room, room.data() + size);
      buffer.WriteOut();
      ASSERT_EQ(std::exchange(collected.Out, {}), std::string(held, 'a') + std::string(size, 'b'));
    }
  }
}

// A caller that asks the buffers for what they do not have is broken, as
// an index out of range is: each ends the program at once, in every build.
TEST(StreamsDeathTest, EndTheProgramWhenACallerOverstepsABuffer) {
  if (!DeathTestsRun) GTEST_SKIP() << DeathTestsSkipped;
  std::array<char, 64> bytes{};
  OutputBuffer buffer(bytes);
  EXPECT_DEATH_IF_SUPPORTED(buffer.Reserve(bytes.size() + 1), "") << "more than the buffer";
  const std::span<char> room = buffer.Reserve(10);
  EXPECT_DEATH_IF_SUPPORTED(buffer.Commit(room, room.data() + 11), "") << "past the room";
  EXPECT_DEATH_IF_SUPPORTED(buffer.Commit(room, room.data() - 1), "") << "before the room";

  FakeSystem system("30\n");
  ScriptedInput in(system);
  ASSERT_TRUE(in.input.Refill());
  EXPECT_DEATH_IF_SUPPORTED(in.input.Take(4), "") << "more than was read";
  in.input.Take(1);
  EXPECT_DEATH_IF_SUPPORTED(in.input.Take(3), "") << "more than is left";
  EXPECT_DEATH_IF_SUPPORTED(in.input.Refill(), "") << "a refill before all is taken";
}

// The streams hand standard output back to the sink it had.
TEST(Streams, GiveStandardOutputBackWhenTheyEnd) {
  CapturedOutput captured;
  {
    FakeSystem system;
    const StandardStreams streams(system);
    StandardOutputBuffer.Print("to standard output");
    StandardOutputBuffer.WriteOut();
    EXPECT_EQ(system.Written, "to standard output");
  }
  StandardOutputBuffer.Print("to the capture");
  EXPECT_EQ(captured.TakeOutput(), "to the capture");
}

// At its end, however it ends, the program moves input that can seek back
// over the bytes it read and did not take (a long line's dropped rest is
// taken), so that whoever reads the input next finds them. Input that
// cannot seek, or a seek that fails, leaves the input where it is. None of
// that changes what the run writes or its status.
TEST(Streams, GiveBackTheInputNotTaken) {
  struct Case {
    const char* name;
    std::string input;
    std::size_t taken;
  };
  const std::string longLine = "1234567890123456789\n";
  const Case cases[] = {
      {"the empty entry", "30\n\n\nafter the session\n", 5},
      {"a long last entry", "30\n\n" + longLine + "\nafter\n", 4 + longLine.size() + 1},
      {"the end of input", "30\n\n5", 5},
  };
  for (const Case& c : cases) {
    for (const bool seeks : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (seeks ? ", input that seeks" : ", input that does not"));
      FakeSystem system(c.input);
      system.InputSeeks = seeks;
      const ProgramRun run = RunProgram(system);
      EXPECT_EQ(run.status, 0);
      EXPECT_TRUE(SameBytes(run.output, model::Session(c.input).output));
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(system.InputOffset, static_cast<std::int64_t>(seeks ? c.taken : c.input.size()));
      EXPECT_EQ(system.Seeks, c.taken < c.input.size() ? 1 : 0) << "no seek when all is taken";
    }
  }
}

// A failed write stops the dialogue before its next entry: the entries
// read and not acted on are given back, whole lines.
TEST(Streams, GiveBackTheEntriesAFailedWriteLeft) {
  std::string input;
  for (int i = 0; i < 2000; ++i) input += "1\n";
  FakeSystem system(input);
  system.WriteErrors = {0, EIO};
  const ProgramRun run = RunProgram(system);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(SameBytes(run.output, model::Session("").output));
  ASSERT_GT(system.InputOffset, 0);
  ASSERT_LT(system.InputOffset, static_cast<std::int64_t>(input.size()));
  EXPECT_EQ(input[static_cast<std::size_t>(system.InputOffset) - 1], '\n');
}

// A line that a failure cut off is not acted on, and whoever reads the
// input next gets all of it, also the part that earlier reads brought:
// the write-out before the read that would bring its rest fails, or that
// read fails. Input that cannot seek stays where the reads left it.
TEST(Streams, GiveBackALineThatAFailureCutOff) {
  struct Case {
    const char* name;
    std::vector<FakeSystem::ReadResult> reads;
    bool writeFails;  // the write-out at the first refill
    std::size_t taken;
    std::size_t read;  // by the reads made before the failure
  };
  const std::string longLine = std::string(100000, '7') + "\n";
  const std::string longStart = longLine.substr(0, 60000);
  const Case cases[] = {
      {"a short line, the write-out fails", {{"30\n4"}, {"0\n\nafter\n"}}, true, 3, 4},
      {"a short line, the read fails", {{"30\n4"}, {"", EIO}}, false, 3, 4},
      {"a line over two reads, the third fails", {{"30\n1"}, {"2"}, {"", EIO}}, false, 3, 5},
      {"a long line, the write-out fails", {{"30\n" + longStart}, {"7\n\n"}}, true, 3, 60003},
      {"a long line, the read fails", {{"30\n" + longStart}, {"", EIO}}, false, 3, 60003},
      {"a long line over two reads, the third fails",
       {{"30\n" + longStart}, {longLine.substr(60000, 30000)}, {"", EIO}},
       false,
       3,
       90003},
  };
  for (const Case& c : cases) {
    for (const bool seeks : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (seeks ? ", input that seeks" : ", input that does not"));
      FakeSystem system;
      system.Reads.assign(c.reads.begin(), c.reads.end());
      if (c.writeFails) system.WriteErrors = {0, EIO};  // the first prompt, then the write-out
      system.InputSeeks = seeks;
      ListArray list{};
      const ProgramRun run = RunProgram(system, list);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.errors, c.writeFails ? WriteMessage(EIO) : ReadMessage(EIO));
      const model::Dialogue expected = model::Session("30\n");
      EXPECT_TRUE(
          SameBytes(run.output, c.writeFails ? model::Session("").output : expected.output));
      EXPECT_EQ(model::Difference(list, ListCount, expected.list), "") << "30 deleted, no more";
      EXPECT_EQ(system.InputOffset, static_cast<std::int64_t>(seeks ? c.taken : c.read));
    }
  }
}

// A write that finds the reader of standard output gone ends the process
// by SIGPIPE once the input is given back, where the parent left that
// signal's default action; where it goes on, the failure is reported.
TEST(Streams, EndByABrokenPipeOnceTheInputIsGivenBack) {
  std::string input;
  for (int i = 0; i < 2000; ++i) input += "1\n";
  // Only EPIPE: a failure numbered below it or above it is reported, on
  // every system (ETIMEDOUT is above EPIPE on each of them).
  static_assert(ETIMEDOUT > EPIPE);
  for (const int error : {EPIPE, EIO, ECONNRESET, ETIMEDOUT}) {
    SCOPED_TRACE(std::strerror(error));
    FakeSystem system(input);
    system.WriteErrors = {0, error};  // the first prompt, then the first full block
    const ProgramRun run = RunProgram(system);
    EXPECT_EQ(system.BrokenPipeEnds, error == EPIPE ? 1 : 0);
    EXPECT_EQ(system.SeeksAtBrokenPipeEnd, error == EPIPE ? 1 : 0) << "after the give-back";
    ASSERT_GT(system.InputOffset, 0);
    ASSERT_LT(system.InputOffset, static_cast<std::int64_t>(input.size()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, WriteMessage(error));
  }
}

// Each prompt waits for its answer, so a failed write is seen before the
// next entry is read: the run stops with its input unread.
TEST(Streams, ReadNoMoreAfterAFailedWrite) {
  FakeSystem system;
  system.TypeLineByLine(Input);
  system.Capacity = 0;
  const ProgramRun run = RunProgram(system);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, WriteMessage(ENOSPC));
  EXPECT_EQ(system.ReadCalls, 0);
}

// Entries already read but not yet acted on when output fails are left
// alone: nobody would see what they did.
TEST(Streams, StopTheDialogueOnceOutputHasFailed) {
  std::string input;
  for (int i = 0; i < 2000; ++i) input += "1\n";
  input += "30\n";
  FakeSystem system(input);
  system.Capacity = 1000;
  ListArray list{};
  const ProgramRun run = RunProgram(system, list);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, WriteMessage(ENOSPC));
  EXPECT_TRUE(SameBytes(run.output, model::Session(input).output.substr(0, 1000)));
  EXPECT_EQ(model::Difference(list, ListCount, model::Session("").list), "") << "30 not deleted";
  // The first prompt, the block that fills the device, the write that
  // finds it full, and none after that.
  EXPECT_EQ(system.WriteCalls, 3);
}

}  // namespace
