// libFuzzer target: the whole dialogue over standard streams that the
// fuzzer's bytes break. They choose the size of every read, which read or
// write to standard output fails and with which errno, whether input can
// seek and whether output is a terminal:
//
//   byte 0   bit 0: input cannot seek; bit 1: output is a terminal;
//            bits 2-3: what fails (1 a read, 2 a write, else nothing);
//            bits 4-7: the errno, from Errors
//   byte 1   which call of its kind fails, counted from 0
//   byte 2   the most bytes a write takes (0: no limit)
//   byte 3   how many read sizes follow, up to 15
//   then     each read's size in turn, round and round (0: no limit),
//            then standard input
//
// Whatever happens, the run must be the model's: the output up to the
// failure, the status and message, the list, and where it leaves input
// that can seek. Any difference aborts.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "fake_system.hpp"
#include "model.hpp"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::cerr << "slotlist_streams_fuzz: " << what << '\n';
  std::abort();
}

// Failures, and the two outcomes that are none: the call is made again.
constexpr std::array<int, 16> Errors = {EIO,   ENOSPC, EPIPE, EBADF,  ECONNRESET, EISDIR,
                                        EFBIG, EPERM,  ENXIO, EINVAL, EACCES,     EROFS,
                                        EINTR, EAGAIN, EINTR, EAGAIN};

bool IsFailure(int error) { return error != EINTR && error != EAGAIN; }

enum class Broken { Nothing, Read, Write };

// What the fuzzer's bytes ask for.
struct Plan {
  bool inputSeeks = true;
  bool outputTerminal = false;
  Broken broken = Broken::Nothing;
  int error = 0;
  std::size_t failingCall = 0;
  std::size_t mostPerWrite = SIZE_MAX;
  std::vector<std::size_t> readSizes;  // 0: no limit
  std::string_view input;
};

Plan Parse(std::string_view data) {
  const auto next = [&data]() -> std::uint8_t {
    if (data.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(data.front());
    data.remove_prefix(1);
    return byte;
  };
  Plan plan;
  const std::uint8_t flags = next();
  plan.inputSeeks = (flags & 1) == 0;
  plan.outputTerminal = (flags & 2) != 0;
  const int broken = (flags >> 2) & 3;
  plan.broken = broken == 1 ? Broken::Read : broken == 2 ? Broken::Write : Broken::Nothing;
  plan.error = Errors.at(flags >> 4);
  plan.failingCall = next();
  const std::uint8_t most = next();
  if (most != 0) plan.mostPerWrite = most;
  for (std::size_t sizes = next() % 16; sizes != 0; --sizes) plan.readSizes.push_back(next());
  plan.input = data;
  return plan;
}

// The streams as the plan has them; it keeps what the reads handed out and
// what output was offered up to the failed write.
class BrokenStreams final : public FakeSystem {
 public:
  explicit BrokenStreams(const Plan& plan) {
    std::string_view input = plan.input;
    for (std::size_t read = 0; !input.empty(); ++read) {
      const std::size_t limit =
          plan.readSizes.empty() ? 0 : plan.readSizes[read % plan.readSizes.size()];
      const std::size_t size = limit == 0 ? input.size() : std::min(limit, input.size());
      Reads.push_back({std::string(input.substr(0, size))});
      input.remove_prefix(size);
    }
    if (plan.broken == Broken::Read && plan.failingCall <= Reads.size()) {
      Reads.insert(Reads.begin() + static_cast<std::ptrdiff_t>(plan.failingCall), {"", plan.error});
    }
    if (plan.broken == Broken::Write) {
      WriteErrors.assign(plan.failingCall, 0);
      WriteErrors.push_back(plan.error);
    }
    InputSeeks = plan.inputSeeks;
    OutputTerminal = plan.outputTerminal;
    MostPerWrite = plan.mostPerWrite;
  }

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const std::ptrdiff_t count = FakeSystem::Read(buffer, size);
    if (count > 0) Delivered.append(buffer, static_cast<std::size_t>(count));
    if (count == 0) Ended = true;
    if (count < 0 && IsFailure(errno)) Failure = errno;
    return count;
  }

  std::ptrdiff_t Write(Stream stream, const char* bytes, std::size_t size) override {
    const std::ptrdiff_t count = FakeSystem::Write(stream, bytes, size);
    if (count < 0 && stream == Stream::Output && IsFailure(errno) && Failure == 0) {
      Failure = errno;
      Offered = Written + std::string(bytes, size);
    }
    return count;
  }

  std::string Delivered;  // by the reads that brought bytes
  bool Ended = false;     // a read found the end of input
  int Failure = 0;        // the errno of the read or write that failed
  std::string Offered;    // output up to the end of the write that failed
};

