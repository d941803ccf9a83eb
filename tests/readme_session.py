#!/usr/bin/env python3
"""Checks the README's scripted session: the input of its printf runs
through the program, and what cat -A shows of the output must be the
block that follows the command, byte for byte.

Usage: readme_session.py README COMMAND...
"""
import re
import subprocess
import sys

SESSION = re.compile(r"```sh\nprintf '([^']*)' \| build/release/slotlist \| cat -A\n```\n\n"
                     r"```text\n(.*?)```", re.S)


def as_cat_shows(output):
    """What GNU cat -A shows of output: $ before each line end, ^X for the
    other control bytes, M- before bytes above 127."""
    shown = []
    for byte in output:
        prefix = "M-" if byte > 127 else ""
        byte &= 127
        if byte == 10 and not prefix:
            shown.append("$\n")
        elif byte < 32 or byte == 127:
            shown.append(prefix + "^" + chr(byte ^ 64))
        else:
            shown.append(prefix + chr(byte))
    return "".join(shown)


def main():
    readme, command = sys.argv[1], sys.argv[2:]
    with open(readme, encoding="utf-8") as f:
        found = SESSION.search(f.read())
    if not found:
        sys.exit(f"{readme}: no scripted session (printf ... | build/release/slotlist | cat -A)")
    given = found.group(1).replace("\\n", "\n").encode()
    done = subprocess.run(command, input=given, capture_output=True, timeout=60)
    # The block ends with the line of the fence; the output, with no line end.
    shown, wanted = as_cat_shows(done.stdout) + "\n", found.group(2)
    if (done.returncode, done.stderr) != (0, b""):
        sys.exit(f"status {done.returncode}, standard error {done.stderr!r}")
    if shown != wanted:
        at = next((i for i, (a, b) in enumerate(zip(shown, wanted)) if a != b),
                  min(len(shown), len(wanted)))
        sys.exit(f"{readme}'s scripted session differs from the program's from character {at}:\n"
                 f"  program {shown[max(0, at - 20):at + 40]!r}\n"
                 f"  README  {wanted[max(0, at - 20):at + 40]!r}")
    print(f"{readme}'s scripted session is the program's, {len(done.stdout)} bytes")


if __name__ == "__main__":
    main()
