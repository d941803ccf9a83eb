#!/usr/bin/env python3
"""Runs the real slotlist executable through real pipes.

Usage: end_to_end.py [--emulated] [--wasi] [--large-files] [--only CLASS...] lf|crlf SESSIONS_DIR
                     COMMAND...
COMMAND starts the program (an emulator or valgrind may come first;
--emulated says an emulator does, and --wasi that it is Node.js running
a WASI build). With crlf every line end the program writes is expected as
CR LF, as a Windows build writes it. --large-files runs the case of a
file larger than 2 GiB too. --only runs just the named test classes.
"""
import argparse
import contextlib
import fcntl
import os
import platform
import resource
import select
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
import unittest

CRLF = False
EMULATED = False
WASI = False
# Node.js opens /dev/null on each standard stream that is closed, before
# any program runs, so a WASI program never finds one closed.
NO_CLOSED_STREAMS = "Node.js gives a WASI program /dev/null for a closed stream"
LARGE_FILES = False
SESSIONS = ""
COMMAND = []

DELETE_PROMPT = b"\nKey-in An Integer To Delete From List OR <Enter> To Exit): "
APPEND_PROMPT = b"\nKey-in An Integer To Append In The List OR <Enter> To Exit): "
READ_ERROR = b"slotlist: cannot read standard input: "
WRITE_ERROR = b"slotlist: cannot write to standard output: "
FILLED = b"10 20 30 40 50 60 70 80 90 100 \n\n"

# Seconds within which a prompt must come: long enough for an emulator to
# start on a busy machine, but a run that can no longer pass gives up
# sooner (read_until), and the first failure ends the whole run.
WAIT = 20


def assert_same_bytes(test, actual, wanted):
    """Fails unless actual is wanted, byte for byte, and says how in a few
    lines however long they are: both sizes, the first offset at which
    they differ, and a few bytes of each from there."""
    if actual == wanted:
        return
    same, other = 0, min(len(actual), len(wanted)) + 1  # the common prefix's length, bounds
    while other - same > 1:
        middle = (same + other) // 2
        if actual[:middle] == wanted[:middle]:
            same = middle
        else:
            other = middle
    start = max(0, same - 20)
    test.fail("%d bytes, %d expected; they differ from byte %d:\n  got      %r\n  expected %r"
              % (len(actual), len(wanted), same, actual[start:same + 40],
                 wanted[start:same + 40]))


def assert_ran(test, status, output, errors, wanted_status, wanted_output, wanted_errors=b""):
    """Fails unless a run wrote wanted_output (see assert_same_bytes) and
    wanted_errors, and ended with wanted_status. What it said on standard
    error comes first: it tells why the rest differs."""
    test.assertEqual(errors, wanted_errors)
    test.assertEqual(status, wanted_status)
    assert_same_bytes(test, output, wanted_output)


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
                assert_ran(self, done.returncode, done.stdout, done.stderr, 0, expected(wanted))

    def test_arguments_are_ignored(self):
        given, wanted = session("delete_then_append")
        done = run(given, args=["--help", "-", "30"])
        assert_ran(self, done.returncode, done.stdout, done.stderr, 0, expected(wanted))

    def test_input_at_its_end_in_either_phase_exits_0(self):
        for given in [b"", b"30", b"30\n", b"30\n\n", b"30\n\n40", b"30\n\n40\n"]:
            with self.subTest(given=given):
                done = run(given)
                self.assertEqual(done.returncode, 0)
                prompt = APPEND_PROMPT if given.count(b"\n") >= 2 else DELETE_PROMPT
                self.assertTrue(done.stdout.endswith(expected(prompt)))


class Runner(unittest.TestCase):
    def test_a_program_that_is_missing_or_none_is_said_in_one_line(self):
        """wasi-run.mjs, which runs a WASI build, says so and exits with
        status 2."""
        if not WASI:
            self.skipTest("only a WASI build runs under wasi-run.mjs")
        for program in [os.path.join(SESSIONS, "no such program.wasm"),
                        os.path.join(SESSIONS, "delete_then_append.in")]:
            with self.subTest(program=os.path.basename(program)):
                done = subprocess.run(COMMAND[:-1] + [program], capture_output=True, timeout=120)
                self.assertEqual(done.returncode, 2)
                self.assertRegex(done.stderr, rb"^wasi-run\.mjs: cannot run [^\n]+: [^\n]+\n$")


