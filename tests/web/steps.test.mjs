// The session's steps (web/steps.mjs): each entry one, each before and
// after it and with its line; going through them, one at a time or to any
// at once; and a long session's steps bounded.
import assert from "node:assert/strict";
import {test} from "node:test";

import {go, goTo, Kept, latest, newSteps, placeOf, record, shown} from "../../web/steps.mjs";

import {state} from "./states.mjs";

const at = (entries) => state([10, 20], {entries});

test("each recorded step follows the one before, and is shown", () => {
  const steps = newSteps(at(0));
  assert.deepEqual(shown(steps), {index: 0, before: null, after: at(0)});
  record(steps, at(1), "1");
  record(steps, at(2), "x2");
  assert.deepEqual(
      shown(steps), {index: 2, before: at(1), after: at(2), line: "x2", guess: undefined});
  assert.equal(shown(steps).before, steps.list[1].after);
  assert.equal(placeOf(steps), "Step 2 of 2");
});

test("Back, Forward, the first and the latest move within the steps", () => {
  const steps = newSteps(at(0));
  for (let i = 1; i <= 3; ++i) record(steps, at(i));
  const moves = [
    ["back", true, 2], ["back", true, 1], ["forward", true, 2], ["first", true, 0],
    ["back", false, 0], ["latest", true, 3], ["forward", false, 3]
  ];
  for (const [where, moved, index] of moves) {
    assert.equal(go(steps, where), moved, where);
    assert.equal(shown(steps).index, index, where);
    assert.equal(placeOf(steps), `Step ${index} of 3`);
  }
  go(steps, "first");
  record(steps, at(4));
  assert.equal(shown(steps), latest(steps), "a new step is shown");
  for (const [index, moved, to] of [[2, true, 2], [2, false, 2], [-5, true, 0], [99, true, 4]]) {
    assert.equal(goTo(steps, index), moved, `to ${index}`);
    assert.equal(shown(steps).index, to, `to ${index}`);
  }
});

test(
    "a long session keeps at least the last Kept steps, and no more than half as many again",
    () => {
      const steps = newSteps(at(0));
      let most = 0;
      for (let i = 1; i <= 10 * Kept; ++i) {
        record(steps, at(i));
        most = Math.max(most, steps.list.length);
        assert.ok(steps.list.length >= Math.min(i + 1, Kept));
      }
      assert.equal(most, Kept + Kept / 2);
      assert.equal(latest(steps).index, 10 * Kept);
      assert.equal(steps.list[0].index, latest(steps).index - steps.list.length + 1);
      go(steps, "first");
      assert.equal(placeOf(steps), `Step ${steps.list[0].index} of ${10 * Kept}`);
      go(steps, "forward");
      goTo(steps, steps.list[0].index + 5);
      assert.equal(shown(steps), steps.list[5], "a step by its index, past the ones let go");
    });
