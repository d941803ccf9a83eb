#!/usr/bin/env python3
"""Runs the real slotlist executable through real pipes.

Usage: end_to_end.py [--emulated] [--only CLASS...] lf|crlf SESSIONS_DIR COMMAND...
COMMAND starts the program (an emulator or valgrind may come first;
--emulated says an emulator does). With crlf every line end the program
writes is expected as CR LF, as a Windows build writes it. --only runs
just the named test classes.
"""
import argparse
import os
import select
import signal
import subprocess
import sys
import threading
import time
import unittest

CRLF = False
EMULATED = False
SESSIONS = ""
COMMAND = []

DELETE_PROMPT = b"\nKey-in An Integer To Delete From List OR <Enter> To Exit): "
APPEND_PROMPT = b"\nKey-in An Integer To Append In The List OR <Enter> To Exit): "
READ_ERROR = b"slotlist: cannot read standard input: "
WRITE_ERROR = b"slotlist: cannot write to standard output: "
FILLED = b"10 20 30 40 50 60 70 80 90 100 \n\n"


def expected(text):
    return text.replace(b"\n", b"\r\n") if CRLF else text


def run(input_bytes, args=(), **kwargs):
    return subprocess.run(COMMAND + list(args), input=input_bytes, capture_output=True,
                          timeout=120, **kwargs)


def session(name):
    with open(os.path.join(SESSIONS, name + ".in"), "rb") as f:
        given = f.read()
    with open(os.path.join(SESSIONS, name + ".out"), "rb") as f:
        wanted = f.read()
    return given, wanted


class Sessions(unittest.TestCase):
    def test_every_session_writes_exactly_its_bytes_and_exits_0(self):
        names = sorted(n[:-3] for n in os.listdir(SESSIONS) if n.endswith(".in"))
        self.assertTrue(names)
        for name in names:
            with self.subTest(name):
                given, wanted = session(name)
                done = run(given)
                self.assertEqual(done.stdout, expected(wanted))
                self.assertEqual(done.stderr, b"")
                self.assertEqual(done.returncode, 0)

    def test_arguments_are_ignored(self):
        given, wanted = session("delete_then_append")
        done = run(given, args=["--help", "-", "30"])
        self.assertEqual((done.returncode, done.stdout), (0, expected(wanted)))

    def test_input_at_its_end_in_either_phase_exits_0(self):
        for given in [b"", b"30", b"30\n", b"30\n\n", b"30\n\n40", b"30\n\n40\n"]:
            with self.subTest(given=given):
                done = run(given)
                self.assertEqual(done.returncode, 0)
                prompt = APPEND_PROMPT if given.count(b"\n") >= 2 else DELETE_PROMPT
                self.assertTrue(done.stdout.endswith(expected(prompt)))


def posix_streams_only(test):
    """Windows' C runtime has no non-blocking mode for these streams."""
    def run_test(self):
        if CRLF:
            self.skipTest("a Windows build's standard streams are never non-blocking")
        test(self)
    return run_test