class SharedInput(unittest.TestCase):
    """Standard input a file that the next reader goes on reading, as in
    (slotlist; cat) < file: slotlist leaves it just past the last line it
    took, whatever the run wrote."""

    def run_on_file(self, given, stdout=subprocess.PIPE, **options):
        """Runs the program on a file holding given; its run, and what the
        next reader of the file finds."""
        descriptor, path = tempfile.mkstemp()
        try:
            os.write(descriptor, given)
            os.lseek(descriptor, 0, os.SEEK_SET)
            done = subprocess.run(COMMAND, stdin=descriptor, stdout=stdout,
                                  stderr=subprocess.PIPE, timeout=120, **options)
            return done, os.read(descriptor, len(given) + 1)
        finally:
            os.close(descriptor)
            os.remove(path)

    def test_the_next_reader_finds_what_the_dialogue_did_not_take(self):
        long_line = b"1" * 100000  # longer than a read, and all of it taken
        for given, rest in [(b"30\n\n\nafter the session\n", b"after the session\n"),
                            (b"30\n\n" + long_line + b"\n\nafter\n", b"after\n"),
                            (b"30\n\n5\n", b"")]:
            with self.subTest(given=given[:20], rest=rest):
                done, found = self.run_on_file(given)
                assert_same_bytes(self, found, rest)
                through_a_pipe = run(given)
                assert_ran(self, done.returncode, done.stdout, done.stderr, 0,
                           through_a_pipe.stdout)

    @unittest.skipUnless(os.path.exists("/dev/full"), "needs /dev/full")
    def test_a_failed_write_leaves_the_input_it_did_not_take(self):
        """The first prompt cannot be written, so no entry is read."""
        given = b"30\n\n\nafter the session\n"
        with open("/dev/full", "wb") as full:
            done, found = self.run_on_file(given, stdout=full)
        self.assertEqual((done.returncode, found), (1, given))


    def test_a_pipe_whose_reader_has_gone_leaves_the_input_it_did_not_take(self):
        """As in { slotlist | head -c1; cat; } < file: the write that finds
        the reader gone stops the run before its next entry, and the next
        reader of the file finds every line after the last one taken, not
        what the last read brought. The run still ends by SIGPIPE, where
        the parent left it its default action."""
        if CRLF:
            self.skipTest("Windows has no SIGPIPE")
        given = b"5\n" * 100000 + b"\n\nafter\n"
        for ignored in (False, True):
            with self.subTest(ignored=ignored):
                descriptor, path = tempfile.mkstemp()
                try:
                    os.write(descriptor, given)
                    os.lseek(descriptor, 0, os.SEEK_SET)
                    with subprocess.Popen(COMMAND, stdin=descriptor, stdout=subprocess.PIPE,
                                          stderr=subprocess.PIPE,
                                          restore_signals=not ignored) as proc:
                        proc.stdout.read(1)
                        proc.stdout.close()
                        errors = proc.stderr.read()
                        proc.wait(timeout=60)
                    taken = os.lseek(descriptor, 0, os.SEEK_CUR)
                finally:
                    os.close(descriptor)
                    os.remove(path)
                if ignored or WASI:
                    self.assertEqual((proc.returncode, errors), (1, WRITE_ERROR + b"Broken pipe\n"))
                else:
                    self.assertEqual((proc.returncode, errors), (-signal.SIGPIPE, b""))
                # The first read brings 64 KiB, of which the run takes whole
                # lines only, as many as the pipe holds the output of.
                self.assertTrue(0 < taken < (1 << 16) and given[taken - 1:taken] == b"\n",
                                f"the next reader starts at byte {taken}")

    def test_a_line_that_a_failed_write_cut_off_is_left_whole(self):
        """The output is a file that may not grow past 2 KiB, as under
        ulimit -f 2: the write-out before the read that would bring the rest
        of a line fails, and the next reader finds all of that line, however
        much of it earlier reads brought. A read of a file brings 64 KiB."""
        if CRLF:
            self.skipTest("under Wine the limit would hold Wine's own server too, which it ends")
        entries = b"1\n" * 50
        # The line 30 starts one byte before the second read.
        up_to_a_read = b"7" + b"x" * ((1 << 16) - len(entries) - 3) + b"\n"
        long_line = b"7" * 100000 + b"\n"
        for before, rest in [(up_to_a_read, b"30\n\nafter\n"),
                             (b"", long_line + b"30\n\nafter\n")]:
            given = entries + before + rest
            with self.subTest(line=rest[:10]), tempfile.TemporaryFile() as output:
                done, found = self.run_on_file(given, stdout=output, preexec_fn=limit_file_size)
                assert_same_bytes(self, found, rest)
                self.assertEqual((done.returncode, done.stderr),
                                 (1, WRITE_ERROR + b"File too large\n"))


