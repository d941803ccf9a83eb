// The program's work in words (web/words.mjs): a sentence for each kind of
// step, how a line was read where it is not the number as typed, and on
// every golden session, words that agree with what the program wrote and
// name its message.
import assert from "node:assert/strict";
import {test} from "node:test";

import {stepKind} from "../../web/state_model.mjs";
import {entryOf, readingOf, wordsOf} from "../../web/words.mjs";

import {runOn, sessionFile, sessionNames, skip} from "./program.mjs";
import {filled, state} from "./states.mjs";

const deleting = (numbers, number, dead = []) => state(numbers, {phase: "delete", number, dead});
const appending = (numbers, number, dead = []) => state(numbers, {phase: "append", number, dead});
const ten = [10, 20, 30, 40, 50, 60, 70, 80, 90, 100];

test("a line is said to be read otherwise where it is not the number as typed", () => {
  const cases = [
    ["30", 30, ""],
    [undefined, 30, ""],
    ["30\r", 30, ""],
    ["-7", -7, ""],
    ["12abc", 12, "The entry \"12abc\" is read as 12, the number it starts with. "],
    ["+7", 7, "The entry \"+7\" is read as 7, the number it starts with. "],
    [" 20", 20, "The entry \" 20\" is read as 20, the number it starts with. "],
    ["abc", 0, "The entry \"abc\" starts with no number, so it is read as 0. "],
    [" ", 0, "The entry \" \" starts with no number, so it is read as 0. "],
    [
      "1234567890", 123456789,
      "The line \"1234567890\" has 10 characters: the program keeps its first nine, " +
          "\"123456789\", and reads 123456789. "
    ],
    [
      "x".repeat(2000), 0,
      `The line "${"x".repeat(24)}…" has 2000 characters: the program keeps its first nine, ` +
          "\"xxxxxxxxx\", and reads 0. "
    ],
    [
      "12345678é", 12345678,
      "The line \"12345678é\" has 10 bytes: the program keeps its first nine, \"12345678\uFFFD\", " +
          "and reads 12345678. "
    ],
  ];
  for (const [line, number, said] of cases) assert.equal(readingOf(line, number), said, line);
  const step = {before: filled(), after: deleting(ten, 0), line: "abc"};
  assert.ok(wordsOf(step).startsWith(
      "The entry \"abc\" starts with no number, so it is read as " +
      "0. 0 is not in the list"));
  const ending = {before: filled(), after: appending(ten, 0), line: ""};
  assert.equal(wordsOf(ending), "The delete phase ends: now numbers to append.");
});

test("a step with a guess says first how it went", () => {
  const step = {before: filled(), after: deleting(ten, 77), line: "77"};
  assert.ok(wordsOf({...step, guess: new Set()}).startsWith("Right: 77 is not in the list"));
  assert.ok(wordsOf({...step, guess: new Set(["0 Next"])})
                .startsWith("Not quite: slot 0's Next did not change. 77 is not in the list"));
  assert.ok(wordsOf(step).startsWith("77 is not in the list"), "no guess, no verdict");
});

