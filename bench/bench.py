#!/usr/bin/env python3
"""Benchmarks slotlist on a scripted session, beside a plain C version of
the same dialogue, the I/O floor and any other program that speaks it.

Builds the release preset, bench/plain.c (the dialogue with fgets and
printf) and bench/floor.c, writes a workload (half the entries in the
delete phase, half in the append phase, each phase ended by an empty
line), checks that every program writes the same bytes as slotlist on it,
and reports for slotlist, the plain C version and each --against program:

  wall time to /dev/null and through a pipe into cat, best and median of
  the rounds, one process a round, every program in turn in each round;
  instructions per entry on a tenth of the workload, less the start-up,
  and the start-up alone on an empty input (valgrind's callgrind, with an
  empty environment: the same on every run of one program file, but for a
  few instructions that move with its path and the working folder);
  the stripped size of the program; its peak resident memory on the
  whole workload (GNU time); and its heap allocations on a session of 10
  and one of 20,000 entries (valgrind's memcheck).

The floor is the least any program must do with the same bytes: read the
input to its end, then write as many bytes as the output has, each block
copied once before it is written (bench/floor.c). Through a pipe it has
the same cat reader.

Needs cmake, a C compiler (cc), strip, valgrind and GNU time (Debian
packages cmake, gcc, binutils, valgrind, time).
"""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SLOTLIST = os.path.join(ROOT, "build", "release", "slotlist")

# What --check holds slotlist to: the figures that are exact, whatever the
# machine and its load. At most these ratios to the plain C version, at
# most this stripped size, and no heap allocation at all. Wall times and
# peak memory are reported, not held: they move from run to run (see
# peak_kib).
RATIO_LIMITS = {"instructions per entry": 0.08, "start-up instructions": 1.0}
SIZE_LIMIT = 40 * 1024


class Parser(argparse.ArgumentParser):
    def error(self, message):
        sys.exit(f"bench: {message} (see --help)")


def fail(message):
    sys.exit(f"bench: {message}")


def options():
    parser = Parser(description="Times slotlist beside the I/O floor and other programs.",
                    epilog="Figures go to standard output; with --check, a limit that is "
                           "not kept makes the exit status 1.")
    parser.add_argument("--runs", type=int, default=11, metavar="N",
                        help="rounds of wall-time runs, at least 1 (default 11)")
    parser.add_argument("--entries", type=int, default=1_000_000, metavar="N",
                        help="entries in the workload, at least 1,000 (default 1,000,000); "
                             "instructions are counted on a tenth of them")
    parser.add_argument("--against", action="append", default=[], metavar="PROGRAM",
                        help="another program that speaks the same dialogue, timed beside "
                             "slotlist and the plain C version; may be given more than once")
    parser.add_argument("--check", action="store_true",
                        help="fail unless slotlist keeps its limits: no heap allocation, a "
                             "stripped size of at most 40 KiB, and, against the plain C "
                             "version, at most 0.08 times its instructions per entry and no "
                             "more start-up instructions than it")
    args = parser.parse_args()
    if args.runs < 1:
        fail(f"--runs must be at least 1, not {args.runs}")
    if args.entries < 1000:
        fail(f"--entries must be at least 1,000, not {args.entries:,}")
    for program in args.against:
        if not os.path.isfile(program) or not os.access(program, os.X_OK):
            fail(f"--against {program}: no such executable program")
    for tool in ["cmake", "cc", "strip", "valgrind", "/usr/bin/time"]:
        if not shutil.which(tool):
            fail(f"needs {tool} (Debian packages cmake, gcc, binutils, valgrind, time)")
    return args


def workload(entries):
    """A deterministic session: numbers in and out of the list, a few wide
    ones, and in the append phase numbers new to it."""
    rng = random.Random(20261220)
    values = [5, -7, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 123456789]
    half = entries // 2
    lines = [str(rng.choice(values)) for _ in range(half)] + [""]
    lines += [str(rng.choice(values + [i % 1000])) for i in range(entries - half)] + [""]
    return ("\n".join(lines) + "\n").encode()


