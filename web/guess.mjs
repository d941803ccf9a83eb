// Guess first: the learner marks the cells that an entry will change
// before the program takes it, and is told how the guess went. A cell is
// "slot field", as changedCells names it, field Number or Next; a guess is
// the set of cells marked. Pure: page.mjs holds the entry and wires it.
import {Capacity, changedCells, Fields} from "./state_model.mjs";

// How a guess went at the step it was made for: what the entry changed
// that was not marked, and what was marked that did not change.
export function verdictOf(guessed, step) {
  const changed = [...changedCells(step)].filter((cell) => !cell.endsWith("live"));
  return {
    missed: changed.filter((cell) => !guessed.has(cell)),
    wrong: [...guessed].filter((cell) => !changed.includes(cell)).sort(bySlot),
  };
}

const bySlot = (a, b) => parseInt(a) - parseInt(b) || a.localeCompare(b);
export const isRight = ({missed, wrong}) => missed.length === 0 && wrong.length === 0;

// Cells named in a list: "slot 3's Number, slot 8's Next and slot 9's Next".
function named(cells) {
  const names = cells.map((cell) => `slot ${cell.replace(" ", "'s ")}`);
  return names.length === 1 ? names[0] : `${names.slice(0, -1).join(", ")} and ${names.at(-1)}`;
}

// The verdict in words, before the step's own: "Right: " or "Not quite: it
// also changed slot 8's Next; slot 3's Number did not change. "
export function verdictWords({missed, wrong}) {
  if (missed.length === 0 && wrong.length === 0) return "Right: ";
  const said = [];
  if (missed.length) said.push(`it also changed ${named(missed)}`);
  if (wrong.length) said.push(`${named(wrong)} did not change`);
  return `Not quite: ${said.join("; ")}. `;
}

// What the page says of the entry it holds, the line as the program will
// read it, in the phase it will be read in.
export const askedFor = (line, phase) =>
    `Guess which cells ${phase === "delete" ? "deleting" : "appending"} "${line}" will change: ` +
    "mark them on the slots, then Check; or Skip.";

// The cell that an arrow key moves to from cell: ← and → the slot before
// and after, ↑ and ↓ its Number and its Next; cell itself for any other
// key.
export function moved(cell, key) {
  const [slot, field] = [parseInt(cell), Fields.indexOf(cell.split(" ")[1])];
  const to = {
    ArrowLeft: [Math.max(0, slot - 1), field],
    ArrowRight: [Math.min(Capacity - 1, slot + 1), field],
    ArrowUp: [slot, 0],
    ArrowDown: [slot, 1],
  }[key];
  return to ? `${to[0]} ${Fields[to[1]]}` : cell;
}

// The session's tally: "3 of 4 right".
export const tallyOf = ({right, made}) => (made === 0 ? "" : `${right} of ${made} right`);
