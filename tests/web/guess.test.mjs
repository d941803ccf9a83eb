// Guess first (web/guess.mjs): how a guess went, in words, the cells the
// arrow keys reach, and the tally.
import assert from "node:assert/strict";
import {test} from "node:test";

import {askedFor, isRight, moved, tallyOf, verdictOf, verdictWords} from "../../web/guess.mjs";

import {filled, state} from "./states.mjs";

const deleted30 = {
  before: filled(),
  after: state([10, 20, 100, 40, 50, 60, 70, 80, 90], {dead: [[9, 100, -1]]})
};
const nothing = {
  before: filled(),
  after: filled()
};

test(
    "a guess is right where it marks just the cells the entry changed, else it says what it missed and what did not change",
    () => {
      const cases = [
        [deleted30, ["8 Next", "2 Number"], "Right: "],
        [nothing, [], "Right: "],
        [deleted30, ["2 Number"], "Not quite: it also changed slot 8's Next. "],
        [deleted30, [], "Not quite: it also changed slot 2's Number and slot 8's Next. "],
        [nothing, ["3 Number"], "Not quite: slot 3's Number did not change. "],
        [
          deleted30, ["2 Number", "9 Next", "3 Number", "8 Next"],
          "Not quite: slot 3's Number and slot 9's Next did not change. "
        ],
        [
          deleted30, ["8 Next", "9 Number", "3 Next", "7 Number"],
          "Not quite: it also changed slot 2's Number; slot 3's Next, slot 7's Number and slot 9's " +
              "Number did not change. "
        ],
      ];
      for (const [step, guessed, said] of cases) {
        const verdict = verdictOf(new Set(guessed), step);
        assert.equal(verdictWords(verdict), said, JSON.stringify(guessed));
        assert.equal(isRight(verdict), said === "Right: ");
      }
    });

test("the arrow keys move between the slots and their two cells, and stop at the ends", () => {
  const cases = [
    ["0 Number", "ArrowRight", "1 Number"], ["0 Number", "ArrowLeft", "0 Number"],
    ["9 Next", "ArrowRight", "9 Next"], ["4 Number", "ArrowDown", "4 Next"],
    ["4 Next", "ArrowUp", "4 Number"], ["4 Next", "ArrowDown", "4 Next"],
    ["5 Next", "ArrowLeft", "4 Next"], ["5 Next", "Home", "5 Next"]
  ];
  for (const [from, key, to] of cases) assert.equal(moved(from, key), to, `${from} ${key}`);
});

test("the page says what it holds, and the tally", () => {
  assert.equal(
      askedFor("30", "delete"),
      "Guess which cells deleting \"30\" will change: mark them on the slots, then Check; or Skip.");
  assert.match(askedFor("12abc", "append"), /^Guess which cells appending "12abc" will change/);
  assert.equal(tallyOf({right: 0, made: 0}), "");
  assert.equal(tallyOf({right: 3, made: 4}), "3 of 4 right");
});
