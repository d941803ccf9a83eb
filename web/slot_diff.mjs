// What an entry changed in the ten slots, and the line that says it. A
// state is the dialogue's as run.mjs takes it: slots, the ten slots'
// Number and Next in turn, and count, ListCount.

export const Capacity = 10;
export const Fields = ["Number", "Next"];

export const isLive = (state, slot) => slot < state.count;
export const fieldOf = (state, slot, field) => state.slots[2 * slot + Fields.indexOf(field)];

// Each cell that differs from before to after, in slot order, as
// { slot, field, from, to }; field is "Number", "Next" or "live".
export function changes(before, after) {
  const found = [];
  for (let slot = 0; slot < Capacity; ++slot) {
    for (const field of Fields) {
      const [from, to] = [fieldOf(before, slot, field), fieldOf(after, slot, field)];
      if (from !== to) found.push({slot, field, from, to});
    }
    const [was, is] = [isLive(before, slot), isLive(after, slot)];
    if (was !== is) found.push({slot, field: "live", from: was, to: is});
  }
  return found;
}

// What step's entry changed, as a set of "slot field" keys ("3 Number",
// "9 live"); empty for the fill, which no entry made.
export const changedCells = ({before, after}) => new Set(
    before === null ? [] : changes(before, after).map(({slot, field}) => `${slot} ${field}`));

function described({slot, field, from, to}) {
  if (field === "live") return `slot ${slot} ${to ? "live again" : "no longer live"}`;
  return `slot ${slot}'s ${field}, ${from} to ${to}`;
}

// The line under the slots in its parts: ListCount, what it was where the
// entry changed it, and every cell the entry changed. before is null for
// the list as the fill left it, which no entry made.
export function changesSaid(before, after) {
  const said = {count: String(after.count), was: "", cells: ""};
  if (before === null) return said;
  if (before.count !== after.count) said.was = `, was ${before.count}`;
  const found = changes(before, after);
  said.cells =
      found.length === 0 ? " No slot changed." : ` Changed: ${found.map(described).join("; ")}.`;
  return said;
}

// That line whole.
export const lineSaid = ({count, was, cells}) => `ListCount is ${count}${was}.${cells}`;