@unittest.skipIf(os.name != "posix", "needs POSIX process control")
class Limits(unittest.TestCase):
    def peak_kib(self, chunks):
        """Streams the chunks to a session through a pipe; returns its exit
        status, its output and its peak resident memory."""
        with subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE) as proc:
            output = []
            reader = threading.Thread(target=lambda: output.append(proc.stdout.read()))
            reader.start()
            for chunk in chunks:
                proc.stdin.write(chunk)
            proc.stdin.close()
            reader.join()
            _, status, usage = os.wait4(proc.pid, 0)
            proc.returncode = os.waitstatus_to_exitcode(status)
        return proc.returncode, output[0], usage.ru_maxrss

    def test_a_line_of_many_megabytes_is_one_entry_in_bounded_memory(self):
        _, wanted = session("delete_then_append")
        megabyte = b"x" * (1 << 20)
        status, output, small_kib = self.peak_kib([b"30\n\n30\n5\n\n"])
        self.assertEqual((status, output), (0, expected(wanted)))
        line = [b"30"] + [megabyte] * 256 + [b"\n\n30\n5\n\n"]
        status, output, large_kib = self.peak_kib(line)
        self.assertEqual((status, output), (0, expected(wanted)))
        if EMULATED:
            self.skipTest("under an emulator, peak memory measures the emulator")
        self.assertLess(large_kib - small_kib, 4096, "a 256 MiB line must not be held")

    @unittest.skipUnless(os.path.exists("/dev/full"), "needs /dev/full")
    def test_a_full_output_device_fails_with_status_1(self):
        with open("/dev/full", "wb") as full:
            for given in [b"", b"30\n\n5\n\n", b"1\n" * 100000]:
                with self.subTest(length=len(given)):
                    done = subprocess.run(COMMAND, input=given, stdout=full,
                                          stderr=subprocess.PIPE, timeout=120)
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(done.stderr,
                                     expected(WRITE_ERROR + b"No space left on device\n"))

    def test_closed_output_fails_with_status_1(self):
        done = subprocess.run(COMMAND, input=b"30\n\n", stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=120,
                              preexec_fn=lambda: os.close(1))
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr, expected(WRITE_ERROR + b"Bad file descriptor\n"))

    def test_a_pipe_whose_reader_has_gone(self):
        """SIGPIPE ends the run, as it ends other tools; where the signal is
        ignored, the failed write is reported."""
        if CRLF:
            self.skipTest("Windows has no SIGPIPE")
        for ignored in (False, True):
            with self.subTest(ignored=ignored):
                with subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, restore_signals=not ignored) as proc:
                    feeder = threading.Thread(target=feed, args=(proc.stdin, b"5\n" * 100000))
                    feeder.start()
                    proc.stdout.read(10)
                    proc.stdout.close()
                    errors = proc.stderr.read()
                    proc.wait(timeout=60)
                    feeder.join()
                    proc.stdin = None  # closed by the feeder, or its reader is gone
                if ignored:
                    self.assertEqual((proc.returncode, errors), (1, WRITE_ERROR + b"Broken pipe\n"))
                else:
                    self.assertEqual((proc.returncode, errors), (-signal.SIGPIPE, b""))

    def test_input_that_cannot_be_read_fails_with_status_1(self):
        """The first printout and prompt still arrive, then one line on
        standard error. Windows' C runtime gives its own reasons."""
        directory = os.open(os.path.dirname(os.path.abspath(__file__)), os.O_RDONLY)
        cases = [("closed", subprocess.DEVNULL, lambda: os.close(0), b"Bad file descriptor"),
                 ("a directory", directory, None, b"Is a directory")]
        try:
            for name, stdin, prepare, reason in cases:
                with self.subTest(name):
                    done = subprocess.run(COMMAND, stdin=stdin, capture_output=True,
                                          timeout=120, preexec_fn=prepare)
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(done.stdout, expected(FILLED + DELETE_PROMPT))
                    if CRLF:
                        self.assertRegex(done.stderr, b"^" + READ_ERROR + b"[^\n]+\r\n$")
                    else:
                        self.assertEqual(done.stderr, READ_ERROR + reason + b"\n")
        finally:
            os.close(directory)


