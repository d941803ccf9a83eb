// The shown step in the slot view: where it stands among the steps, on
// the step line and the slider, its chain, its table, its words and the
// line of what it changed. The buttons at either end stay in place, and
// say that they do nothing there.
import {createChainView} from "./chain_view.mjs";
import {askedFor} from "./guess.mjs";
import {createSlotView} from "./slot_view.mjs";
import {atLatest, first, latest, placeOf, shown} from "./steps.mjs";
import {entryOf, wordsOf} from "./words.mjs";

// Returns the function that draws steps' shown step in the elements given,
// with after added to the words (how the run ended, where it has); or,
// while a guess is open, the slots as they stand for it, its cells marked
// and the words asking for it.
export function createStepView(elements) {
  const drawChain = createChainView(elements.chain, elements.room);
  const drawTable = createSlotView(elements.table, elements.said);
  return (steps, after = "", open = null) => {
    const shownStep = shown(steps);
    const step = open ? {before: null, after: shownStep.after} : shownStep;
    const place = `${placeOf(steps)}: ${entryOf(shownStep)}`;
    elements.step.textContent = place;
    const {at} = elements;
    [at.min, at.max, at.value] = [first(steps).index, latest(steps).index, shownStep.index];
    at.setAttribute("aria-valuetext", place);
    const [oldest, last] = [steps.at === 0 || open !== null, atLatest(steps) || open !== null];
    elements.back.setAttribute("aria-disabled", String(oldest));
    elements.forward.setAttribute("aria-disabled", String(last));
    elements.latest.setAttribute("aria-disabled", String(last));
    const guessed = (open ? open.marked : step.guess) ?? new Set();
    elements.slots.classList.toggle("guessing", open !== null);
    drawChain(step, guessed, open);
    drawTable(step, guessed);
    // The words are the page's one voice: set only when they change.
    const words = open ? askedFor(open.line, step.after.phase) : wordsOf(step) + after;
    if (elements.words.textContent !== words) elements.words.textContent = words;
  };
}