def limit_file_size():
    """In the child: files may not grow past 2 KiB, and a write that would
    make one grow fails rather than end the process with SIGXFSZ."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (2048, 2048))


class LargeFile(unittest.TestCase):
    """A file whose session starts past 2 GiB, beyond what a 32-bit offset
    counts: a first line of that many NUL bytes, in a sparse file in
    memory, whose holes read fastest."""

    def test_the_next_reader_finds_the_rest_past_2_gib(self):
        if not LARGE_FILES:
            self.skipTest("reads 2 GiB: the 32-bit builds run it, as the test large_file")
        entries, rest = b"\n30\n\n\n", b"after the session\n"
        first_line = 1 << 31
        descriptor = os.memfd_create("large_file")
        try:
            os.pwrite(descriptor, entries + rest, first_line)
            done = subprocess.run(COMMAND, stdin=descriptor, capture_output=True, timeout=600)
            found = os.read(descriptor, len(rest) + 1)
            offset = os.lseek(descriptor, 0, os.SEEK_CUR)
        finally:
            os.close(descriptor)
        short = run(b"\0" * 9 + entries)  # the same entries, with the first line cut to 9 bytes
        assert_ran(self, done.returncode, done.stdout, done.stderr, 0, short.stdout)
        self.assertEqual((found, offset), (rest, first_line + len(entries) + len(rest)))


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
        assert_ran(self, status, output, b"", 0, expected(wanted))
        line = [b"30"] + [megabyte] * 256 + [b"\n\n30\n5\n\n"]
        status, output, large_kib = self.peak_kib(line)
        assert_ran(self, status, output, b"", 0, expected(wanted))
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
        if WASI:
            self.skipTest(NO_CLOSED_STREAMS)
        done = subprocess.run(COMMAND, input=b"30\n\n", stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=120,
                              preexec_fn=lambda: os.close(1))
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr, expected(WRITE_ERROR + b"Bad file descriptor\n"))

    def test_a_pipe_whose_reader_has_gone(self):
        """SIGPIPE ends the run, as it ends other tools; where the signal is
        ignored, and under WASI, which has no signals, the failed write is
        reported."""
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
                if ignored or WASI:
                    self.assertEqual((proc.returncode, errors), (1, WRITE_ERROR + b"Broken pipe\n"))
                else:
                    self.assertEqual((proc.returncode, errors), (-signal.SIGPIPE, b""))

    def test_input_that_cannot_be_read_fails_with_status_1(self):
        """The first printout and prompt still arrive, then one line on
        standard error. Windows' C runtime gives its own reasons, and
        Node.js's WASI its own for a directory."""
        directory = os.open(os.path.dirname(os.path.abspath(__file__)), os.O_RDONLY)
        not_a_file = b"Bad file descriptor" if WASI else b"Is a directory"
        cases = [("closed", subprocess.DEVNULL, lambda: os.close(0), b"Bad file descriptor"),
                 ("a directory", directory, None, not_a_file)]
        try:
            for name, stdin, prepare, reason in cases:
                with self.subTest(name):
                    if WASI and name == "closed":
                        self.skipTest(NO_CLOSED_STREAMS)
                    done = subprocess.run(COMMAND, stdin=stdin, capture_output=True,
                                          timeout=120, preexec_fn=prepare)
                    self.assertEqual(done.returncode, 1)
                    assert_same_bytes(self, done.stdout, expected(FILLED + DELETE_PROMPT))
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
    def test_non_blocking_input_answered_entry_by_entry_while_idle(self):
        """Each entry is answered before the next is sent, and waiting for
        the next one, with pauses between, makes a read or two an entry."""
        given, wanted = session("delete_then_append")
        lines = given.splitlines(keepends=True)
        pause = 0.3
        read_end, write_end = os.pipe()
        os.set_blocking(read_end, False)
        with subprocess.Popen(COMMAND, stdin=read_end, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE) as proc, killed_on_failure(proc):
            os.close(read_end)
            shown = read_until(self, proc, expected(DELETE_PROMPT))
            reads_before, _ = self.system_calls(proc)
            prompt = DELETE_PROMPT
            for line in lines[:-1]:  # the last one ends the run
                time.sleep(pause)
                os.write(write_end, line)
                if line == b"\n":
                    prompt = APPEND_PROMPT
                shown += read_until(self, proc, expected(prompt))
            time.sleep(pause)
            reads, _ = self.system_calls(proc)
            os.write(write_end, lines[-1])
            os.close(write_end)
            shown += proc.stdout.read()
            errors = proc.stderr.read()
        assert_ran(self, proc.wait(), shown, errors, 0, expected(wanted))
        self.assertLessEqual(reads - reads_before, 2 * len(lines), "waiting must not spin")

    @posix_streams_only
    def test_waiting_for_a_slow_reader_makes_no_calls(self):
        """The output fills a non-blocking pipe whose reader sleeps; the
        program waits without spinning, standard error a pipe beside it."""
        entries = 5000
        read_end, write_end = os.pipe()
        os.set_blocking(write_end, False)
        with subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=write_end,
                              stderr=subprocess.PIPE) as proc, killed_on_failure(proc):
            os.close(write_end)
            proc.stdin.write(b"5\n" * entries + b"\n\n")
            proc.stdin.close()
            wait_until_full(self, read_end)
            _, writes_before = self.system_calls(proc)
            time.sleep(1.5)
            _, writes = self.system_calls(proc)
            output = read_to_end(self, read_end)
            errors = proc.stderr.read()
        self.assertGreater(len(output), 4 << 16, "more than a pipe holds")
        self.assertEqual((proc.wait(), errors), (0, b""))
        self.assertEqual(output.count(expected(b"..... The Number 5 ")), entries)
        self.assertLessEqual(writes - writes_before, 1, "waiting must not spin")

    def system_calls(self, proc):
        """The reads and writes the program has made so far, as Linux
        counts them."""
        try:
            with open("/proc/%d/io" % proc.pid) as io:
                counts = dict(line.split(": ") for line in io.read().splitlines())
        except FileNotFoundError:
            self.skipTest("needs Linux's count of a process's system calls")
        return int(counts["syscr"]), int(counts["syscw"])

    @posix_streams_only
    def test_non_blocking_output_read_slowly(self):
        entries = 200000
        not_found = b"..... The Number 5 Could Not Be Found In The List .....\n"
        wanted = (FILLED + DELETE_PROMPT + (not_found + FILLED + DELETE_PROMPT) * entries
                  + FILLED + APPEND_PROMPT)
        read_end, write_end = os.pipe()
        os.set_blocking(write_end, False)
        with subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=write_end,
                              stderr=subprocess.PIPE) as proc, killed_on_failure(proc):
            os.close(write_end)
            errors = []
            feeder = threading.Thread(target=lambda: errors.append(
                proc.communicate(b"5\n" * entries + b"\n\n")[1]))
            feeder.start()
            output = read_to_end(self, read_end, pause=0.0005)
            feeder.join()
        self.assertGreater(len(output), 20 << 20)
        self.assertEqual(proc.returncode, 0)
        self.assertEqual(errors, [b""])
        assert_same_bytes(self, output, wanted)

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
        assert_same_bytes(self, shown, expected(wanted))


