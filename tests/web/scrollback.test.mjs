// The console's scrollback (web/scrollback.mjs): the lines of each step in
// a block of their own, what it keeps, over one frame and over many, and
// what it tells the drawing to change.
import assert from "node:assert/strict";
import {test} from "node:test";

import {addToScreen, boundedShown, Ceiling, lineEnds, mark, newScreen, Scrollback, withoutLines,} from "../../web/scrollback.mjs";

const piece = (text, className = "") => ({text, className});
const textOf = (pieces) => pieces.map(({text}) => text).join("");
const screenText = (screen) =>
    screen.blocks.map(({pieces}) => textOf(pieces)).join("") + textOf(screen.tail);

test(
    "withoutLines drops whole lines, cuts a piece whose last line goes on, keeps the last mark",
    () => {
      const cases = [
        [[piece("a\nb"), piece("c\n", "typed")], 1, [piece("b"), piece("c\n", "typed")]],
        [[piece("a\n"), piece("b\n", "typed")], 1, [piece("b\n", "typed")]],
        [[piece("a\nb\nc")], 2, [piece("c")]],
        [[piece("a\n"), piece("b"), piece("c\nd\n", "errors")], 2, [piece("d\n", "errors")]],
        [[piece("a\n")], 0, [piece("a\n")]],
        [[mark(1), piece("a\n"), mark(2), piece("b\n"), piece("c\n")], 2, [mark(2), piece("c\n")]],
      ];
      for (const [pieces, count, expected] of cases) {
        assert.deepEqual(
            withoutLines(pieces, count), expected, `${JSON.stringify(pieces)} without ${count}`);
      }
    });

const Prompt = "Key-in: ";

test("each step's lines are a block of their own, from its prompt's line on", () => {
  const screen = newScreen();
  // The fill's list and the first prompt, which asks for the first entry.
  let change = addToScreen(screen, [piece(`10 20 \n\n\n${Prompt}`), mark(1)]);
  assert.deepEqual(change, {
    dropped: 0,
    first: null,
    extended: null,
    added: [{step: 0, lines: 3, pieces: [piece("10 20 \n\n\n")]}],
    tail: [piece(Prompt)],
  });
  change = addToScreen(screen, [piece("3", "typed")]);
  assert.deepEqual(change.added, []);
  assert.deepEqual(change.tail, [piece(Prompt), piece("3", "typed")]);
  // 30, then a paste of two lines, echoed before the program reads them.
  change = addToScreen(screen, [
    piece("0\n", "typed"), piece(`10 \n\n\n${Prompt}`), mark(2), piece("5\n6\n", "typed"),
    piece(`..... 5 .....\n10 \n\n\n${Prompt}`), mark(3), piece(`..... 6 .....\n`)
  ]);
  assert.deepEqual(change.added.map(({step, pieces}) => [step, textOf(pieces)]), [
    [1, `${Prompt}30\n10 \n\n\n`],
    [2, `${Prompt}5\n6\n..... 5 .....\n10 \n\n\n`],
    [3, `${Prompt}..... 6 .....\n`],
  ]);
  // The rest of a step's lines, in the next frame, go to its block.
  change = addToScreen(screen, [piece(`10 \n\n\n${Prompt}`), mark(4)]);
  assert.deepEqual(change.extended, [piece("10 \n\n\n")]);
  assert.deepEqual(change.added, []);
  assert.deepEqual(
      screen.blocks.map(({step, lines}) => [step, lines]), [[0, 3], [1, 4], [2, 6], [3, 4]]);
  assert.equal(screen.lines, 17);
});

// Random output and marks over many frames, drawn into a list of blocks
// as the page draws them into its console: after each frame the screen is
// the end of all that was shown, from a line's start, holds as many lines
// as the rule says, and has each line in the block of the last mark before
// its line end.
test("over many frames, the screen keeps the lines the rule says, and its drawing keeps up", () => {
  let seed = 20261221;
  const random = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const words = [
    "10 20 30 \n\n\n", Prompt, "30\n", "\n", "..... The List Is Full .....\n", "x", "\n\n\n\n\n"
  ];
  const screen = newScreen();
  const drawn = [];
  let all = "";
  let steps = "";  // the step of each line end of all, in turn
  let step = 0;
  let marks = 0;
  let lines = 0;  // as the rule counts them
  let trims = 0;
  for (let frame = 0; frame < 3000; ++frame) {
    const shown = Array.from(
        {length: random(
             frame % 500 === 0     ? 3000 :
                 frame % 100 === 0 ? 400 :
                                     8)},
        () => random(5) === 0 ?
            mark(++marks) :
            piece(words[random(words.length)], ["", "typed", "errors"][random(3)]),
    );
    for (const {text, step: marked} of shown) {
      if (marked !== undefined) step = marked;
      all += text;
      steps += `${step},`.repeat(lineEnds(text));
    }
    const change = addToScreen(screen, shown);
    drawn.splice(0, change.dropped);
    if (change.extended) drawn.at(-1).text += textOf(change.extended);
    if (change.first) drawn[0].text = textOf(change.first);
    drawn.push(...change.added.map((block) => ({step: block.step, text: textOf(block.pieces)})));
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
    assert.equal(
        drawn.map(({text}) => text).join("") + textOf(change.tail), text, `frame ${frame}`);
    const drawnSteps = drawn.map(({step, text}) => `${step},`.repeat(lineEnds(text))).join("");
    assert.ok(steps.endsWith(drawnSteps), `frame ${frame}: each line in its step's block`);
    assert.equal(new Set(drawn.map(({step}) => step)).size, drawn.length, `frame ${frame}`);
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
      const next = i % 7 ? piece(`${i}\n`, i % 2 ? "typed" : "") : mark(i);
      all.push(next);
      shown.push(next);
      ({shown, lines: shownLines} = boundedShown(shown, shownLines + 1));
    }
    assert.ok(shown.length < 3100, `${shown.length} pieces kept`);
    addToScreen(full, all);
    addToScreen(bounded, shown);
    assert.equal(screenText(bounded), screenText(full), `after ${before} lines`);
    assert.deepEqual(
        bounded.blocks.map(({step}) => step), full.blocks.map(({step}) => step),
        `after ${before} lines`);
    assert.equal(bounded.lines, Scrollback);
  }
});