def build(work):
    """Builds slotlist, and in work the plain C version and the floor;
    returns their paths."""
    for step in (["cmake", "--preset", "release"], ["cmake", "--build", "--preset", "release"]):
        done = subprocess.run(step, cwd=ROOT, capture_output=True, text=True)
        if done.returncode != 0:
            fail(f"{' '.join(step)} failed:\n{done.stdout}{done.stderr}")
    plain = os.path.join(work, "plain")
    subprocess.run(["cc", "-O2", "-o", plain, os.path.join(ROOT, "bench", "plain.c")], check=True)
    floor = os.path.join(work, "floor")
    subprocess.run(["cc", "-O2", "-o", floor, os.path.join(ROOT, "bench", "floor.c")], check=True)
    return plain, floor


def output_of(command, path):
    with open(path, "rb") as stdin:
        done = subprocess.run(command, stdin=stdin, capture_output=True)
    if done.returncode != 0:
        fail(f"{command[0]} exited with status {done.returncode} on the workload")
    return done.stdout


def wall(command, stdin_path, through_pipe):
    """Seconds for one run, standard input from a file, output to /dev/null
    directly or through cat."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        if through_pipe:
            producer = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE)
            consumer = subprocess.Popen(["cat"], stdin=producer.stdout, stdout=null)
            producer.stdout.close()
            producer.wait()
            consumer.wait()
        else:
            subprocess.run(command, stdin=stdin, stdout=null)
        return time.perf_counter() - start


def instructions(command, stdin_path, work):
    """The instructions a run takes. The count of the start-up grows with
    the environment, which the dynamic loader and the C library read
    whole, so the run has none."""
    out = os.path.join(work, "callgrind.out")
    valgrind = shutil.which("valgrind")
    with open(stdin_path, "rb") as stdin:
        done = subprocess.run([valgrind, "--tool=callgrind", "--callgrind-out-file=" + out]
                              + command, stdin=stdin, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, check=True, env={})
    return int(re.search(rb"Collected : (\d+)", done.stderr).group(1))


def allocations(command, stdin_path):
    with open(stdin_path, "rb") as stdin:
        done = subprocess.run(["valgrind", "--tool=memcheck"] + command, stdin=stdin,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    found = re.search(rb"total heap usage: ([\d,]+) allocs", done.stderr)
    return int(found.group(1).replace(b",", b""))


def peak_kib(command, stdin_path):
    """The least peak resident memory of eleven runs, taken by GNU time: a
    child of this process would count this process's own memory too. A
    program's peak moves by a quarter from run to run, and its least by a
    fifth from one state of the page cache to another: slotlist's least
    of eleven ran from 1,040 to 1,304 KiB on one machine, a freshly built
    copy higher, while the C version's stayed at 1,236."""
    peaks = []
    for _ in range(11):
        with open(stdin_path, "rb") as stdin:
            done = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdin=stdin,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
        peaks.append(int(done.stderr.split()[-1]))
    return min(peaks)


def stripped_size(command, work):
    stripped = os.path.join(work, "stripped")
    subprocess.run(["strip", "-o", stripped, command[0]], check=True)
    return os.path.getsize(stripped)