def wait_until_full(test, read_end):
    """Waits until the program has filled the pipe that read_end reads: it
    holds more than a 16 KiB block less than its size, and no more comes.
    An emulator may take seconds to start on a busy machine."""
    size = fcntl.fcntl(read_end, fcntl.F_GETPIPE_SZ) if hasattr(fcntl, "F_GETPIPE_SZ") else 1 << 16
    deadline = time.monotonic() + WAIT
    held = -1
    while True:
        time.sleep(0.2)
        now = struct.unpack("i", fcntl.ioctl(read_end, termios.FIONREAD, b"\0" * 4))[0]
        if now == held and now > size - (16 << 10):
            return
        test.assertLess(time.monotonic(), deadline, "the pipe never filled")
        held = now


def read_to_end(test, descriptor, pause=0.0):
    """Reads the descriptor to its end, pausing after each read, and closes
    it; fails when nothing comes for ten seconds."""
    chunks = []
    while True:
        ready, _, _ = select.select([descriptor], [], [], 10)
        test.assertTrue(ready, "the program stopped writing")
        chunk = os.read(descriptor, 1 << 16)
        if not chunk:
            break
        chunks.append(chunk)
        time.sleep(pause)
    os.close(descriptor)
    return b"".join(chunks)


@contextlib.contextmanager
def killed_on_failure(proc):
    """Kills the program when the test fails while it runs, so that waiting
    for its end cannot hang."""
    try:
        yield
    except BaseException:
        proc.kill()
        raise


