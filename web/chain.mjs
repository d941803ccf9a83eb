// The chain of a step as shapes to draw, in CSS pixels, never scaled, so
// that its text keeps its size: the live slots as boxes in slot order,
// Number over Next, from "head" to the end marker, -1; then, apart, the
// slots no longer live, dashed, with what they keep. A link joins each
// live slot to the next; a deletion's move runs from the old last slot to
// the Number of the one it freed, in a lane above the boxes, clear of
// them all. Cells run in rows of as many columns as the room holds: the
// live slots, the end marker, then the others.
import {Capacity, changedCells, fieldOf, Fields, isLive, stepKind} from "./state_model.mjs";

export const Font = 14;      // the numbers' size; a character is 0.6 of it
export const SlotFont = 11;  // the slot's number over its box
export const HeadFont = 13;  // "head"
const Half = 24;             // the height of each half of a box, a target for a guess
const Baseline = 17;         // of a number, below its half's top
const SlotRaise = 4;         // of the slot's number, above its box
const Gap = 24;              // between two cells, for the link's arrow
const Left = 52;             // room for "head" and its arrow
const Apart = 12;            // more room after the end marker
const Above = 20;            // over each box: its slot's number, and over that the move's lane
const Lane = 3;              // the move's lane, below a row's top
const Below = 16;            // under the boxes, for the link to the next row
const Row = Above + 2 * Half + Below;
const Cells = Capacity + 1;  // the ten slots and the end marker
const EndWidth = Math.ceil(2 * 0.6 * Font) + 12;

// The width of a box that holds every number of the state.
export function boxWidth(state) {
  let longest = 3;
  for (let i = 0; i < 2 * Capacity; ++i) longest = Math.max(longest, String(state.slots[i]).length);
  return Math.ceil(longest * 0.6 * Font) + 12;
}

// How wide the chain of state is in columns.
export const chainWidth = (state, columns) => Left + columns * (boxWidth(state) + Gap) + Apart;

// The columns that the chain of state is drawn in, in a room so wide: all
// cells in one row where they fit, else the fewest rows that fit, shared
// out evenly; one column at the least.
export function columnsFor(state, room) {
  let fit = Cells;
  while (fit > 1 && chainWidth(state, fit) > room) --fit;
  return Math.ceil(Cells / Math.ceil(Cells / fit));
}

// What the chain's drawing says to whoever cannot see it.
export function chainLabel(state) {
  const live = Array.from(
      {length: state.count}, (_, slot) => `slot ${slot}: ${fieldOf(state, slot, "Number")}`);
  return ["head", ...live].join(", ") + ", then -1";
}

// The move from box from to box to: up from the old last slot into the
// lane over its row, along it (by the right edge of the chain to the lane
// over the other row, where the two rows differ), and down onto the freed
// slot's Number, a quarter of the way across, clear of its slot's number.
function moveOf(from, to, width) {
  const [fromX, toX] = [from.x + from.width / 4, to.x + to.width / 4];
  const [fromLane, toLane] = [from.y - Above + Lane, to.y - Above + Lane];
  const across = fromLane === toLane ? "" : `H${width - Gap / 4}V${toLane}`;
  return `M${fromX} ${from.y}V${fromLane}${across}H${toX}V${to.y - 2}`;
}

// The shapes of step's chain in rows of columns cells (Capacity + 1 puts
// all in one row), with the cells of guessed marked as guessed: { width,
// height, rows, head, boxes, links, end, move, label }. A box is { slot,
// x, y, width, live, halves, label }: each half { field, cell, x, y,
// width, height, marked, guessed, text, textX, textY }, and the label
// its slot's number, { text, x, y }. A link or the move is an SVG path of
// straight lines; end is the marker's box, with its text's place.
export function chainShapes(step, columns = Cells, guessed = new Set()) {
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
    const x = Left + (at % columns) * pitch + (at > state.count ? Apart : 0);
    return {x, y: Above + Math.floor(at / columns) * Row};
  };
  const marked = changedCells(step);
  const boxes = Array.from({length: Capacity}, (_, slot) => {
    const {x, y} = place(slot);
    const halves = Fields.map((field, i) => ({
                                field,
                                cell: `${slot} ${field}`,
                                x,
                                y: y + i * Half,
                                width,
                                height: Half,
                                marked: marked.has(`${slot} ${field}`),
                                guessed: guessed.has(`${slot} ${field}`),
                                text: String(fieldOf(state, slot, field)),
                                textX: x + width / 2,
                                textY: y + i * Half + Baseline,
                              }));
    const label = {text: String(slot), x: x + width / 2, y: y - SlotRaise};
    return {slot, x, y, width, live: isLive(state, slot), halves, label};
  });
  const endAt = place("end");
  const end = {
    ...endAt,
    y: endAt.y + Half,
    width: EndWidth,
    height: Half,
    textX: endAt.x + EndWidth / 2,
    textY: endAt.y + Half + Baseline,
  };
  const chainRight = Left + Math.min(columns, Cells) * pitch + Apart;

  // From a box's Next to the next cell's left side, straight on one row,
  // else round by the gap between the rows.
  const link = (from, to) => {
    const y = from.y + 1.5 * Half;
    // The end marker is level with the Next halves.
    const row = to === end ? endAt.y : to.y;
    if (row === from.y) return `M${from.x + width} ${y}H${to.x - 2}`;
    const toY = row + 1.5 * Half;
    const between = from.y + 2 * Half + Below / 2;
    return `M${from.x + width} ${y}h${Gap / 2}V${between}H${Left - Gap / 2}V${toY}H${to.x - 2}`;
  };
  const live = boxes.filter((box) => box.live);
  const links = live.map((box, i) => link(box, live[i + 1] ?? end));
  const first = live[0] ?? end;
  const head = {x: 4, y: Above + Half + Font / 3};
  links.unshift(`M${Left - 12} ${Above + (first === end ? 1.5 : 1) * Half}H${first.x - 2}`);

  const {kind, slot: freed, last} = stepKind(step);
  const moves = kind === "middle" || kind === "head";
  const rows = Math.ceil(Cells / columns);
  return {
    width: chainRight,
    height: rows * Row,
    rows,
    head,
    boxes,
    links,
    end,
    move: moves ? moveOf(boxes[last], boxes[freed], chainRight) : null,
    label: chainLabel(state),
  };
}
