#!/usr/bin/env python3
"""Benchmarks slotlist on a scripted session, side by side with the C
baseline (when ../shared/baseline is there) and with the I/O floor.

Usage: bench/bench.py [--runs N] [--entries N]

Builds the release preset, writes a workload (half the entries in the
delete phase, half in the append phase, each phase ended by an empty
line), then reports the median of N paired runs of wall time to
/dev/null and through a pipe, instructions on a tenth of the workload
(callgrind), peak resident memory, and heap allocations of a short and
a long session (memcheck). The floor is the least any program could do
with the same bytes: read the input once and write the expected output,
to /dev/null (cat INPUT, then cat OUTPUT) or through a pipe (cat OUTPUT
| cat). Needs valgrind and GNU time.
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
BASELINE_DIR = os.path.join(os.path.dirname(ROOT), "shared", "baseline")
PROGRAM = os.path.join(ROOT, "build", "release", "slotlist")


def workload(entries):
    """The session's bytes: our own generator, or the baseline's, when it is
    there, so that figures compare with the baseline's own."""
    generator = os.path.join(BASELINE_DIR, "make_workload.py")
    if os.path.exists(generator):
        return subprocess.run([sys.executable, generator, str(entries)], check=True,
                              capture_output=True).stdout
    rng = random.Random(entries)
    values = [5, -7, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 123456789]
    half = entries // 2
    lines = [str(rng.choice(values)) for _ in range(half)] + [""]
    lines += [str(rng.choice(values + [i % 1000])) for i in range(entries - half)] + [""]
    return ("\n".join(lines) + "\n").encode()


def build(work):
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    programs = {"slotlist": [PROGRAM]}
    source = os.path.join(BASELINE_DIR, "baseline.c")
    if os.path.exists(source):
        baseline = os.path.join(work, "baseline")
        subprocess.run(["cc", "-O2", "-o", baseline, source], check=True)
        programs["baseline"] = [baseline]
    return programs


def floor_wall(input_path, output_path, through_pipe):
    """The I/O floor: reading the input once, then writing the expected
    output, to /dev/null directly or through cat."""
    if through_pipe:
        return wall(["cat", output_path], os.devnull, True)
    return wall(["cat", input_path], os.devnull, False) + wall(["cat", output_path], os.devnull, False)


def wall(command, stdin_path, through_pipe):
    """Seconds for one run with standard input from a file and output to
    /dev/null, directly or through cat."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        if through_pipe:
            producer = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE)
            consumer = subprocess.Popen(["cat"], stdin=producer.stdout, stdout=null)
            producer.stdout.close()
            producer.wait()
            consumer.wait()
        else:
            subprocess.run(command, stdin=stdin, stdout=null, check=True)
        return time.perf_counter() - start


def peak_kib(command, stdin_path):
    """Peak resident memory, taken by GNU time: a child of this process would
    count this process's own memory too, as it was before the exec."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as null:
        done = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdin=stdin, stdout=null,
                              stderr=subprocess.PIPE, check=True)
    return int(done.stderr.split()[-1])


def instructions(command, stdin_path, work):
    out = os.path.join(work, "callgrind.out")
    with open(stdin_path, "rb") as stdin:
        done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out]
                              + command, stdin=stdin, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, check=True)
    return int(re.search(rb"Collected : (\d+)", done.stderr).group(1))


def allocations(command, stdin_path):
    with open(stdin_path, "rb") as stdin:
        done = subprocess.run(["valgrind", "--tool=memcheck"] + command, stdin=stdin,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(re.search(rb"total heap usage: ([\d,]+) allocs", done.stderr).group(1)
               .replace(b",", b""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--entries", type=int, default=1_000_000)
    options = parser.parse_args()
    if not shutil.which("valgrind") or not os.path.exists("/usr/bin/time"):
        sys.exit("bench: needs valgrind and GNU time (Debian packages valgrind and time)")

    work = tempfile.mkdtemp(prefix="slotlist-bench-")
    try:
        programs = build(work)
        files = {}
        for name, entries in [("full", options.entries), ("tenth", options.entries // 10),
                              ("long", 20_000), ("short", 10)]:
            files[name] = os.path.join(work, name + ".txt")
            with open(files[name], "wb") as f:
                f.write(workload(entries))
        def output_of(command):
            with open(files["full"], "rb") as stdin:
                return subprocess.run(command, stdin=stdin, capture_output=True, check=True).stdout
        expected = output_of(programs["slotlist"])
        if "baseline" in programs:
            if output_of(programs["baseline"]) != expected:
                sys.exit("bench: slotlist and the baseline disagree on the workload")
        output = os.path.join(work, "output.txt")
        with open(output, "wb") as f:
            f.write(expected)
        commands = dict(programs, floor=None)

        times = {(name, pipe): [] for name in commands for pipe in (False, True)}
        for _ in range(options.runs):
            for pipe in (False, True):
                for name, command in commands.items():
                    if name == "floor":
                        times[name, pipe].append(floor_wall(files["full"], output, pipe))
                    else:
                        times[name, pipe].append(wall(command, files["full"], pipe))
        median = {key: statistics.median(value) for key, value in times.items()}

        print(f"workload: {options.entries:,} entries, {os.path.getsize(files['full']):,} bytes in, "
              f"{len(expected):,} bytes out; median of {options.runs} paired runs;\n"
              f"instructions on {options.entries // 10:,} entries\n")
        header = (f"{'':10} {'wall /dev/null':>15} {'entries/s':>12} {'wall | cat':>12}"
                  f" {'instructions':>14} {'peak RSS':>10} {'allocs 10':>10} {'allocs 20k':>11}")
        print(header)
        figures = {}
        for name, command in commands.items():
            row = f"{name:10} {median[name, False] * 1000:12.1f} ms"
            row += f" {options.entries / median[name, False]:12,.0f}"
            row += f" {median[name, True] * 1000:9.1f} ms"
            if name == "floor":
                print(row)
                continue
            figures[name] = {
                "instructions": instructions(command, files["tenth"], work),
                "rss": peak_kib(command, files["full"]),
                "short": allocations(command, files["short"]),
                "long": allocations(command, files["long"]),
            }
            f = figures[name]
            row += f" {f['instructions']:14,} {f['rss']:7,} KiB {f['short']:10,} {f['long']:11,}"
            print(row)

        mine = figures["slotlist"]
        print(f"\nslotlist / floor: {median['slotlist', False] / median['floor', False]:.2f} x to "
              f"/dev/null, {median['slotlist', True] / median['floor', True]:.2f} x through a pipe")
        print(f"heap allocations: {mine['short']} for 10 entries, {mine['long']} for 20,000 "
              f"({'met' if mine['short'] == mine['long'] else 'MISSED'}: nothing allocated per entry)")
        if "baseline" not in figures:
            print("no baseline beside the project: ratios not computed")
            return
        theirs = figures["baseline"]
        checks = [
            ("instructions", mine["instructions"] / theirs["instructions"], 0.12),
            ("wall to /dev/null", median["slotlist", False] / median["baseline", False], 0.30),
            ("wall through a pipe", median["slotlist", True] / median["baseline", True], 0.50),
        ]
        for what, ratio, limit in checks:
            print(f"{what}: {ratio:.3f} x baseline (target at most {limit:.2f}: "
                  f"{'met' if ratio <= limit else 'MISSED'})")
        extra = mine["rss"] - theirs["rss"]
        print(f"peak RSS: {extra:+,} KiB against baseline (target at most +2,048 KiB: "
              f"{'met' if extra <= 2048 else 'MISSED'})")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
