// The ten slots as a table, a row each, and the line under them: a step's
// state, with what its entry changed marked, and said to whoever cannot
// see the mark.
import {Capacity, changedCells, changesSaid, fieldOf, Fields, isLive} from "./state_model.mjs";

// A cell is drawn again only where what it shows changed.
const drawn = new WeakMap();
function drawCell(cell, text, live, changed) {
  const shown = `${text} ${live} ${changed}`;
  if (drawn.get(cell) === shown) return;
  drawn.set(cell, shown);
  cell.textContent = text;
  cell.classList.toggle("dead", !live);
  cell.classList.toggle("changed", changed);
  if (!changed) return;
  const note = document.createElement("span");
  note.className = "unseen";
  note.textContent = " (changed)";
  cell.append(note);
}

// Fills table's body with a row for each slot, and returns the function
// that draws a step there and in the line's parts: count, was and cells.
export function createSlotView(table, line) {
  const rows = Array.from({length: Capacity}, (_, slot) => {
    const row = table.tBodies[0].insertRow();
    const heading = document.createElement("th");
    heading.scope = "row";
    heading.textContent = String(slot);
    row.append(heading);
    for (let i = 0; i < 3; ++i) row.insertCell();
    return row;
  });
  return (step) => {
    const {before, after} = step;
    const changed = changedCells(step);
    rows.forEach((row, slot) => {
      const live = isLive(after, slot);
      Fields.forEach((field, i) => {
        drawCell(
            row.cells[1 + i], String(fieldOf(after, slot, field)), live,
            changed.has(`${slot} ${field}`));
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