def main():
    args = options()
    work = tempfile.mkdtemp(prefix="slotlist-bench-")
    try:
        plain, floor = build(work)
        files = {}
        tenth = args.entries // 10
        for name, entries in [("full", args.entries), ("tenth", tenth), ("long", 20_000),
                              ("short", 10)]:
            files[name] = os.path.join(work, name + ".txt")
            with open(files[name], "wb") as f:
                f.write(workload(entries))
        files["empty"] = os.path.join(work, "empty.txt")
        open(files["empty"], "wb").close()

        programs = {"slotlist": [SLOTLIST], "plain C": [plain]}
        for program in args.against:
            name = os.path.basename(program)
            while name in programs:
                name += "'"
            programs[name] = [os.path.abspath(program)]
        expected = output_of(programs["slotlist"], files["full"])
        for name, command in programs.items():
            if name != "slotlist" and output_of(command, files["full"]) != expected:
                fail(f"{name} ({command[0]}) writes other bytes than slotlist on the workload")
        commands = dict(programs, floor=[floor, str(len(expected))])

        times = {(name, pipe): [] for name in commands for pipe in (False, True)}
        for _ in range(args.runs):
            for pipe in (False, True):
                for name, command in commands.items():
                    times[name, pipe].append(wall(command, files["full"], pipe))
        best = {key: min(value) for key, value in times.items()}
        median = {key: statistics.median(value) for key, value in times.items()}

        figures = {}
        for name, command in programs.items():
            start_up = instructions(command, files["empty"], work)
            figures[name] = {
                "start-up": start_up,
                "per entry": (instructions(command, files["tenth"], work) - start_up) / tenth,
                "size": stripped_size(command, work),
                "rss": peak_kib(command, files["full"]),
                "allocs": (allocations(command, files["short"]),
                           allocations(command, files["long"])),
            }

        print(f"workload: {args.entries:,} entries, {os.path.getsize(files['full']):,} bytes in, "
              f"{len(expected):,} bytes out; {args.runs} rounds; instructions per entry on "
              f"{tenth:,} entries\n")
        width = max(len(name) for name in commands) + 2
        print(f"{'':{width}}{'to /dev/null':>21}{'through a pipe':>21}{'instructions':>15}"
              f"{'start-up':>12}{'stripped':>11}{'peak RSS':>11}{'allocations':>14}")
        print(f"{'':{width}}{'best':>10}{'median':>11}{'best':>10}{'median':>11}{'per entry':>15}"
              f"{'instr.':>12}{'size':>11}{'':>11}{'10 / 20k':>14}")
        for name in commands:
            row = f"{name:{width}}"
            for pipe in (False, True):
                row += f"{best[name, pipe] * 1000:7.1f} ms{median[name, pipe] * 1000:8.1f} ms"
            if name in figures:
                f = figures[name]
                row += (f"{f['per entry']:15,.1f}{f['start-up']:12,}{f['size'] / 1024:7,.0f} KiB"
                        f"{f['rss']:7,} KiB{f['allocs'][0]:8,} / {f['allocs'][1]:,}")
            print(row)

        print()
        for pipe, where in ((False, "to /dev/null"), (True, "through a pipe")):
            print(f"slotlist / floor {where}: {best['slotlist', pipe] / best['floor', pipe]:.2f} x "
                  f"best, {median['slotlist', pipe] / median['floor', pipe]:.2f} x median")
        mine = figures["slotlist"]
        ratios = {}
        for name in programs:
            if name == "slotlist":
                continue
            theirs = figures[name]
            ratios[name] = {
                "instructions per entry": mine["per entry"] / theirs["per entry"],
                "start-up instructions": mine["start-up"] / theirs["start-up"],
                "stripped size": mine["size"] / theirs["size"],
                "peak RSS": mine["rss"] / theirs["rss"],
                "wall to /dev/null, best": best["slotlist", False] / best[name, False],
                "wall through a pipe, best": best["slotlist", True] / best[name, True],
            }
            print(f"slotlist / {name}: " + ", ".join(
                f"{what} {ratio:.3f} x" for what, ratio in ratios[name].items()))
        if args.check:
            check(mine, ratios["plain C"])
    finally:
        shutil.rmtree(work)


def check(mine, ratios):
    """Holds slotlist to its limits; exits with status 1 if it misses any."""
    missed = []
    if mine["allocs"] != (0, 0):
        missed.append(f"heap allocations: {mine['allocs'][0]} for 10 entries and "
                      f"{mine['allocs'][1]} for 20,000, not none")
    if mine["size"] > SIZE_LIMIT:
        missed.append(f"stripped size {mine['size']:,} bytes, more than {SIZE_LIMIT:,}")
    for what, limit in RATIO_LIMITS.items():
        if ratios[what] > limit:
            missed.append(f"{what} {ratios[what]:.3f} x, more than {limit} x")
    for line in missed:
        print(f"check failed: {line}")
    if missed:
        sys.exit(1)
    print("check: every limit kept")


if __name__ == "__main__":
    main()
