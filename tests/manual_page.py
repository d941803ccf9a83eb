#!/usr/bin/env python3
"""Checks the manual page: groff reads it without a warning, and every
message it quotes is, word for word, one the program writes; every message
the program writes is quoted. Its plain-text copy beside it, which the
Windows archive ships, says the same words.

Usage: manual_page.py PAGE COMMAND...
"""
import os
import re
import subprocess
import sys
import unittest

PAGE = ""
COMMAND = []
MESSAGE = re.compile(r"\.\.\.\.\. .*? \.\.\.\.\.|Key-in [^)]*\): ?|slotlist: cannot [a-z ]+: ")


def words(text):
    return " ".join(text.split())


def run(**kwargs):
    return subprocess.run(COMMAND, capture_output=True, timeout=60, **kwargs)


def program_messages():
    """Every message and prompt, from sessions that draw each one."""
    deletes = "".join(f"{n}\n" for n in range(10, 101, 10))
    texts = [run(input=f"77\n{deletes}\n5\n5\n\n".encode()).stdout,
             run(input=b"\n5\n\n").stdout,
             run(stdin=subprocess.DEVNULL, preexec_fn=lambda: os.close(0)).stderr]
    with open("/dev/full", "wb") as full:
        texts.append(subprocess.run(COMMAND, input=b"\n\n", stdout=full,
                                    stderr=subprocess.PIPE, timeout=60).stderr)
    return {words(m) for text in texts for m in MESSAGE.findall(text.decode())}


class ManualPage(unittest.TestCase):
    def test_groff_reads_it_without_a_warning(self):
        done = subprocess.run(["groff", "-man", "-ww", "-z", PAGE], capture_output=True)
        self.assertEqual((done.returncode, done.stderr), (0, b""))

    def test_it_quotes_the_programs_own_messages(self):
        rendered = subprocess.run(["groff", "-man", "-Tascii", "-P-cbou", PAGE], check=True,
                                  capture_output=True, text=True).stdout
        quoted = {words(m) for m in MESSAGE.findall(words(rendered))}
        messages = program_messages()
        self.assertEqual(len(messages), 8, messages)
        self.assertEqual(quoted, messages)

    def test_its_plain_text_copy_says_the_same(self):
        copy = os.path.splitext(PAGE)[0] + ".txt"
        rendered = subprocess.run(RENDER + [PAGE], check=True, capture_output=True,
                                  text=True).stdout
        with open(copy, encoding="utf-8") as text:
            kept = text.read()
        if words(kept) != words(rendered):
            self.fail(f"{copy} is not the page as it reads now; make it again with "
                      f"{' '.join(RENDER)} {PAGE} > {copy}\n{first_difference(kept, rendered)}")


def first_difference(kept, rendered, context=2):
    """The first lines where kept and rendered differ in their words, with
    a few lines of each from there."""
    old = [line for line in (words(line) for line in kept.splitlines()) if line]
    new = [line for line in (words(line) for line in rendered.splitlines()) if line]
    at = next((i for i, (a, b) in enumerate(zip(old, new)) if a != b), min(len(old), len(new)))
    shown = lambda lines: "\n".join(f"    {line}" for line in lines[at:at + context + 1])
    return (f"the first of their lines that differ, {at + 1}:\n  kept:\n{shown(old)}\n"
            f"  now:\n{shown(new)}")


# How the plain-text copy is made: UTF-8, without overstrikes, lines of 72.
RENDER = ["groff", "-man", "-Tutf8", "-P-cbou", "-rHY=0", "-rLL=72n"]

if __name__ == "__main__":
    PAGE, COMMAND = sys.argv[1], sys.argv[2:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
