// The program's work in words: what one step's entry made the program do,
// told from the dialogue's own state before and after it (steps.mjs): the
// phase it was read in, the number the program took, the list; and how the
// line typed was read, where the step knows it. Nothing here converts an
// entry: the number is the program's.
import {verdictOf, verdictWords} from "./guess.mjs";
import {deadSlotOf, EntryCapacity, stepKind} from "./state_model.mjs";

const notFound = (number) => `"The Number ${number} Could Not Be Found In The List"`;

// The line as the words quote it: a long one cut.
const quoted = (text) => `"${text.length > 24 ? `${text.slice(0, 24)}…` : text}"`;

// How the program read line, where that is not simply the number as
// typed: a line keeps its first nine bytes, and its number is its leading
// white space, sign and digits. Empty where it is the number as typed.
export function readingOf(line, number) {
  if (line === undefined) return "";
  const typed = line.endsWith("\r") ? line.slice(0, -1) : line;
  const bytes = new TextEncoder().encode(typed);
  if (bytes.length > EntryCapacity) {
    const kept = new TextDecoder().decode(bytes.subarray(0, EntryCapacity));
    const unit = bytes.length === typed.length ? "characters" : "bytes";
    return `The line ${quoted(typed)} has ${bytes.length} ${unit}: the program keeps its ` +
        `first nine, "${kept}", and reads ${number}. `;
  }
  if (typed === String(number)) return "";
  if (!/^[\t-\r ]*[+-]?\d/.test(typed))
    return `The entry ${quoted(typed)} starts with no number, so it is read as 0. `;
  return `The entry ${quoted(typed)} is read as ${number}, the number it starts with. `;
}

// Where a slot no longer live holds the number searched for, that the
// search never sees it.
function unseen(state, number, still) {
  const slot = deadSlotOf(state, number);
  if (slot === -1) return "";
  return ` The search stopped at -1 and never saw slot ${slot}, which ${still} ${number} but ` +
      `${still === "holds" ? "is" : "was"} no longer live.`;
}

// The entry as the step line names it: "delete 30", "append 5", or the
// empty line that ends a phase.
export function entryOf(step) {
  if (step.before === null) return "the fill";
  if (step.after.phase !== step.before.phase) return "an empty line";
  return `${step.before.phase} ${step.after.number}`;
}

// What the program did at step, in a sentence or two.
function doneAt(step) {
  const {kind, number, slot, last, moved} = stepKind(step);
  const {before} = step;
  const count = before && `ListCount went from ${before.count} to ${step.after.count}`;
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
      return `${number} is not in the list: the search followed Next from slot 0 to -1 ` +
          `without finding it, so the program printed ${notFound(number)}, and nothing ` +
          `changed.${unseen(before, number, "holds")}`;
    case "empty":
      return `The list is empty, so the search finds nothing: the program printed ` +
          `${notFound(number)}, and nothing changed.`;
    case "append":
      return `Appended ${number} in slot ${slot}, after the last node, ` +
          `slot ${slot - 1}, whose Next is ${slot} now, and ${count}.` +
          unseen(before, number, "held");
    case "first":
      return `Appended ${number} in slot 0, the head and the only node, and ${count}.`;
    case "held":
      return `${number} is in slot ${slot} already, and the list holds each number once, ` +
          `so the program printed "Error Setting", and nothing changed.`;
    case "full":
      return "The list is full, all ten slots live, so the program printed " +
          `"The List Is Full", and ${number} was not appended.` +
          (slot === -1 ? "" : ` ${number} is in slot ${slot} too, but the full test comes first.`);
    case "delete phase ends":
      return "The delete phase ends: now numbers to append.";
    default:
      return "The append phase ends, and with it slotlist.";
  }
}

// The words of step: how a guess made for it went, how its line was read,
// where that needs saying, and what the program did.
export function wordsOf(step) {
  const ended = step.before !== null && step.after.phase !== step.before.phase;
  const reading = step.before === null || ended ? "" : readingOf(step.line, step.after.number);
  const verdict = step.guess ? verdictWords(verdictOf(step.guess, step)) : "";
  return verdict + reading + doneAt(step);
}
