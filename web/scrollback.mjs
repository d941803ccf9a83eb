// The console's scrollback as plain data. A screen is its whole lines in
// blocks, one for each step, { step, lines, pieces }, and its open last
// line, the tail, which the entry follows. A piece is { text, className },
// className "" for what the program wrote to standard output; a mark,
// { text: "", step }, says that the line open where it comes, and every
// line after it, belong to that step, until the next mark. The page marks
// the start of a step's lines when the program asks for its entry: the
// line then open is that entry's prompt. As a terminal's scrollback does,
// the screen keeps at least the last Scrollback lines, and at most half as
// many again: past that Ceiling, it drops back to Scrollback, at a line's
// start.

export const Scrollback = 1000;
export const Ceiling = Scrollback + Scrollback / 2;

export const mark = (step) => ({text: "", className: "", step});
const isMark = (piece) => piece.step !== undefined;

export function lineEnds(text) {
  let count = 0;
  for (let at = text.indexOf("\n"); at !== -1; at = text.indexOf("\n", at + 1)) ++count;
  return count;
}

export function newScreen() {
  return {blocks: [], lines: 0, tail: [], step: 0};
}

// pieces with each run of one className joined into one piece, and no
// marks.
export function joined(pieces) {
  const result = [];
  for (const {text, className} of pieces) {
    if (text === "") continue;
    const last = result.at(-1);
    if (last?.className === className)
      last.text += text;
    else
      result.push({text, className});
  }
  return result;
}

// pieces without their first count lines, each up to and with its LF; the
// last mark among those dropped comes first, as it still holds for the
// lines that follow.
export function withoutLines(pieces, count) {
  let first = 0;
  let held = null;
  for (; first < pieces.length && count > 0; ++first) {
    const piece = pieces[first];
    if (isMark(piece)) held = piece;
    const ends = lineEnds(piece.text);
    // A piece whose last line goes on in the next piece is cut, not dropped.
    if (ends > count || (ends === count && !piece.text.endsWith("\n"))) break;
    count -= ends;
  }
  const kept = held ? [held] : [];
  if (count === 0) return [...kept, ...pieces.slice(first)];
  const {text, className} = pieces[first];
  let at = -1;
  for (; count > 0; --count) at = text.indexOf("\n", at + 1);
  return [...kept, {text: text.slice(at + 1), className}, ...pieces.slice(first + 1)];
}

// pieces with no more than their last count whole lines, and what follows.
export function lastLines(pieces, count) {
  const lines = pieces.reduce((sum, {text}) => sum + lineEnds(text), 0);
  return lines <= count ? pieces : withoutLines(pieces, lines - count);
}

// What is shown between two frames, kept bounded: past twice the Ceiling,
// only the lines that the next frame can keep, which gives addToScreen the
// same screen as all of them would.
export function boundedShown(shown, lines) {
  if (lines <= 2 * Ceiling) return {shown, lines};
  return {shown: lastLines(shown, Ceiling + 1), lines: Ceiling + 1};
}

// Adds the pieces shown since the last frame to screen: each line that
// they end goes to the block of its step, the last one's where it goes on;
// what follows the last line end is the new tail; past the Ceiling the
// first lines go. Returns what a drawing of the screen changes:
//   dropped   how many of the blocks there were before go from the front
//   first     the new pieces of the first of them that stays, where it lost lines
//   extended  the pieces that the last of them gains, where it stays whole
//   added     the new blocks, already cut where they lost lines
//   tail      the new tail's pieces
export function addToScreen(screen, shown) {
  const before = screen.blocks.length;
  let extended = [];
  const added = [];
  // Lines that end, all of the screen's step.
  const ended = (pieces) => {
    const lines = pieces.reduce((sum, {text}) => sum + lineEnds(text), 0);
    const last = screen.blocks.at(-1);
    screen.lines += lines;
    if (last?.step === screen.step) {
      last.lines += lines;
      last.pieces = joined([...last.pieces, ...pieces]);
      if (added.length === 0) extended.push(...pieces);
      return;
    }
    const block = {step: screen.step, lines, pieces: joined(pieces)};
    screen.blocks.push(block);
    added.push(block);
  };
  let open = screen.tail;
  for (const piece of shown) {
    if (isMark(piece)) {
      screen.step = piece.step;
      continue;
    }
    const cut = piece.text.lastIndexOf("\n") + 1;
    if (cut === 0) {
      open = [...open, piece];
      continue;
    }
    ended([...open, {text: piece.text.slice(0, cut), className: piece.className}]);
    open = [{text: piece.text.slice(cut), className: piece.className}];
  }
  screen.tail = joined(open);
  const change = {dropped: 0, first: null, extended: null, added, tail: screen.tail};
  if (extended.length !== 0 && before !== 0) change.extended = joined(extended);
  if (screen.lines <= Ceiling) return change;

  let count = screen.lines - Scrollback;
  screen.lines = Scrollback;
  let dropped = 0;
  while (count >= screen.blocks[0].lines) {
    count -= screen.blocks.shift().lines;
    ++dropped;
  }
  change.dropped = Math.min(dropped, before);
  change.added = added.slice(Math.max(0, dropped - before));
  // The old last block, extended, is now gone, or cut below.
  if (dropped >= before || (count > 0 && dropped === before - 1)) change.extended = null;
  if (count > 0) {
    const block = screen.blocks[0];
    block.lines -= count;
    block.pieces = withoutLines(block.pieces, count);
    if (dropped < before) change.first = block.pieces;
  }
  return change;
}
