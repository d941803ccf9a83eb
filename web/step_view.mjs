// The shown step in the slot view: where it stands among the steps, on
// the step line and the slider, its chain, its table, its words and the
// line of what it changed. The buttons at either end stay in place, and
// say that they do nothing there.
import {createChainView} from "./chain_view.mjs";
import {createSlotView} from "./slot_view.mjs";
import {atLatest, first, latest, placeOf, shown} from "./steps.mjs";
import {entryOf, wordsOf} from "./words.mjs";

// Returns the function that draws steps' shown step in the elements given,
// with after added to the words (how the run ended, where it has).
export function createStepView(elements) {
  const drawChain = createChainView(elements.chain);
  const drawTable = createSlotView(elements.table, elements.said);
  return (steps, after = "") => {
    const step = shown(steps);
    const place = `${placeOf(steps)}: ${entryOf(step)}`;
    elements.step.textContent = place;
    const {at} = elements;
    [at.min, at.max, at.value] = [first(steps).index, latest(steps).index, step.index];
    at.setAttribute("aria-valuetext", place);
    const [oldest, last] = [steps.at === 0, atLatest(steps)];
    elements.back.setAttribute("aria-disabled", String(oldest));
    elements.forward.setAttribute("aria-disabled", String(last));
    elements.latest.setAttribute("aria-disabled", String(last));
    drawChain(step);
    drawTable(step);
    // The words are the page's one voice: set only when they change.
    const words = wordsOf(step) + after;
    if (elements.words.textContent !== words) elements.words.textContent = words;
  };
}