def feed(stream, data):
    """Writes data to a program that may stop reading it, then closes."""
    for step in (lambda: stream.write(data), stream.close):
        try:
            step()
        except BrokenPipeError:
            pass  # close still closes, though what it flushes is lost


def read_until(test, proc, wanted, stream=None):
    """What the program writes up to the end of wanted, read as it comes
    from its standard output or the descriptor stream. It gives up once the
    program waits for input while wanted has not come, as the test sends
    input only after it: a prompt lost before its read ends the test at
    once, not after WAIT seconds."""
    stream = proc.stdout.fileno() if stream is None else stream
    seen = b""
    deadline = time.monotonic() + WAIT
    waiting_since = None
    while not seen.endswith(wanted):
        left = deadline - time.monotonic()
        test.assertGreater(left, 0, "no prompt after %r" % seen[-200:])
        ready, _, _ = select.select([stream], [], [], min(left, 0.1))
        if not ready:
            # A write before the read is seen before the read is: still
            # nothing after half a second of waiting means nothing was written.
            if not waits_for_input(proc.pid):
                waiting_since = None
            elif waiting_since is None:
                waiting_since = time.monotonic()
            elif time.monotonic() - waiting_since > 0.5:
                test.fail("the program waits for input, with no prompt after %r" % seen[-200:])
            continue
        chunk = os.read(stream, 65536)
        test.assertTrue(chunk, "output ended after %r" % seen[-200:])
        seen += chunk
    return seen


def read_or_none(descriptor):
    """What a read of a non-blocking descriptor gives; None where it would wait."""
    try:
        return os.read(descriptor, 65536)
    except BlockingIOError:
        return None


# How Linux numbers read(), where this test knows it: /proc/PID/syscall
# shows it for a process blocked reading.
READ_CALL = {"x86_64": 0, "aarch64": 63, "riscv64": 63, "i686": 3, "armv7l": 3}.get(
    platform.machine())


def waits_for_input(pid):
    """Whether the process (an emulator's too) is blocked reading its
    standard input, as Linux shows it; False where that cannot be told."""
    try:
        with open("/proc/%d/syscall" % pid) as f:
            call = f.read().split()
    except OSError:
        return False
    return READ_CALL is not None and call[:2] == [str(READ_CALL), "0x0"]


