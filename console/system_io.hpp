// The few calls slotlist makes of the operating system, behind one
// interface: the only place that differs between POSIX systems and
// Windows. Each call is the system's own, failures included: -1 with errno
// set, but for the seek, whose failure no caller acts on. Tests implement
// it to play any stream state in-process.
#pragma once

#include <cstddef>
#include <cstdint>

class SystemCalls {
 public:
  // Numbered as their descriptors are, on every system.
  enum class Stream { Input = 0, Output = 1, Error = 2 };

  SystemCalls(const SystemCalls&) = delete;
  SystemCalls& operator=(const SystemCalls&) = delete;

  // Reads up to size bytes of standard input: their count, 0 at its end.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;

  // Writes up to size bytes to standard output or standard error: the
  // count taken.
  virtual std::ptrdiff_t Write(Stream stream, const char* bytes, std::size_t size) = 0;

  // Waits until a non-blocking stream can go on: 0 when it can.
  virtual int Wait(Stream stream) = 0;

  // Moves standard input's offset by offset bytes, where the input can
  // seek. Input that cannot stays where it is; nothing can be done then.
  virtual void Seek(std::int64_t offset) = 0;

  // Closes stream: 0, or -1 where the system reports that what was
  // written may be lost, as some file systems do only then.
  virtual int Close(Stream stream) = 0;

  // Whether stream is a terminal: on Windows, a console.
  virtual bool IsTerminal(Stream stream) = 0;

  // After a write to standard output failed with EPIPE (its reader has
  // gone) and the input was given back: ends the process by SIGPIPE, as
  // it ends other tools, unless the parent had that signal ignored. Where
  // it returns, the failure is reported as any other.
  virtual void EndByBrokenPipe() = 0;

 protected:
  SystemCalls() = default;
  ~SystemCalls() = default;
};

// The process's own standard streams.
class RealSystem final : public SystemCalls {
 public:
  RealSystem() = default;

  // Makes standard input deliver its bytes untranslated, so that every
  // byte, CR and Ctrl-Z among them, reaches the dialogue as it was sent.
  // Ignores SIGPIPE until EndByBrokenPipe, where its action is to end the
  // process: a write to a pipe whose reader has gone then fails, and the
  // input is given back before the end.
  static void PrepareStandardStreams();

  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::ptrdiff_t Write(Stream stream, const char* bytes, std::size_t size) override;
  int Wait(Stream stream) override;
  void Seek(std::int64_t offset) override;
  int Close(Stream stream) override;
  bool IsTerminal(Stream stream) override;
  void EndByBrokenPipe() override;
};

// How the system's terminals show the end of input typed at a prompt.
enum class TerminalRule { Posix, Windows };
#ifdef _WIN32
inline constexpr TerminalRule SystemTerminalRule = TerminalRule::Windows;
#else
inline constexpr TerminalRule SystemTerminalRule = TerminalRule::Posix;
#endif
