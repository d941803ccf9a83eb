// The session's steps, as plain data. The first is the list as the fill
// left it; each entry that the program took is one more, with the
// dialogue before and after it (states as run.mjs takes them), the line
// it was read from, where that is known, and the guess made for it in
// guess mode (guess.mjs). One step is shown: the latest,
// unless the user went back. A long session keeps at least the last Kept
// steps, and at most half as many again.

export const Kept = 1000;

export function newSteps(start) {
  return {list: [{index: 0, before: null, after: start}], at: 0};
}

// Adds the step of the entry that led to state, read from line, with the
// guess made for it, where one was; and shows it.
export function record(steps, state, line, guess) {
  const last = steps.list.at(-1);
  steps.list.push({index: last.index + 1, before: last.after, after: state, line, guess});
  if (steps.list.length > Kept + Kept / 2) steps.list.splice(0, steps.list.length - Kept);
  steps.at = steps.list.length - 1;
}

export const shown = (steps) => steps.list[steps.at];
export const first = (steps) => steps.list[0];
export const latest = (steps) => steps.list.at(-1);
export const atLatest = (steps) => steps.at === steps.list.length - 1;

// Shows the step of index, or the nearest kept. Returns whether that moved.
export function goTo(steps, index) {
  const to = Math.max(0, Math.min(steps.list.length - 1, index - first(steps).index));
  const moved = to !== steps.at;
  steps.at = to;
  return moved;
}

// Shows another step: "back", "forward", "first" (the oldest kept) or
// "latest". Returns whether that moved.
export function go(steps, where) {
  const {index} = shown(steps);
  const to = {back: index - 1, forward: index + 1, first: -Infinity, latest: Infinity}[where];
  return goTo(steps, to);
}

// Where the shown step stands: "Step 3 of 9".
export const placeOf = (steps) => `Step ${shown(steps).index} of ${latest(steps).index}`;