@unittest.skipIf(os.name != "posix", "needs POSIX pseudo-terminals")
class Terminal(unittest.TestCase):
    """Ctrl-D at a prompt ends the input at a terminal, which echoes nothing
    for it: slotlist ends the prompt's line, so that the shell's prompt
    starts on a line of its own. The pseudo-terminal here neither echoes
    what is typed nor adds CRs, so the bytes read are the program's own.
    Both its ends stay open until the program has ended, as a terminal's
    window does: Node.js aborts when the terminal it set up has hung up
    before it ends, and Linux may drop what a closing terminal still holds
    for its reader."""

    def at_terminal(self, lines, input_terminal, output_terminal):
        """Types each line once the program waits for it, then ends the
        input (Ctrl-D at a terminal); returns the exit status, what the
        program showed, standard error. Each stream the program has is the
        terminal or a pipe."""
        controller, terminal = os.openpty()
        settings = termios.tcgetattr(terminal)
        settings[1] &= ~termios.OPOST
        settings[3] &= ~termios.ECHO
        termios.tcsetattr(terminal, termios.TCSANOW, settings)
        shown = b""
        with subprocess.Popen(COMMAND, stdin=terminal if input_terminal else subprocess.PIPE,
                              stdout=terminal if output_terminal else subprocess.PIPE,
                              stderr=subprocess.PIPE) as proc, killed_on_failure(proc):
            output = controller if output_terminal else proc.stdout.fileno()
            for line in lines + [None]:
                shown += read_until(self, proc, b"): ", stream=output)
                if input_terminal:
                    os.write(controller, b"\x04" if line is None else line)
                elif line is None:
                    proc.stdin.close()
                else:
                    proc.stdin.write(line)
                    proc.stdin.flush()
            if not output_terminal:
                shown += proc.stdout.read()
            errors = proc.stderr.read()
            proc.wait(timeout=60)
            if output_terminal:
                # All the program wrote is in the terminal by now; a read
                # that would wait has found all of it.
                os.set_blocking(controller, False)
                while chunk := read_or_none(controller):
                    shown += chunk
            os.close(terminal)
            os.close(controller)
        return proc.returncode, shown, errors

    @posix_streams_only
    def test_ctrl_d_ends_the_prompts_line(self):
        """As long as the output goes to the terminal, whatever the input."""
        for name, lines in [("no_input", []), ("input_ends_in_append_phase",
                                                [b"90\n", b"\n", b"-7\n"])]:
            given, wanted = session(name)
            self.assertEqual(b"".join(lines), given)
            for input_terminal, output_terminal, added in [(True, True, b"\n"),
                                                           (False, True, b"\n"),
                                                           (True, False, b"")]:
                with self.subTest(name, input_terminal=input_terminal,
                                  output_terminal=output_terminal):
                    assert_ran(self, *self.at_terminal(lines, input_terminal, output_terminal),
                               0, wanted + added)
            done = run(given)
            assert_same_bytes(self, done.stdout, wanted)  # through a pipe, nothing is added


@unittest.skipIf(os.name != "posix", "needs POSIX sockets as standard input")
class ConnectionReset(unittest.TestCase):
    @posix_streams_only
    def test_a_line_cut_off_by_a_failed_read_is_not_acted_on(self):
        """Standard input a TCP connection that sends 10 and is then reset:
        10 may be the start of 100, so nothing is deleted."""
        with socket.create_server(("127.0.0.1", 0)) as server:
            connection = socket.create_connection(server.getsockname())
            peer, _ = server.accept()
        with subprocess.Popen(COMMAND, stdin=connection, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE) as proc, killed_on_failure(proc):
            connection.close()
            shown = read_until(self, proc, DELETE_PROMPT)
            peer.sendall(b"10")
            time.sleep(0.3)
            peer.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            peer.close()  # at once, with a reset
            shown += proc.stdout.read()
            errors = proc.stderr.read()
            self.assertEqual(proc.wait(timeout=60), 1)
        assert_same_bytes(self, shown, FILLED + DELETE_PROMPT)
        self.assertEqual(errors, READ_ERROR + b"Connection reset by peer\n")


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
    parser = argparse.ArgumentParser(
        description="Runs the real slotlist executable through real pipes, files, terminals "
        "and sockets.")
    parser.add_argument("--emulated", action="store_true",
                        help="an emulator (qemu or Wine) starts the program: waits are longer")
    parser.add_argument("--wasi", action="store_true",
                        help="the program is a WASI build that Node.js runs")
    parser.add_argument("--large-files", action="store_true",
                        help="also run the case of a session that starts past 2 GiB in a file")
    parser.add_argument("--only", nargs="+", default=[], metavar="TEST",
                        help="run only these test classes or tests, such as SharedInput or "
                        "Limits.test_a_full_output_device_fails_with_status_1; end the list with --")
    parser.add_argument("line_ends", choices=["lf", "crlf"],
                        help="the line end the program writes: lf, or crlf for a Windows build")
    parser.add_argument("sessions", help="the folder of golden sessions, tests/sessions")
    parser.add_argument("command", nargs=argparse.REMAINDER,
                        help="the program, after whatever starts it (an emulator, valgrind)")
    options = parser.parse_args()
    CRLF = options.line_ends == "crlf"
    EMULATED = options.emulated
    WASI = options.wasi
    LARGE_FILES = options.large_files
    SESSIONS, COMMAND = options.sessions, options.command
    if EMULATED:
        WAIT = 60
    # A run that has failed stops there: each later case could only wait
    # for what the first one already missed.
    unittest.main(argv=[sys.argv[0]] + options.only, verbosity=2, failfast=True)
