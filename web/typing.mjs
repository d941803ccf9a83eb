// What is typed at the console, taken as a terminal takes it. Pure: the
// keys and the paste that it serves are wired in page.mjs.

// Characters of a line that its echo shows; a longer line is cut in the
// echo only.
export const EchoShown = 2000;

// text split into the characters that a reader sees, emoji and accents
// whole.
const segmenter = typeof Intl.Segmenter === "function" ?
    new Intl.Segmenter(undefined, {granularity: "grapheme"}) :
    null;
export const graphemes = (text) =>
    segmenter ? Array.from(segmenter.segment(text), ({segment}) => segment) : Array.from(text);

// A typed line as echoed: a very long one is cut at a whole character.
export function echo(typed) {
  if (typed.length <= EchoShown) return typed;
  const characters = graphemes(typed);
  if (characters.length <= EchoShown) return typed;
  return `${characters.slice(0, EchoShown).join("")}… (${characters.length} characters)`;
}

// text with each lone surrogate made U+FFFD, as its UTF-8 bytes have it:
// what is echoed is then what the program is given.
export const wellFormed = (text) => text.replace(
    /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, "\uFFFD");

// The entry's value after pasted replaced its selection, from start to
// end: the whole lines it makes, each without its LF, to be sent one by
// one as a pipe gives them, and what follows the last LF, which stays
// typed. Null where pasted has no LF: the paste is then the browser's own.
export function pasteLines(value, start, end, pasted) {
  if (!pasted.includes("\n")) return null;
  const lines = (value.slice(0, start) + pasted + value.slice(end)).split("\n");
  const rest = lines.pop();
  return {lines, rest};
}
