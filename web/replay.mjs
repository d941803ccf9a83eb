// A session in a link: what was sent, in order, in the fragment of the
// page's address, which no browser sends to a server, after "replay=";
// and "guess" before it, joined by "&", where guess mode is on. A send is either the
// lines of one Enter or one paste, each given with its LF (kept as their
// texts, each after a "," but the first, then "."), or text given with
// Ctrl-D without a line end (its text, then "~"), which on an empty line
// ends the input. Each text is percent-encoded, "." and "~" too, so that
// lines of any characters survive.

export const Prefix = "#replay=";
// The longest fragment a link holds; a longer session is said to be too
// long rather than cut short.
export const MaxLength = 8000;

const encoded = (text) => encodeURIComponent(text).replace(
    /[.~]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);

// The lines of one Enter or paste, as the link holds them.
export const linesSent = (lines) => `${lines.map(encoded).join(",")}.`;

// Text given with Ctrl-D, as the link holds it.
export const textPushed = (text) => `${encoded(text)}~`;

// The sends of a fragment, each { lines } or { pushed }; null where it
// holds none, or is not one of these.
export function sendsOf(fragment) {
  const sends = fragment.startsWith(Prefix) ? fragment.slice(Prefix.length) : "";
  if (!fragment.startsWith(Prefix) || !/^([^.~]*[.~])*$/.test(sends)) return null;
  try {
    return Array.from(
        sends.matchAll(/([^.~]*)([.~])/g),
        ([, texts, end]) => end === "~" ? {pushed: decodeURIComponent(texts)} :
                                          {lines: texts.split(",").map(decodeURIComponent)});
  } catch {
    return null;
  }
}

// The parts of a fragment: whether it asks for guess mode, and its sends,
// or undefined where it holds none, or null where they are not sends.
export function fragmentOf(fragment) {
  const parts = fragment.replace(/^#/, "").split("&");
  const replay = parts.find((part) => part.startsWith(Prefix.slice(1)));
  return {guess: parts.includes("guess"), sends: replay && sendsOf(`#${replay}`)};
}

// The link that replays sent (the sends as the link holds them) on the page
// at address, in guess mode where guess is true; or null where it would be
// too long.
export const linkFor = (address, sent, guess = false) => sent.length > MaxLength ?
    null :
    `${address.split("#")[0]}#${guess ? "guess&" : ""}${Prefix.slice(1)}${sent}`;
