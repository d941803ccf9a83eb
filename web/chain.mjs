// The chain of a step as shapes to draw, in the units of an SVG viewBox:
// the live slots as boxes in slot order, Number over Next, from "head" to
// the end marker, -1; then, apart, the slots no longer live, dashed, with
// what they keep. A link joins each live slot to the next; a deletion's
// move is an arc from the old last slot to the one it freed. Cells run in
// rows of columns: the live slots, the end marker, then the others.
import {Capacity, changedCells, fieldOf, isLive} from "./slot_diff.mjs";
import {stepKind} from "./words.mjs";

export const Font = 14;   // the numbers' size; a character is 0.6 of it
export const Half = 22;   // the height of each half of a box
const Gap = 24;           // between two cells, for the link's arrow
const Left = 52;          // room for "head" and its arrow
const Apart = 12;         // more room after the end marker
export const Above = 16;  // room for each box's slot above it
const Below = 26;         // room for the move's arc below the boxes
const Row = Above + 2 * Half + Below;

// The width of a box that holds every number of the state.
function boxWidth(state) {
  let longest = 3;
  for (let i = 0; i < 2 * Capacity; ++i) longest = Math.max(longest, String(state.slots[i]).length);
  return Math.ceil(longest * 0.6 * Font) + 12;
}

// How wide the chain of state is in columns: in units, before it is
// scaled to its room.
export const chainWidth = (state, columns) => Left + columns * (boxWidth(state) + Gap) + Apart;

// What the chain's drawing says to whoever cannot see it.
export function chainLabel(state) {
  const live = Array.from(
      {length: state.count}, (_, slot) => `slot ${slot}: ${fieldOf(state, slot, "Number")}`);
  return ["head", ...live].join(", ") + ", then -1";
}

// The shapes of step's chain, in rows of columns cells (11 puts all in one
// row): { width, height, boxes, links, end, move, label }. A box is
// { slot, x, y, width, number, next, live, marked: { Number, Next } }; a
// link or the move is an SVG path; end is the marker's box.
export function chainShapes(step, columns = Capacity + 1) {
  const state = step.after;
  const width = boxWidth(state);
  const pitch = width + Gap;
  // Each cell's place: the live slots, the end marker, then the others.
  const cells = [
    ...Array(state.count).keys(), "end",
    ...Array.from({length: Capacity - state.count}, (_, i) => state.count + i)
  ];
  const place = (cell) => {
    const at = cells.indexOf(cell);
    const x = Left + (at % columns) * pitch + (at > cells.indexOf("end") ? Apart : 0);
    return {x, y: Above + Math.floor(at / columns) * Row};
  };
  const marked = changedCells(step);
  const boxes = Array.from(
      {length: Capacity},
      (_, slot) => ({
        slot,
        ...place(slot),
        width,
        number: String(fieldOf(state, slot, "Number")),
        next: String(fieldOf(state, slot, "Next")),
        live: isLive(state, slot),
        marked: {Number: marked.has(`${slot} Number`), Next: marked.has(`${slot} Next`)},
      }));
  const end = {...place("end"), width: Math.ceil(2 * 0.6 * Font) + 12};

  // From a box's Next to the next cell's left side, straight on one row,
  // else round by the gap between the rows.
  const link = (from, to) => {
    const y = from.y + 1.5 * Half;
    const toY = to.y + (to === end ? Half : 1.5 * Half);
    if (to.y === from.y) return `M${from.x + width} ${y}H${to.x - 2}`;
    const between = from.y + 2 * Half + Below / 2;
    return `M${from.x + width} ${y}h${Gap / 2}V${between}H${Left - Gap / 2}V${toY}H${to.x - 2}`;
  };
  const live = boxes.filter((box) => box.live);
  const links = live.map((box, i) => link(box, live[i + 1] ?? end));
  const first = live[0] ?? end;
  links.unshift(`M${Left - 12} ${first.y + Half}H${first.x - 2}`);

  const {kind, slot: freed, last} = stepKind(step);
  let move = null;
  if (kind === "middle" || kind === "head") {
    const [from, to] = [boxes[last], boxes[freed]];
    const low = Math.max(from.y, to.y) + 2 * Half + Below - 4;
    const [fromX, toX] = [from.x + width / 2, to.x + width / 2];
    const [fromY, toY] = [from.y + 2 * Half, to.y + 2 * Half + 2];
    move = `M${fromX} ${fromY}C${fromX} ${low} ${toX} ${low} ${toX} ${toY}`;
  }
  const rows = Math.ceil(cells.length / columns);
  return {
    width: Left + Math.min(columns, cells.length) * pitch + Apart,
    height: rows * Row,
    boxes,
    links,
    end,
    move,
    label: chainLabel(state),
  };
}
