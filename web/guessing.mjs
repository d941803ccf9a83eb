// Guess mode, wired: the lines typed while it is on, each held for a guess
// in turn; the guess open, whose cells the mouse, touch and keys mark on
// the chain and the table; Check and Skip; and the session's tally. What
// a guess means, and its words, are guess.mjs's.
import {isRight, moved, tallyOf, verdictOf} from "./guess.mjs";

// Returns guess mode over the elements given (box, the switch; check,
// skip, tally; chain and table, where the cells are), which works the
// page through page: give(text) to the program, draw(), focus(element) as
// the frame allows it, line, the entry, openLine(), what is given of the
// line not yet ended, and showLatest(), which shows the latest step
// without drawing it.
export function createGuessing({box, check, skip, tally, chain, table}, page) {
  const {give, draw, focus, line: entry, openLine, showLatest} = page;
  let held = [];
  let open = null;    // { held, line, marked, cursor }
  let taking = null;  // the marks given with the entry the program takes
  let told = {right: 0, made: 0};

  const focusCursor = () => {
    const target = chain.querySelector(`[data-cell="${open.cursor}"]`);
    if (target) focus(target);
  };
  const shown = (isOpen) => (check.hidden = skip.hidden = !isOpen);

  function close() {
    open = null;
    shown(false);
    draw();
  }

  // Gives the open guess's line to the program, with its marks where it
  // was checked, to be told at its step, or none where it was skipped.
  function decide(checked) {
    if (open === null) return;
    const {held: typed, marked} = open;
    taking = checked ? marked : null;
    close();
    give(`${typed}\n`);
    focus(entry);
  }

  // Marks or clears a cell of the open guess.
  function toggle(cell) {
    if (open === null || !cell) return;
    open.cursor = cell;
    if (!open.marked.delete(cell)) open.marked.add(cell);
    draw();
    focusCursor();
  }

  const guessing = {
    get on() {
      return box.checked;
    },
    // The guess open, or null.
    get open() {
      return open;
    },

    hold(lines) {
      held.push(...lines);
    },

    // At a prompt: opens the guess for the next line held, where there is
    // one; an empty line, which ends a phase, is given at once. Returns
    // whether a line went to the program.
    next() {
      const line = held.shift();
      if (line === undefined) return false;
      if (line === "") {
        give("\n");
        return true;
      }
      // The line as the program will read it: what Ctrl-D gave before it too.
      open = {held: line, line: openLine() + line, marked: new Set(), cursor: "0 Number"};
      shown(true);
      showLatest();
      draw();
      focusCursor();
      return false;
    },

    // The marks given with the entry the program has taken, or undefined
    // where it took one unguessed.
    taken() {
      const marks = taking ?? undefined;
      taking = null;
      return marks;
    },

    // Counts step's guess in the tally, where it has one.
    count(step) {
      if (!step.guess) return;
      told = {
        right: told.right + (isRight(verdictOf(step.guess, step)) ? 1 : 0),
        made: told.made + 1
      };
      tally.textContent = tallyOf(told);
    },

    // Every line held goes to the program unguessed, as Skip gives it.
    skipAll() {
      decide(false);
      if (held.length) give(`${held.splice(0).join("\n")}\n`);
    },

    // A new run's guess mode: nothing held, nothing open, nothing told.
    reset() {
      held = [];
      open = taking = null;
      shown(false);
      told = {right: 0, made: 0};
      tally.textContent = "";
    },

    // The run has ended: nothing is held or open any more.
    ended() {
      held = [];
      close();
    },

    // While a guess is open: the arrow keys move between its cells, Space
    // marks or clears one, Enter checks and Esc skips. Returns whether the
    // key was the guess's.
    key(event) {
      if (open === null || event.ctrlKey || event.altKey || event.metaKey) return false;
      const {key, target} = event;
      const onCells = target.closest("#chain, #slots") !== null;
      if (key === "Escape" || (key === "Enter" && !target.matches("button"))) {
        decide(key === "Enter");
      } else if (key === " " && onCells) {
        toggle(open.cursor);
      } else if (key.startsWith("Arrow") && onCells) {
        open.cursor = moved(open.cursor, key);
        draw();
        focusCursor();
      } else {
        return false;
      }
      event.preventDefault();
      return true;
    },
  };

  check.addEventListener("click", () => decide(true));
  skip.addEventListener("click", () => decide(false));
  // A cell of the chain or the table marked by the mouse or by touch.
  for (const view of [chain, table]) {
    view.addEventListener(
        "click", (event) => toggle(event.target.closest("[data-cell]")?.dataset.cell));
  }
  return guessing;
}
