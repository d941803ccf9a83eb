// The page's run of the program (web/run.mjs over web/wasi.mjs), with the
// page's own build: every golden session, the dialogue's progress at each
// entry, and a read that waits for what is typed.
import assert from "node:assert/strict";
import {test} from "node:test";

import {Run} from "../../web/run.mjs";

import {module, runOn, sessionFile, sessionNames, skip} from "./program.mjs";

// Whether input holds the append phase's empty entry: else the input ends
// at a prompt, and the program ends the prompt's line, as at a terminal.
function endsTheDialogue(input) {
  const lines = input.split("\n");
  if (lines.at(-1) === "") lines.pop();
  return lines.filter((line) => line === "" || line === "\r").length >= 2;
}

test(
    "every golden session writes its bytes, tells each entry once, and exits with 0", {skip},
    async () => {
      for (const name of sessionNames) {
        const input = sessionFile(name, "in");
        const {output, states, status, waits} = await runOn(input);
        const expected = sessionFile(name, "out") + (endsTheDialogue(input) ? "" : "\n");
        assert.equal(output[1].length, expected.length, `${name}: the output's size`);
        assert.equal(output[1], expected, name);
        assert.equal(output[2], "", name);
        assert.equal(status, 0, name);
        assert.equal(waits, 0, name);
        assert.deepEqual(
            states.map(({entries}) => entries), states.map((_, i) => i),
            `${name}: the entries told`);
        assert.equal(states[0].phase, "delete", name);
        assert.equal(
            states.at(-1).phase === "finished", endsTheDialogue(input), `${name}: the last phase`);
      }
    });

test("each entry's number is the one the program took", {skip}, async () => {
  const long = "1234567890".repeat(4);
  const {states} = await runOn(`12abc\n -5\nabc\n+7\n${long}\n\t 0042x\n\n`);
  assert.deepEqual(states.map(({number}) => number), [0, 12, -5, 0, 7, 123456789, 42, 0]);
  assert.deepEqual(states.map(({phase}) => phase), [...Array(7).fill("delete"), "append"]);
});

test("the list is told as it stands after each entry", {skip}, async () => {
  const {states} = await runOn("30\n77\n\n5\n");
  const numbers = ({slots, count}) => Array.from({length: count}, (_, slot) => slots[2 * slot]);
  const links = ({slots}) => Array.from({length: 10}, (_, slot) => slots[2 * slot + 1]);
  assert.deepEqual(states.map(numbers), [
    [10, 20, 30, 40, 50, 60, 70, 80, 90, 100],
    [10, 20, 100, 40, 50, 60, 70, 80, 90],
    [10, 20, 100, 40, 50, 60, 70, 80, 90],
    [10, 20, 100, 40, 50, 60, 70, 80, 90],
    [10, 20, 100, 40, 50, 60, 70, 80, 90, 5],
  ]);
  assert.deepEqual(links(states[1]), [1, 2, 3, 4, 5, 6, 7, 8, -1, -1]);
  assert.equal(states[1].slots[18], 100, "slot 9 keeps its number");
});

test(
    "a read waits for what is typed, and a line without its LF is no entry yet", {skip},
    async () => {
      const told = [];
      let waited = null;
      const run = new Run(module, {
        progress: (state) => told.push(`${state.entries} ${state.count}`),
        output: () => {},
        waiting: () => waited?.(),
        exited: (status) => told.push(`exit ${status}`),
      });
      const waiting = () => new Promise((resolve) => (waited = resolve));
      let next = waiting();
      const started = run.start();
      await next;
      assert.ok(run.waiting && run.open);
      assert.deepEqual(told, ["0 10"]);
      for (const [typed, after] of [
               ["3", ["0 10"]], ["0\n", ["0 10", "1 9"]], ["", ["0 10", "1 9"]]]) {
        next = waiting();
        run.give(new TextEncoder().encode(typed));
        if (typed !== "") await next;
        assert.deepEqual(told, after, JSON.stringify(typed));
      }
      run.end();
      await started;
      assert.deepEqual(told, ["0 10", "1 9", "exit 0"]);
      assert.equal(run.status, 0);
      assert.ok(!run.open);
    });

test(
    "input given as the run tells of its wait is taken, as a link's replay gives it",
    {skip, timeout: 5000}, async () => {
      const lines = ["30\n", "\n", "5\n", "\n"];
      let output = "";
      const run = new Run(module, {
        progress: () => {},
        output: (fd, bytes) => (output += Buffer.from(bytes).toString("latin1")),
        waiting: () => run.give(new TextEncoder().encode(lines.shift())),
        exited: () => {},
      });
      await run.start();
      assert.equal(run.status, 0);
      assert.equal(lines.length, 0);
      assert.ok(output.endsWith(
          "10 20 100 40 50 60 70 80 90 5 \n\n\nKey-in An Integer To Append In The List OR <Enter> To Exit): "));
    });
