// The session's steps, as plain data. The first is the list as the fill
// left it; each entry that the program took is one more, with the
// dialogue before and after it (states as run.mjs takes them). One step is
// shown: the latest, unless the user went back. A long session keeps at
// least the last Kept steps, and at most half as many again.

export const Kept = 1000;

export function newSteps(start) {
  return {list: [{index: 0, before: null, after: start}], at: 0};
}

// Adds the step of the entry that led to state, and shows it.
export function record(steps, state) {
  const last = steps.list.at(-1);
  steps.list.push({index: last.index + 1, before: last.after, after: state});
  if (steps.list.length > Kept + Kept / 2) steps.list.splice(0, steps.list.length - Kept);
  steps.at = steps.list.length - 1;
}

export const shown = (steps) => steps.list[steps.at];
export const latest = (steps) => steps.list.at(-1);
export const atLatest = (steps) => steps.at === steps.list.length - 1;

// Shows another step: "back", "forward", "first" (the oldest kept) or
// "latest". Returns whether that moved.
export function go(steps, where) {
  const last = steps.list.length - 1;
  const at = {back: steps.at - 1, forward: steps.at + 1, first: 0, latest: last}[where];
  const to = Math.max(0, Math.min(last, at));
  const moved = to !== steps.at;
  steps.at = to;
  return moved;
}

// Where the shown step stands: "Step 3 of 9".
export const placeOf = (steps) => `Step ${shown(steps).index} of ${latest(steps).index}`;
