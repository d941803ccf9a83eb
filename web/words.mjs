// The program's work in words: what one step's entry made the program do,
// told from the dialogue's own state before and after it (steps.mjs): the
// phase it was read in, the number the program took, the list. Nothing here
// converts an entry.
import {Capacity, fieldOf} from "./slot_diff.mjs";

// The slot that a deletion freed: the one whose Number changed, or the
// last one, which simply dropped off the end.
function freedSlot(before, after) {
  for (let slot = 0; slot < after.count; ++slot) {
    if (fieldOf(before, slot, "Number") !== fieldOf(after, slot, "Number")) return slot;
  }
  return after.count;
}

// The live slot of state that holds number, or -1.
function slotOf(state, number) {
  for (let slot = 0; slot < state.count; ++slot) {
    if (fieldOf(state, slot, "Number") === number) return slot;
  }
  return -1;
}

// What kind of step it is, and what its words name.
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
  if (before.count === Capacity) return {kind: "full", number};
  return {kind: "held", number, slot: slotOf(before, number)};
}

// The entry as the step line names it: "delete 30", "append 5", or the
// empty line that ends a phase.
export function entryOf(step) {
  if (step.before === null) return "the fill";
  if (step.after.phase !== step.before.phase) return "an empty line";
  return `${step.before.phase} ${step.after.number}`;
}

// One sentence that tells the step.
export function wordsOf(step) {
  const {kind, number, slot, last, moved} = stepKind(step);
  const count = step.before && `ListCount went from ${step.before.count} to ${step.after.count}`;
  const newLast = `slot ${last - 1} became the last, its Next -1`;
  const dropped = (kept) => `slot ${last} keeps ${kept} but is no longer live`;
  const movedIn = `${moved} moved in from slot ${last}, the last node`;
  switch (kind) {
    case "fill":
      return "The fill appended 10 to 100 in slots 0 to 9, each linked to the next, " +
          "and ListCount is 10.";
    case "middle":
      return `Deleted ${number} from slot ${slot}: ${movedIn}, so that no hole is left, ` +
          `${newLast}, ${count}, and ${dropped(moved)}.`;
    case "head":
      return `Deleted ${number} from slot 0, the head: ${movedIn}, so that ${moved} is ` +
          `the head now, ${newLast}, ${count}, and ${dropped(moved)}.`;
    case "last":
      return `Deleted ${number} from slot ${slot}, the last node: nothing moved, ` +
          `${newLast}, ${count}, and ${dropped(number)}.`;
    case "only":
      return `Deleted ${number} from slot 0, the only node: the list is empty, ` +
          `${count}, and ${dropped(number)}.`;
    case "not found":
      return `${number} is not in the list: the search followed Next from slot 0 ` +
          "to -1 without finding it, and nothing changed.";
    case "empty":
      return `The list is empty, so ${number} is not in it, and nothing changed.`;
    case "append":
      return `Appended ${number} in slot ${slot}, after the last node, ` +
          `slot ${slot - 1}, whose Next is ${slot} now, and ${count}.`;
    case "first":
      return `Appended ${number} in slot 0, the head and the only node, and ${count}.`;
    case "held":
      return `${number} is in slot ${slot} already, and the list holds each number ` +
          "once, so nothing changed.";
    case "full":
      return `The list is full, all ten slots live, so ${number} was not appended, ` +
          "and nothing changed.";
    case "delete phase ends":
      return "The delete phase ends: now numbers to append.";
    default:
      return "The append phase ends, and with it slotlist.";
  }
}
