// The console's screen: what the program writes and what is typed, drawn
// a frame at a time. A frame puts the whole lines shown since the last one
// into the block of their step, one element each, leaving the others as
// they are, and the open last line into the tail, which the entry follows;
// then it scrolls to the end, or to the step shown. What it keeps is
// worked out in scrollback.mjs.
import {addToScreen, boundedShown, lineEnds, mark, newScreen} from "./scrollback.mjs";

// A piece as the screen shows it: a span where it has a class of its own.
function node({text, className}) {
  if (className === "") return document.createTextNode(text);
  const span = document.createElement("span");
  span.className = className;
  span.textContent = text;
  return span;
}

function blockOf({step, pieces}) {
  const block = document.createElement("div");
  block.dataset.step = step;
  block.append(...pieces.map(node));
  return block;
}

// The screen in output, whose blocks are its whole lines, and tail, its
// last line, inside scroller, which scrolls; told says to a screen reader
// which lines are marked.
export function createScreen(output, tail, scroller, told) {
  let screen = newScreen();
  let shown = [];
  let shownLines = 0;
  let frame = 0;
  let back = null;   // the step shown, where it is not the latest
  let block = null;  // its lines, where the screen has them

  // Brings the step shown into view, or else the end.
  function scroll() {
    if (back === null) {
      scroller.scrollTop = scroller.scrollHeight;
    } else {
      const room = scroller.clientHeight - (block?.offsetHeight ?? 0);
      scroller.scrollTop = block ? block.offsetTop - Math.max(0, room / 2) : 0;
    }
  }

  // The step shown marked, its lines in view, or else the end.
  function marked() {
    scroller.classList.toggle("back", back !== null);
    block?.classList.remove("shown");
    block = back === null ? null : output.querySelector(`[data-step="${back}"]`);
    block?.classList.add("shown");
    if (back !== null && !block)
      output.dataset.gone = `Step ${back}'s lines have left the console; these came later.`;
    else
      delete output.dataset.gone;
    const said = back === null ? "" :
        block ? `The lines of step ${back} are marked; the lines after them came later.` :
                output.dataset.gone;
    if (told.textContent !== said) told.textContent = said;
    scroll();
  }

  function draw() {
    frame = 0;
    const change = addToScreen(screen, shown);
    shown = [];
    shownLines = 0;
    for (let i = 0; i < change.dropped; ++i) output.firstElementChild.remove();
    if (change.extended) output.lastElementChild.append(...change.extended.map(node));
    if (change.first) output.firstElementChild.replaceChildren(...change.first.map(node));
    output.append(...change.added.map(blockOf));
    tail.replaceChildren(...change.tail.map(node));
    marked();
  }

  const later = () => frame ||= requestAnimationFrame(draw);

  return {
    // Adds text to the screen at the next frame, in a span of className
    // where it has one.
    show(text, className = "") {
      shown.push({text, className});
      ({shown, lines: shownLines} = boundedShown(shown, shownLines + lineEnds(text)));
      later();
    },
    // The line open now, and those after it, are step's.
    startStep(step) {
      shown.push(mark(step));
    },
    // Marks step's lines, and sets apart those that came later; or, with
    // null, shows them all alike and keeps the end in view.
    showStep(step) {
      back = step;
      marked();
    },
    scroll,
    clear() {
      cancelAnimationFrame(frame);
      frame = 0;
      screen = newScreen();
      shown = [];
      shownLines = 0;
      back = null;
      scroller.classList.remove("back");
      delete output.dataset.gone;
      output.replaceChildren();
      tail.replaceChildren();
    },
  };
}
