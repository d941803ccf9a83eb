// The chain's shapes (web/chain.mjs): the boxes in slot order from the
// head to the end marker, the slots no longer live apart after it, a link
// for each live Next, the move of a deletion, and the words that read it.
import assert from "node:assert/strict";
import {test} from "node:test";

import {chainLabel, chainShapes} from "../../web/chain.mjs";

import {filled, state} from "./states.mjs";

const deleted30 = state([10, 20, 100, 40, 50, 60, 70, 80, 90], {number: 30, dead: [[9, 100, -1]]});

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

test("the live boxes come in slot order before the end marker, the others apart after it", () => {
  for (const columns of [11, 6]) {
    const chain = chainShapes({before: filled(), after: deleted30}, columns);
    const order = (box) => box.y * 10000 + box.x;
    const live = chain.boxes.filter((box) => box.live);
    assert.deepEqual(live.map(({slot}) => slot), [0, 1, 2, 3, 4, 5, 6, 7, 8]);
    for (let i = 1; i < live.length; ++i)
      assert.ok(order(live[i]) > order(live[i - 1]), `${columns}`);
    const [dead] = chain.boxes.filter((box) => !box.live);
    assert.deepEqual([dead.slot, dead.number, dead.next], [9, "100", "-1"]);
    assert.ok(order(dead) > order(chain.end) && order(chain.end) > order(live[8]));
    for (const box of [...chain.boxes, chain.end]) {
      assert.ok(
          box.x >= 0 && box.x + box.width <= chain.width && box.y >= 0 &&
              box.y + 44 <= chain.height,
          `${columns}: ${JSON.stringify(box)} inside ${chain.width}x${chain.height}`);
    }
    assert.equal(chain.height > 100, columns === 6, "two rows where they are six cells wide");
  }
});

test("a link comes from the head and from each live Next, the last to the end marker", () => {
  const chain = chainShapes({before: filled(), after: deleted30});
  assert.equal(chain.links.length, 1 + 9);
  const endsAt = (path) => Number(path.match(/H(-?[\d.]+)$/)[1]);
  assert.equal(endsAt(chain.links[0]), chain.boxes[0].x - 2, "head into slot 0");
  assert.equal(endsAt(chain.links[1]), chain.boxes[1].x - 2, "slot 0 to slot 1");
  assert.equal(endsAt(chain.links[9]), chain.end.x - 2, "slot 8 to -1");
  const empty = chainShapes({before: null, after: state([])});
  assert.deepEqual(empty.links.map(endsAt), [empty.end.x - 2]);
});

test(
    "a deletion from the middle or the head draws the move, from the old last slot to the freed one",
    () => {
      const from = (path) => path.match(/^M([\d.]+) /)[1];
      const to = (path) => path.match(/ ([\d.]+) [\d.]+$/)[1];
      const chain = chainShapes({before: filled(), after: deleted30});
      const middle = (box) => String(box.x + box.width / 2);
      assert.deepEqual(
          [from(chain.move), to(chain.move)], [middle(chain.boxes[9]), middle(chain.boxes[2])]);
      const lastDeleted =
          state([10, 20, 30, 40, 50, 60, 70, 80, 90], {number: 100, dead: [[9, 100, -1]]});
      assert.equal(chainShapes({before: filled(), after: lastDeleted}).move, null);
      assert.equal(chainShapes({before: null, after: filled()}).move, null);
    });

test("the cells that the entry changed are marked, each half on its own", () => {
  const chain = chainShapes({before: filled(), after: deleted30});
  const marked = chain.boxes.flatMap(
      ({slot, marked}) =>
          Object.entries(marked).filter(([, on]) => on).map(([field]) => `${slot} ${field}`));
  assert.deepEqual(marked, ["2 Number", "8 Next"]);
});
