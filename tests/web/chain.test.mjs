// The chain's shapes (web/chain.mjs), read as a user reads the drawing:
// each box's numbers inside its halves, each link from a box's Next to the
// box that it names, the end marker after the last, the slots no longer
// live apart after it, the marks on the halves that changed, a deletion's
// move clear of every other box, and the rows the room allows.
import assert from "node:assert/strict";
import {test} from "node:test";

import {boxWidth, chainLabel, chainShapes, chainWidth, columnsFor, Font} from "../../web/chain.mjs";

import {readChain} from "./chain_reading.mjs";
import {filled, state} from "./states.mjs";

const deleted30 = state([10, 20, 100, 40, 50, 60, 70, 80, 90], {number: 30, dead: [[9, 100, -1]]});
const deleted10 = state([100, 20, 30, 40, 50, 60, 70, 80, 90], {number: 10, dead: [[9, 100, -1]]});
const widest = state(Array.from({length: 10}, (_, i) => -19999990 - i));

// The chain of nine live slots, the tenth apart.
const nine = {
  drawn: [0, 1, 2, 3, 4, 5, 6, 7, 8, "-1", "(9)"],
  links: ["head 0", "0 1", "1 2", "2 3", "3 4", "4 5", "5 6", "6 7", "7 8", "8 -1"],
};

test("each drawing reads as its slots say, in any number of rows", () => {
  const drawings = [
    [
      "the fill", null, filled(), 11, {
        drawn: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "-1"],
        links: ["head 0", "0 1", "1 2", "2 3", "3 4", "4 5", "5 6", "6 7", "7 8", "8 9", "9 -1"],
        marked: [],
        rows: 1,
        move: null
      }
    ],
    [
      "30 deleted, in two rows", filled(), deleted30, 6, {
        ...nine,
        marked: ["2 Number", "8 Next"],
        rows: 2,
        move: {from: 9, to: 2, half: "Number", crosses: []}
      }
    ],
    [
      "10 deleted, the head, in one row", filled(), deleted10, 11, {
        ...nine,
        marked: ["0 Number", "8 Next"],
        rows: 1,
        move: {from: 9, to: 0, half: "Number", crosses: []}
      }
    ],
    [
      "10 deleted, in four rows", filled(), deleted10, 3, {
        ...nine,
        marked: ["0 Number", "8 Next"],
        rows: 4,
        move: {from: 9, to: 0, half: "Number", crosses: []}
      }
    ],
    [
      "the last deleted, with nothing to move", filled(),
      state([10, 20, 30, 40, 50, 60, 70, 80, 90], {dead: [[9, 100, -1]]}), 4,
      {...nine, marked: ["8 Next"], rows: 3, move: null}
    ],
    [
      "an empty list", state([40]), state([], {dead: [[0, 40, -1]]}), 11, {
        drawn: ["-1", "(0)", "(1)", "(2)", "(3)", "(4)", "(5)", "(6)", "(7)", "(8)", "(9)"],
        links: ["head -1"],
        marked: [],
        rows: 1,
        move: null
      }
    ],
  ];
  for (const [what, before, after, columns, expected] of drawings) {
    const chain = chainShapes({before, after}, columns);
    assert.deepEqual(readChain(chain), expected, what);
    // Each number inside its half, and the chain around all its cells.
    for (const box of chain.boxes) {
      for (const half of box.halves) {
        const wide = half.text.length * 0.6 * Font;
        assert.ok(
            half.textX - wide / 2 >= half.x && half.textX + wide / 2 <= half.x + half.width &&
                half.textY - 0.75 * Font >= half.y && half.textY <= half.y + half.height,
            `${what}: slot ${box.slot}'s ${half.field} inside its half`);
      }
      assert.deepEqual(
          box.halves.map(({field, text}) => `${field} ${text}`),
          [`Number ${after.slots[2 * box.slot]}`, `Next ${after.slots[2 * box.slot + 1]}`],
          `${what}: slot ${box.slot}'s halves`);
      assert.ok(box.halves[0].y < box.halves[1].y, `${what}: Number over Next`);
      assert.equal(box.label.text, String(box.slot));
      assert.ok(
          box.label.y < box.y && box.label.y > box.y - 11, `${what}: slot ${box.slot}'s label`);
      assert.ok(box.x >= 0 && box.x + box.width <= chain.width && box.y + 44 <= chain.height, what);
    }
    // The slots no longer live are further from the end marker than the
    // live ones are from each other.
    const [a, b] = chain.boxes;
    const next = chain.boxes.find((box) => !box.live && box.y === chain.end.y - chain.end.height);
    if (next && b.live && a.y === b.y)
      assert.ok(next.x - chain.end.x > b.x - a.x, `${what}: apart`);
  }
});

test("a box is as wide as the longest number of any slot, live or not", () => {
  const narrow = boxWidth(filled());
  for (let slot = 0; slot < 10; ++slot) {
    for (const field of [0, 1]) {
      const wide = filled();
      wide.slots[2 * slot + field] = -123456789;
      assert.ok(boxWidth(wide) >= Math.ceil(10 * 0.6 * Font), `slot ${slot}, field ${field}`);
      assert.ok(boxWidth(wide) > narrow);
    }
  }
});

test("the chain is in one row where its room holds it, else in the fewest rows that fit", () => {
  const one = chainWidth(filled(), 11);
  const cases = [
    [filled(), one, 11], [filled(), one - 1, 6], [filled(), 344, 4], [filled(), 0, 1],
    [widest, 344, 2], [widest, 2000, 11]
  ];
  for (const [at, room, columns] of cases) {
    assert.equal(columnsFor(at, room), columns, `${room} px`);
    if (columns > 1) assert.ok(chainWidth(at, columns) <= room);
  }
});

test("the chain reads from the head, slot by slot, to -1", () => {
  assert.equal(
      chainLabel(filled()),
      "head, slot 0: 10, slot 1: 20, slot 2: 30, slot 3: 40, slot 4: 50, slot 5: 60, " +
          "slot 6: 70, slot 7: 80, slot 8: 90, slot 9: 100, then -1");
  assert.equal(
      chainLabel(deleted30),
      "head, slot 0: 10, slot 1: 20, slot 2: 100, slot 3: 40, slot 4: 50, slot 5: 60, " +
          "slot 6: 70, slot 7: 80, slot 8: 90, then -1");
  assert.equal(chainLabel(state([])), "head, then -1");
});
