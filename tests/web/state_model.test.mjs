// What an entry changed in the slots, and the line that says it
// (web/state_model.mjs).
import assert from "node:assert/strict";
import {test} from "node:test";

import {changes, changesSaid, lineSaid} from "../../web/state_model.mjs";

import {filled, state} from "./states.mjs";

const deleted30 = state([10, 20, 100, 40, 50, 60, 70, 80, 90], {dead: [[9, 100, -1]]});
const deleted30And40 =
    state([10, 20, 100, 90, 50, 60, 70, 80], {dead: [[8, 90, -1], [9, 100, -1]]});
const appended5 = state([10, 20, 100, 90, 50, 60, 70, 80, 5], {dead: [[9, 100, -1]]});

test("the line says ListCount, what it was, and every cell the entry changed", () => {
  const cases = [
    [null, filled(), "ListCount is 10."],
    [
      filled(),
      deleted30,
      "ListCount is 9, was 10. Changed: slot 2's Number, 30 to 100; slot 8's Next, 9 to -1; slot 9 no longer live.",
    ],
    [
      deleted30,
      deleted30And40,
      "ListCount is 8, was 9. Changed: slot 3's Number, 40 to 90; slot 7's Next, 8 to -1; slot 8 no longer live.",
    ],
    [deleted30And40, deleted30And40, "ListCount is 8. No slot changed."],
    [
      deleted30And40,
      appended5,
      "ListCount is 9, was 8. Changed: slot 7's Next, -1 to 8; slot 8's Number, 90 to 5; slot 8 live again.",
    ],
  ];
  for (const [before, after, said] of cases)
    assert.equal(lineSaid(changesSaid(before, after)), said);
});

test("the changes name each cell once, as it was and as it is", () => {
  assert.deepEqual(changes(filled(), deleted30), [
    {slot: 2, field: "Number", from: 30, to: 100},
    {slot: 8, field: "Next", from: 9, to: -1},
    {slot: 9, field: "live", from: true, to: false},
  ]);
  assert.deepEqual(changes(deleted30, deleted30), []);
});

test("the count is marked only when the entry changed it", () => {
  assert.deepEqual(
      changesSaid(deleted30, deleted30), {count: "9", was: "", cells: " No slot changed."});
  assert.equal(changesSaid(filled(), deleted30).was, ", was 10");
  assert.equal(changesSaid(null, filled()).was, "");
});
