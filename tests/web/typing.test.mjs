// What is typed, as the console takes it (web/typing.mjs): the echo of a
// long line, a paste's lines, text made well-formed, the line each entry
// was read from, and which keys end the input or type.
import assert from "node:assert/strict";
import {test} from "node:test";

import {echo, EchoShown, isCtrlD, LinesGiven, pasteLines, typesCharacter, wellFormed} from "../../web/typing.mjs";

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

test("each entry is told the line it was read from, in the pieces it was given in", () => {
  const given = new LinesGiven();
  given.give("30\n4");
  given.give("0\n\n12");
  assert.deepEqual([given.next(false), given.next(false), given.next(false)], ["30", "40", ""]);
  assert.equal(given.next(false), undefined, "a line not yet ended");
  given.give("ab");
  assert.equal(given.next(true), "12ab", "at the end of input, what follows the last LF");
  for (let i = 0; i < 100000; ++i) {
    given.give(`${i}\n`);
    assert.equal(given.next(false), String(i));
  }
  assert.ok(given.held <= 2048, `${given.held} lines held after 100,000 taken`);
});

test("Ctrl-D is the key that types d, or the key in its place where no Latin letter is", () => {
  const cases = [
    [{key: "d", code: "KeyD"}, true],
    [{key: "D", code: "KeyD", shiftKey: true}, true],
    [{key: "d", code: "KeyH"}, true, "Dvorak's d"],
    [{key: "e", code: "KeyD"}, false, "Dvorak's e, in D's place"],
    [{key: "в", code: "KeyD"}, true, "Cyrillic"],
    [{key: "δ", code: "KeyD"}, true, "Greek"],
    [{key: "в", code: "KeyF"}, false],
    [{key: "d", code: "KeyD", altKey: true}, false],
    [{key: "d", code: "KeyD", metaKey: true}, false],
  ];
  for (const [event, ends, what = event.key] of cases) {
    assert.equal(isCtrlD({ctrlKey: true, ...event}), ends, what);
    assert.equal(isCtrlD({...event, ctrlKey: false}), false, `${what} without Control`);
  }
});

test("a key types where it is one character with no Control, Alt or Meta", () => {
  const cases = [
    [{key: "5"}, true],
    [{key: " "}, true],
    [{key: "\u{1F44D}"}, true],
    [{key: "é"}, true],
    [{key: "Enter"}, false],
    [{key: "ArrowLeft"}, false],
    [{key: "5", ctrlKey: true}, false],
    [{key: "5", altKey: true}, false],
    [{key: "5", metaKey: true}, false],
  ];
  for (const [event, types] of cases) assert.equal(typesCharacter(event), types, event.key);
});
