// What is typed, as the console takes it (web/typing.mjs): the echo of a
// long line, a paste's lines, and text made well-formed.
import assert from "node:assert/strict";
import {test} from "node:test";

import {echo, EchoShown, pasteLines, wellFormed} from "../../web/typing.mjs";

test("an echo is cut after 2,000 characters, each whole, and says how many there were", () => {
  assert.equal(echo("30"), "30");
  assert.equal(echo("a".repeat(EchoShown)), "a".repeat(EchoShown));
  assert.equal(echo("a".repeat(EchoShown + 1)), `${"a".repeat(EchoShown)}… (2001 characters)`);
  // An emoji with a skin tone is one character of four UTF-16 units.
  const thumb = "\u{1F44D}\u{1F3FD}";
  assert.equal(
      echo(`${"a".repeat(1999)}${thumb}5`), `${"a".repeat(1999)}${thumb}… (2001 characters)`);
  assert.equal(echo(`${"a".repeat(1998)}${thumb}`), `${"a".repeat(1998)}${thumb}`);
});

test(
    "a paste sends its whole lines, what was typed before it first, and leaves the rest typed",
    () => {
      const cases = [
        [["3", 1, 1, "0\n"], {lines: ["30"], rest: ""}],
        [["", 0, 0, "30\n40\n5"], {lines: ["30", "40"], rest: "5"}],
        [["1234", 1, 3, "x\ny"], {lines: ["1x"], rest: "y4"}],
        [["", 0, 0, "30\r\n\r\n"], {lines: ["30\r", "\r"], rest: ""}],
        [["7", 1, 1, "\n"], {lines: ["7"], rest: ""}],
      ];
      for (const [[value, start, end, pasted], expected] of cases) {
        assert.deepEqual(pasteLines(value, start, end, pasted), expected, JSON.stringify(pasted));
      }
      assert.equal(pasteLines("3", 1, 1, "0"), null);
    });

test("a lone surrogate becomes U+FFFD, as in the bytes the program is given", () => {
  assert.equal(wellFormed("a\uD800b\uDC00c"), "a\uFFFDb\uFFFDc");
  assert.equal(wellFormed("\u{1F600}\uD83D"), "\u{1F600}\uFFFD");
  assert.equal(
      new TextDecoder().decode(new TextEncoder().encode("x\uDFFF")), wellFormed("x\uDFFF"));
});
