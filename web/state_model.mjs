// The state model that every view reads: the dialogue's state as run.mjs
// takes it from the program, what kind of step an entry made, and what it
// changed in the ten slots. A state is { phase, entries, number, slots,
// count }: the phase the dialogue is in, the entries taken so far, the
// last one's number, the ten slots' Number and Next in turn, and
// ListCount.

export const Capacity = 10;
// An entry keeps at most this many bytes of its line, as console/entry.hpp
// has it.
export const EntryCapacity = 9;
export const Fields = ["Number", "Next"];
// The dialogue's phases, in the order the program numbers them.
export const Phases = ["fill", "delete", "append", "finished"];

export const isLive = (state, slot) => slot < state.count;
export const fieldOf = (state, slot, field) => state.slots[2 * slot + Fields.indexOf(field)];

// The live slot of state that holds number, or -1.
export function slotOf(state, number) {
  for (let slot = 0; slot < state.count; ++slot) {
    if (fieldOf(state, slot, "Number") === number) return slot;
  }
  return -1;
}

// The first slot no longer live that still holds number, or -1: the
// search stops at -1 and never sees it.
export function deadSlotOf(state, number) {
  for (let slot = state.count; slot < Capacity; ++slot) {
    if (fieldOf(state, slot, "Number") === number) return slot;
  }
  return -1;
}

// The slot that a deletion freed: the one whose Number changed, or the
// last one, which simply dropped off the end.
function freedSlot(before, after) {
  for (let slot = 0; slot < after.count; ++slot) {
    if (fieldOf(before, slot, "Number") !== fieldOf(after, slot, "Number")) return slot;
  }
  return after.count;
}

// What kind of step it is, and what its words and drawing name: the
// number taken, the slot it concerns, and for a deletion the old last
// slot and the number that moved from there.
export function stepKind({before, after}) {
  if (before === null) return {kind: "fill"};
  const {number} = after;
  const deleting = before.phase === "delete";
  if (after.phase !== before.phase)
    return {kind: deleting ? "delete phase ends" : "append phase ends"};
  if (deleting) {
    if (after.count === before.count)
      return {kind: before.count === 0 ? "empty" : "not found", number};
    const slot = freedSlot(before, after);
    const last = after.count;
    const kind = before.count === 1 ? "only" :
        slot === 0                  ? "head" :
        slot === last               ? "last" :
                                      "middle";
    return {kind, number, slot, last, moved: fieldOf(before, last, "Number")};
  }
  if (after.count > before.count)
    return {kind: before.count === 0 ? "first" : "append", number, slot: before.count};
  if (before.count === Capacity) return {kind: "full", number, slot: slotOf(before, number)};
  return {kind: "held", number, slot: slotOf(before, number)};
}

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
