// The console's screen: what the program writes and what is typed, drawn
// a frame at a time. A frame puts the whole lines shown since the last one
// into a block of their own, leaving the blocks before it as they are, and
// the open last line into the tail, which the entry follows; then it
// scrolls to the end. What it keeps is worked out in scrollback.mjs.
import {addToScreen, boundedShown, lineEnds, newScreen} from "./scrollback.mjs";

// A piece as the screen shows it: a span where it has a class of its own.
function node({text, className}) {
  if (className === "") return document.createTextNode(text);
  const span = document.createElement("span");
  span.className = className;
  span.textContent = text;
  return span;
}

// The screen in output, whose blocks are its whole lines, and tail, its
// last line, inside scroller, which scrolls.
export function createScreen(output, tail, scroller) {
  let screen = newScreen();
  let shown = [];
  let shownLines = 0;
  let frame = 0;

  function draw() {
    frame = 0;
    const change = addToScreen(screen, shown);
    shown = [];
    shownLines = 0;
    for (let i = 0; i < change.dropped; ++i) output.firstElementChild.remove();
    if (change.first) output.firstElementChild.replaceChildren(...change.first.map(node));
    if (change.added) {
      const block = document.createElement("div");
      block.append(...change.added.pieces.map(node));
      output.append(block);
    }
    tail.replaceChildren(...change.tail.map(node));
    scroller.scrollTop = scroller.scrollHeight;
  }

  return {
    // Adds text to the screen at the next frame, in a span of className
    // where it has one.
    show(text, className = "") {
      shown.push({text, className});
      ({shown, lines: shownLines} = boundedShown(shown, shownLines + lineEnds(text)));
      frame ||= requestAnimationFrame(draw);
    },
    clear() {
      cancelAnimationFrame(frame);
      frame = 0;
      screen = newScreen();
      shown = [];
      shownLines = 0;
      output.replaceChildren();
      tail.replaceChildren();
    },
  };
}
