// The console's scrollback (web/scrollback.mjs): what it keeps, over one
// frame and over many, and what it tells the drawing to change.
import assert from "node:assert/strict";
import {test} from "node:test";

import {addToScreen, boundedShown, Ceiling, lineEnds, newScreen, Scrollback, splitAfterLastLine, withoutLines,} from "../../web/scrollback.mjs";

const piece = (text, className = "") => ({text, className});
const textOf = (pieces) => pieces.map(({text}) => text).join("");
const screenText = (screen) =>
    screen.blocks.map(({pieces}) => textOf(pieces)).join("") + textOf(screen.tail);

test("withoutLines drops whole lines, and cuts a piece whose last line goes on", () => {
  const cases = [
    [[piece("a\nb"), piece("c\n", "typed")], 1, [piece("b"), piece("c\n", "typed")]],
    [[piece("a\n"), piece("b\n", "typed")], 1, [piece("b\n", "typed")]],
    [[piece("a\nb\nc")], 2, [piece("c")]],
    [[piece("a\n"), piece("b"), piece("c\nd\n", "errors")], 2, [piece("d\n", "errors")]],
    [[piece("a\n")], 0, [piece("a\n")]],
  ];
  for (const [pieces, count, expected] of cases) {
    assert.deepEqual(
        withoutLines(pieces, count), expected, `${JSON.stringify(pieces)} without ${count}`);
  }
});

test("splitAfterLastLine cuts after the last LF of all the pieces", () => {
  assert.deepEqual(splitAfterLastLine([piece("a\n"), piece("b\n", "typed"), piece("c")]), [
    [piece("a\n"), piece("b\n", "typed")],
    [piece("c")],
  ]);
  assert.deepEqual(
      splitAfterLastLine([piece("a\nb"), piece("c")]), [[piece("a\n")], [piece("b"), piece("c")]]);
  assert.deepEqual(splitAfterLastLine([piece("ab")]), [[], [piece("ab")]]);
});

test(
    "a frame makes the tail and the whole lines shown one block, and what follows the new tail",
    () => {
      const screen = newScreen();
      let change = addToScreen(screen, [piece("10 20 \n\n\nKey-in: ")]);
      assert.deepEqual(change, {
        dropped: 0,
        first: null,
        added: {lines: 3, pieces: [piece("10 20 \n\n\n")]},
        tail: [piece("Key-in: ")]
      });
      change = addToScreen(screen, [piece("3", "typed")]);
      assert.deepEqual(
          change,
          {dropped: 0, first: null, added: null, tail: [piece("Key-in: "), piece("3", "typed")]});
      change = addToScreen(screen, [piece("0\n", "typed"), piece("10 \n\n\nKey-in: ")]);
      assert.deepEqual(
          change.added.pieces, [piece("Key-in: "), piece("30\n", "typed"), piece("10 \n\n\n")]);
      assert.equal(screen.lines, 7);
      assert.equal(screenText(screen), "10 20 \n\n\nKey-in: 30\n10 \n\n\nKey-in: ");
    });

// Random output over many frames, drawn into a list of blocks as the page
// draws them into its console: after each frame the screen is the end of
// all that was shown, from a line's start, and holds as many lines as the
// rule says.
test("over many frames, the screen keeps the lines the rule says, and its drawing keeps up", () => {
  let seed = 20261221;
  const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const words = [
    "10 20 30 \n\n\n", "Key-in: ", "30\n", "\n", "..... The List Is Full .....\n", "x", "\n\n\n\n\n"
  ];
  const screen = newScreen();
  const drawn = [];
  let all = "";
  let lines = 0;  // as the rule counts them
  let trims = 0;
  for (let frame = 0; frame < 3000; ++frame) {
    const shown = Array.from(
        {length: random(
             frame % 500 === 0     ? 3000 :
                 frame % 100 === 0 ? 400 :
                                     8)},
        () => piece(words[random(words.length)], ["", "typed", "errors"][random(3)]),
    );
    all += textOf(shown);
    const change = addToScreen(screen, shown);
    drawn.splice(0, change.dropped);
    if (change.first) drawn[0] = textOf(change.first);
    if (change.added) drawn.push(textOf(change.added.pieces));
    lines += lineEnds(textOf(shown));
    if (lines > Ceiling) {
      lines = Scrollback;
      ++trims;
    }
    const text = screenText(screen);
    assert.equal(screen.lines, lines, `frame ${frame}`);
    assert.equal(lineEnds(text), lines, `frame ${frame}`);
    assert.ok(
        all.endsWith(text) && (text.length === all.length || all.at(-text.length - 1) === "\n"),
        `frame ${frame}`);
    assert.equal(drawn.join("") + textOf(change.tail), text, `frame ${frame}`);
  }
  assert.ok(trims >= 10, `${trims} trims`);
});

test("what is shown between frames is bounded, and gives the same screen", () => {
  for (const before of [0, 400, 1400]) {
    const full = newScreen();
    const bounded = newScreen();
    const start = [piece("line\n".repeat(before)), piece("Key-in: ")];
    addToScreen(full, start);
    addToScreen(bounded, start);
    let shown = [];
    let shownLines = 0;
    const all = [];
    for (let i = 0; i < 5000; ++i) {
      const next = piece(`${i}\n`, i % 2 ? "typed" : "");
      all.push(next);
      shown.push(next);
      ({shown, lines: shownLines} = boundedShown(shown, shownLines + 1));
    }
    assert.ok(shown.length < 3100, `${shown.length} pieces kept`);
    addToScreen(full, all);
    addToScreen(bounded, shown);
    assert.equal(screenText(bounded), screenText(full), `after ${before} lines`);
    assert.equal(bounded.lines, Scrollback);
  }
});
