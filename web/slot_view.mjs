// The ten slots as a table, a row each, and the line under them: a step's
// state, with what its entry changed marked, and said to whoever cannot
// see the mark.
import {Capacity, changedCells, changesSaid, fieldOf, Fields, isLive} from "./state_model.mjs";

// A cell is drawn again only where what it shows changed.
const drawn = new WeakMap();
function drawCell(cell, text, live, changed, guessed = false) {
  const shown = `${text} ${live} ${changed} ${guessed}`;
  if (drawn.get(cell) === shown) return;
  drawn.set(cell, shown);
  cell.textContent = text;
  cell.classList.toggle("dead", !live);
  cell.classList.toggle("changed", changed);
  cell.classList.toggle("guessed", guessed);
  const notes = [changed && "changed", guessed && "guessed"].filter(Boolean);
  if (notes.length === 0) return;
  const note = document.createElement("span");
  note.className = "unseen";
  note.textContent = ` (${notes.join(", ")})`;
  cell.append(note);
}

// Fills table's body with a row for each slot, and returns the function
// that draws a step there, with the cells of guessed marked as guessed,
// and in the line's parts: count, was and cells.
export function createSlotView(table, line) {
  const rows = Array.from({length: Capacity}, (_, slot) => {
    const row = table.tBodies[0].insertRow();
    const heading = document.createElement("th");
    heading.scope = "row";
    heading.textContent = String(slot);
    row.append(heading);
    for (let i = 0; i < 3; ++i) row.insertCell();
    Fields.forEach((field, i) => (row.cells[1 + i].dataset.cell = `${slot} ${field}`));
    return row;
  });
  return (step, guessed) => {
    const {before, after} = step;
    const changed = changedCells(step);
    rows.forEach((row, slot) => {
      const live = isLive(after, slot);
      Fields.forEach((field, i) => {
        const cell = `${slot} ${field}`;
        drawCell(
            row.cells[1 + i], String(fieldOf(after, slot, field)), live, changed.has(cell),
            guessed.has(cell));
      });
      drawCell(row.cells[3], live ? "yes" : "no", live, changed.has(`${slot} live`));
    });
    const said = changesSaid(before, after);
    line.count.textContent = said.count;
    line.count.classList.toggle("changed", said.was !== "");
    line.was.textContent = said.was;
    line.cells.textContent = said.cells;
  };
}
