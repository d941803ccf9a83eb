// The console's scrollback as plain data. A screen is its whole lines in
// blocks, { lines, pieces }, and its open last line, the tail, which the
// entry follows; a piece is { text, className }, className "" for what the
// program wrote to standard output. As a terminal's scrollback does, it
// keeps at least the last Scrollback lines, and at most half as many
// again: past that Ceiling, it drops back to Scrollback, at a line's start.

export const Scrollback = 1000;
export const Ceiling = Scrollback + Scrollback / 2;

export function lineEnds(text) {
  let count = 0;
  for (let at = text.indexOf("\n"); at !== -1; at = text.indexOf("\n", at + 1)) ++count;
  return count;
}

export function newScreen() {
  return {blocks: [], lines: 0, tail: []};
}

// pieces with each run of one className joined into one piece.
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

// pieces cut after their last LF: [the whole lines, the rest].
export function splitAfterLastLine(pieces) {
  const last = pieces.findLastIndex(({text}) => text.includes("\n"));
  if (last === -1) return [[], pieces];
  const {text, className} = pieces[last];
  const cut = text.lastIndexOf("\n") + 1;
  const rest = text.slice(cut) === "" ? [] : [{text: text.slice(cut), className}];
  return [
    [...pieces.slice(0, last), {text: text.slice(0, cut), className}],
    [...rest, ...pieces.slice(last + 1)]
  ];
}

// pieces without their first count lines, each up to and with its LF.
export function withoutLines(pieces, count) {
  let first = 0;
  for (; first < pieces.length && count > 0; ++first) {
    const {text} = pieces[first];
    const ends = lineEnds(text);
    // A piece whose last line goes on in the next piece is cut, not dropped.
    if (ends > count || (ends === count && !text.endsWith("\n"))) break;
    count -= ends;
  }
  if (count === 0) return pieces.slice(first);
  const {text, className} = pieces[first];
  let at = -1;
  for (; count > 0; --count) at = text.indexOf("\n", at + 1);
  return [{text: text.slice(at + 1), className}, ...pieces.slice(first + 1)];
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

// Adds the pieces shown since the last frame to screen: the tail and the
// whole lines shown make a new block, what follows them is the new tail,
// and past the Ceiling the first lines go. Returns what a drawing of the
// screen changes:
//   dropped  how many of the blocks there were before go from the front
//   first    the new pieces of the first of them that stays, where it lost lines
//   added    the new block, if any, already cut where it lost lines
//   tail     the new tail's pieces
export function addToScreen(screen, shown) {
  const before = screen.blocks.length;
  const [whole, rest] = splitAfterLastLine(joined([...screen.tail, ...shown]));
  screen.tail = rest;
  const change = {dropped: 0, first: null, added: null, tail: rest};
  if (whole.length === 0) return change;
  change.added = {lines: whole.reduce((sum, {text}) => sum + lineEnds(text), 0), pieces: whole};
  screen.blocks.push(change.added);
  screen.lines += change.added.lines;
  if (screen.lines <= Ceiling) return change;

  let count = screen.lines - Scrollback;
  screen.lines = Scrollback;
  while (count >= screen.blocks[0].lines) {
    count -= screen.blocks.shift().lines;
    ++change.dropped;
  }
  if (count > 0) {
    const {lines, pieces} = screen.blocks[0];
    screen.blocks[0] = {lines: lines - count, pieces: withoutLines(pieces, count)};
    if (change.dropped < before) change.first = screen.blocks[0].pieces;
  }
  change.added = screen.blocks.at(-1);
  change.dropped = Math.min(change.dropped, before);
  return change;
}