@unittest.skipIf(os.name != "posix", "needs POSIX pipes and signals")
class StreamStates(unittest.TestCase):
    """Standard streams as some parents leave them: non-blocking, or the
    process stopped and continued."""

    @posix_streams_only
    def test_non_blocking_input_fed_with_pauses(self):
        given, wanted = session("delete_then_append")
        read_end, write_end = os.pipe()
        os.set_blocking(read_end, False)
        with subprocess.Popen(COMMAND, stdin=read_end, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE) as proc:
            os.close(read_end)
            for line in given.splitlines(keepends=True):
                time.sleep(0.2)
                os.write(write_end, line)
            os.close(write_end)
            output, errors = proc.communicate(timeout=60)
        self.assertEqual((proc.returncode, output, errors), (0, expected(wanted), b""))

    @posix_streams_only
    def test_non_blocking_output_read_slowly(self):
        entries = 200000
        not_found = b"..... The Number 5 Could Not Be Found In The List .....\n"
        wanted = (FILLED + DELETE_PROMPT + (not_found + FILLED + DELETE_PROMPT) * entries
                  + FILLED + APPEND_PROMPT)
        read_end, write_end = os.pipe()
        os.set_blocking(write_end, False)
        with subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=write_end,
                              stderr=subprocess.PIPE) as proc:
            os.close(write_end)
            errors = []
            feeder = threading.Thread(target=lambda: errors.append(
                proc.communicate(b"5\n" * entries + b"\n\n")[1]))
            feeder.start()
            chunks = []
            while True:
                chunk = os.read(read_end, 1 << 16)
                if not chunk:
                    break
                chunks.append(chunk)
                time.sleep(0.0005)
            os.close(read_end)
            feeder.join()
        output = b"".join(chunks)
        self.assertGreater(len(output), 20 << 20)
        self.assertEqual(proc.returncode, 0)
        self.assertEqual(errors, [b""])
        self.assertTrue(output == wanted, "%d bytes, %d expected" % (len(output), len(wanted)))

    def test_stopped_and_continued_while_waiting_for_an_entry(self):
        given, wanted = session("delete_then_append")
        with subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE) as proc:
            shown = read_until(self, proc, expected(DELETE_PROMPT))
            for line in given.splitlines(keepends=True):
                proc.send_signal(signal.SIGSTOP)
                time.sleep(0.1)
                proc.send_signal(signal.SIGCONT)
                proc.stdin.write(line)
                proc.stdin.flush()
            proc.stdin.close()
            shown += proc.stdout.read()
            self.assertEqual(proc.wait(timeout=60), 0)
        self.assertEqual(shown, expected(wanted))


def feed(stream, data):
    """Writes data to a program that may stop reading it, then closes."""
    try:
        stream.write(data)
        stream.close()
    except BrokenPipeError:
        pass


def read_until(test, proc, wanted, seconds=60):
    """What the program writes up to the end of wanted, read as it comes."""
    seen = b""
    deadline = time.monotonic() + seconds
    while not seen.endswith(wanted):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([proc.stdout], [], [], max(left, 0))
        test.assertTrue(ready, "no prompt after %r" % seen[-200:])
        chunk = os.read(proc.stdout.fileno(), 65536)
        test.assertTrue(chunk, "output ended after %r" % seen[-200:])
        seen += chunk
    return seen


@unittest.skipIf(os.name != "posix", "needs select() on pipes")
class Conversation(unittest.TestCase):
    """Answers each prompt only after it has arrived, as a person would."""

    def test_every_prompt_arrives_before_its_answer_is_sent(self):
        with subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE) as proc:
            shown = read_until(self, proc, expected(DELETE_PROMPT))
            for entry, prompt in [(b"30", DELETE_PROMPT), (b"abc", DELETE_PROMPT),
                                  (b"", APPEND_PROMPT), (b"30", APPEND_PROMPT),
                                  (b"7", APPEND_PROMPT)]:
                proc.stdin.write(entry + b"\n")
                proc.stdin.flush()
                shown += read_until(self, proc, expected(prompt))
            proc.stdin.write(b"\n")
            proc.stdin.close()
            shown += proc.stdout.read()
            self.assertEqual(proc.wait(timeout=60), 0)
        full = b"\n..... The List Is Full .....\n"
        tail = b"10 20 100 40 50 60 70 80 90 30 \n\n"
        self.assertTrue(shown.endswith(expected(full + tail + APPEND_PROMPT)))
        self.assertIn(expected(b"..... The Number 0 Could Not Be Found In The List .....\n"), shown)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--emulated", action="store_true")
    parser.add_argument("--only", nargs="+", default=[])
    parser.add_argument("line_ends", choices=["lf", "crlf"])
    parser.add_argument("sessions")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    CRLF = options.line_ends == "crlf"
    EMULATED = options.emulated
    SESSIONS, COMMAND = options.sessions, options.command
    unittest.main(argv=[sys.argv[0]] + options.only, verbosity=2)