test("each kind of step has its sentence, with the slots and numbers it names", () => {
  const cases = [
    [
      null, filled(), "the fill",
      "The fill appended 10 to 100 in slots 0 to 9, each linked to the next, and ListCount is 10."
    ],
    [
      filled(), deleting([10, 20, 100, 40, 50, 60, 70, 80, 90], 30, [[9, 100, -1]]), "delete 30",
      "Deleted 30 from slot 2: 100 moved in from slot 9, the last node, so that no hole is left, " +
          "slot 8 became the last, its Next -1, ListCount went from 10 to 9, and slot 9 keeps 100 " +
          "but is no longer live."
    ],
    [
      filled(), deleting([100, 20, 30, 40, 50, 60, 70, 80, 90], 10, [[9, 100, -1]]), "delete 10",
      "Deleted 10 from slot 0, the head: 100 moved in from slot 9, the last node, so that 100 is " +
          "the head now, slot 8 became the last, its Next -1, ListCount went from 10 to 9, and " +
          "slot 9 keeps 100 but is no longer live."
    ],
    [
      filled(), deleting(ten.slice(0, 9), 100, [[9, 100, -1]]), "delete 100",
      "Deleted 100 from slot 9, the last node: nothing moved, slot 8 became the last, its Next -1, " +
          "ListCount went from 10 to 9, and slot 9 keeps 100 but is no longer live."
    ],
    [
      deleting([40], 0), deleting([], 40, [[0, 40, -1]]), "delete 40",
      "Deleted 40 from slot 0, the only node: the list is empty, ListCount went from 1 to 0, and " +
          "slot 0 keeps 40 but is no longer live."
    ],
    [
      filled(), deleting(ten, 77), "delete 77",
      "77 is not in the list: the search followed Next from slot 0 to -1 without finding it, so " +
          "the program printed \"The Number 77 Could Not Be Found In The List\", and nothing changed."
    ],
    [
      deleting([], 0), deleting([], -5), "delete -5",
      "The list is empty, so the search finds nothing: the program printed \"The Number -5 Could " +
          "Not Be Found In The List\", and nothing changed."
    ],
    [
      deleting(ten.slice(0, 9), 100), appending(ten.slice(0, 9), 0), "an empty line",
      "The delete phase ends: now numbers to append."
    ],
    [
      appending(ten.slice(0, 9), 0, [[9, 100, -1]]), appending([...ten.slice(0, 9), 5], 5),
      "append 5",
      "Appended 5 in slot 9, after the last node, slot 8, whose Next is 9 now, and ListCount went " +
          "from 9 to 10."
    ],
    [
      appending([], 0, [[0, 40, -1]]), appending([0], 0), "append 0",
      "Appended 0 in slot 0, the head and the only node, and ListCount went from 0 to 1."
    ],
    [
      appending(ten.slice(0, 9), 0), appending(ten.slice(0, 9), 40), "append 40",
      "40 is in slot 3 already, and the list holds each number once, so the program printed " +
          "\"Error Setting\", and nothing changed."
    ],
    [
      appending(ten, 0), appending(ten, 40), "append 40",
      "The list is full, all ten slots live, so the program printed \"The List Is Full\", and 40 " +
          "was not appended. 40 is in slot 3 too, but the full test comes first."
    ],
    [
      appending([...ten.slice(0, 9), 5], 0), appending([...ten.slice(0, 9), 5], 7), "append 7",
      "The list is full, all ten slots live, so the program printed \"The List Is Full\", and 7 was " +
          "not appended."
    ],
    [
      deleting(ten.slice(0, 9), 0, [[9, 100, -1]]), deleting(ten.slice(0, 9), 100, [[9, 100, -1]]),
      "delete 100",
      "100 is not in the list: the search followed Next from slot 0 to -1 without finding it, so " +
          "the program printed \"The Number 100 Could Not Be Found In The List\", and nothing " +
          "changed. The search stopped at -1 and never saw slot 9, which holds 100 but is no longer " +
          "live."
    ],
    [
      appending(ten.slice(0, 9), 0, [[9, 100, -1]]), appending(ten, 100), "append 100",
      "Appended 100 in slot 9, after the last node, slot 8, whose Next is 9 now, and ListCount " +
          "went from 9 to 10. The search stopped at -1 and never saw slot 9, which held 100 but was " +
          "no longer live."
    ],
    [
      appending(ten, 0), state(ten, {phase: "finished"}), "an empty line",
      "The append phase ends, and with it slotlist."
    ],
  ];
  for (const [before, after, entry, words] of cases) {
    assert.equal(entryOf({before, after}), entry);
    assert.equal(wordsOf({before, after}), words, entry);
  }
});

// What a step's output says the program did: its one message, if any.
function messageOf(output) {
  const found = output.match(
      /\.\.\.\.\. (The Number (-?\d+) Could Not Be Found In The List|Error Setting|The List Is Full) \.\.\.\.\./);
  if (found === null) return {message: "none"};
  if (found[2] !== undefined) return {message: "not found", number: Number(found[2])};
  return {message: found[1]};
}

const Messages = {
  "not found": "not found",
  empty: "not found",
  held: "Error Setting",
  full: "The List Is Full",
};

test(
    "on every golden session, each step's words tell what the program wrote and did", {skip},
    async () => {
      const kinds = new Set();
      for (const name of sessionNames) {
        const {states, outputs} = await runOn(sessionFile(name, "in"));
        for (let k = 1; k < states.length; ++k) {
          const step = {before: states[k - 1], after: states[k]};
          const {kind, number, slot} = stepKind(step);
          const said = messageOf(outputs[k]);
          const where = `${name}, step ${k}: ${wordsOf(step)}`;
          assert.equal(said.message, Messages[kind] ?? "none", where);
          if (said.number !== undefined) assert.equal(said.number, number, where);
          const numberAt = (at, s) => at.slots[2 * s];
          if (kind === "held") assert.equal(numberAt(step.before, slot), number, where);
          if (["middle", "head", "last", "only"].includes(kind))
            assert.equal(numberAt(step.before, slot), number, where);
          if (kind === "append" || kind === "first")
            assert.equal(numberAt(step.after, slot), number, where);
          if (kind === "empty") assert.ok(outputs[k - 1].includes("The List Is Empty"), where);
          if (number !== undefined) assert.ok(wordsOf(step).includes(String(number)), where);
          const printed = outputs[k].match(/\.\.\.\.\. (.*) \.\.\.\.\./)?.[1];
          if (printed !== undefined && printed !== "The List Is Empty")
            assert.ok(wordsOf(step).includes(`"${printed}"`), `${where}: names its message`);
          kinds.add(kind);
        }
      }
      assert.deepEqual([...kinds].sort(), [
        "append", "append phase ends", "delete phase ends", "empty", "first", "full", "head",
        "held", "last", "middle", "not found", "only"
      ]);
    });