// The lines of input that the reads brought whole: those that end in LF,
// and the last one once a read has found the end.
std::size_t LinesBrought(const BrokenStreams& system) {
  const std::string& bytes = system.Delivered;
  const auto ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  return ends + (system.Ended && !bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

std::size_t Prompts(std::string_view output) {
  std::size_t count = 0;
  for (std::size_t at = output.find("\nKey-in "); at != std::string_view::npos;
       at = output.find("\nKey-in ", at + 1)) {
    ++count;
  }
  return count;
}

// Where the line after the first lines of input starts.
std::size_t LineStart(std::string_view input, std::size_t lines) {
  std::size_t at = 0;
  for (; lines != 0 && at < input.size(); --lines) {
    const std::size_t lf = input.find('\n', at);
    at = lf == std::string_view::npos ? input.size() : lf + 1;
  }
  return at;
}

std::string Message(const BrokenStreams& system, bool writeFailed) {
  if (system.Failure == 0) return "";
  return std::string(writeFailed ? "slotlist: cannot write to standard output: "
                                 : "slotlist: cannot read standard input: ") +
         std::strerror(system.Failure) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Plan plan = Parse({reinterpret_cast<const char*>(data), size});
  BrokenStreams system(plan);
  ListArray list{};
  const ProgramRun run = RunProgram(system, list);

  // Each entry acted on was answered by a prompt, but the one that ends
  // the run, and only entries brought whole can be acted on: the entries
  // acted on are the fewer of the two counts.
  const bool writeFailed = system.Failure != 0 && plan.broken == Broken::Write;
  const std::string& offered = writeFailed ? system.Offered : system.Written;
  const std::size_t acted = std::min(LinesBrought(system), Prompts(offered));
  const std::vector<std::string> entries = model::Entries(plan.input);
  model::Dialogue expected;
  expected.Start();
  for (std::size_t i = 0; i < acted && i < entries.size() && !expected.finished; ++i) {
    expected.Enter(entries[i]);
  }
  if (!expected.finished && plan.outputTerminal) expected.output += '\n';

  const std::string difference = model::Difference(list, ListCount, expected.list);
  if (!difference.empty()) Fail("after " + std::to_string(acted) + " entries: " + difference);
  if (writeFailed) {
    if (expected.output.compare(0, offered.size(), offered) != 0 ||
        offered.compare(0, run.output.size(), run.output) != 0) {
      Fail("the output up to the failed write is not the model's");
    }
  } else if (run.output != expected.output) {
    Fail("the output differs from the model's");
  }
  const int status = system.Failure == 0 ? 0 : 1;
  if (run.status != status || run.errors != Message(system, writeFailed)) {
    Fail("exit status " + std::to_string(run.status) + ", expected " + std::to_string(status) +
         ", with errors: " + run.errors);
  }
  const std::size_t offset =
      plan.inputSeeks ? LineStart(plan.input, acted) : system.Delivered.size();
  if (system.InputOffset != static_cast<std::int64_t>(offset)) {
    Fail("input left at " + std::to_string(system.InputOffset) + ", expected " +
         std::to_string(offset));
  }
  return 0;
}
