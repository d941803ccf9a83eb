// slotlist on a web page: the program's own code, built for WASI, runs at
// a console of the page's, which works as a terminal does, and the page
// shows the ten slots of its list at every prompt. This file wires the
// page: its keys, paste and buttons, and what each part shows as the run
// tells what happened.
import {compiledModule} from "./module.mjs";
import {Run} from "./run.mjs";
import {createScreen} from "./screen.mjs";
import {createSlotView} from "./slot_view.mjs";
import {newSteps, record, shown} from "./steps.mjs";
import {echo, pasteLines, wellFormed} from "./typing.mjs";

const element = (id) => document.getElementById(id);
const line = element("line");
const endButton = element("end");
const again = element("again");
const statusLine = element("status");
const scroller = element("console");
const screen = createScreen(element("output"), element("tail"), scroller);
const drawSlots = createSlotView(
    element("slots"), {count: element("count"), was: element("was"), cells: element("changes")});
const encoder = new TextEncoder();

// Bytes as the characters of the same codes, each widened to UTF-16: the
// program writes ASCII, and nothing it writes is lost or changed on the
// screen.
const wide = new TextDecoder("utf-16le");
const text = (bytes) => wide.decode(Uint16Array.from(bytes));

// What a test asks for: standard output and error kept whole, with
// ?record in the page's address. Else nothing is kept of them but the
// screen.
const recording = new URLSearchParams(location.search).has("record");
let module = null;
let run = null;
let runsBegun = 0;
let steps = null;
let written = {1: [], 2: []};
let settled = [];

function tellSettled() {
  for (const resolve of settled.splice(0)) resolve();
}

function drawStep() {
  const step = shown(steps);
  drawSlots(step);
  // The entry's name says what its number does, as the prompt before it does.
  line.setAttribute("aria-label", `Number to ${step.after.phase}`);
}

// What the runth run tells, for as long as it is the page's run.
function listener(runs) {
  const current = () => runs === runsBegun;
  return {
    progress(state) {
      if (!current()) return;
      if (steps === null)
        steps = newSteps(state);
      else
        record(steps, state);
    },
    output(fd, bytes) {
      if (!current()) return;
      const what = text(bytes);
      if (recording) written[fd].push(what);
      screen.show(what);
    },
    waiting() {
      if (!current()) return;
      drawStep();
      tellSettled();
    },
    exited(status) {
      if (!current()) return;
      drawStep();
      line.disabled = true;
      endButton.disabled = true;
      statusLine.textContent = `slotlist exited with status ${status}.`;
      again.hidden = false;
      again.focus();
      tellSettled();
    },
  };
}

// Lines typed or pasted, echoed after the prompt as a terminal does, and
// given to the program each with its LF.
function sendLines(lines) {
  if (!run?.open) return;
  const sent = lines.map(wellFormed);
  screen.show(sent.map((typed) => `${echo(typed)}\n`).join(""), "typed");
  run.give(encoder.encode(`${sent.join("\n")}\n`));
}

// What is typed on the line, given without a line end, as Ctrl-D gives it
// at a POSIX terminal.
function sendTyped() {
  if (!run?.open || line.value === "") return;
  const typed = wellFormed(line.value);
  line.value = "";
  screen.show(echo(typed), "typed");
  run.give(encoder.encode(typed));
}

// The end of input; what is typed on the line goes first.
function endInput() {
  if (!run?.open) return;
  sendTyped();
  run.end();
}

const isCtrlD = (event) => event.ctrlKey && !event.altKey && !event.metaKey &&
    (event.key === "d" || event.key === "D" || event.code === "KeyD");

line.addEventListener("keydown", (event) => {
  // An input method's Enter ends what it composes, and sends nothing.
  if (event.isComposing || event.keyCode === 229) return;
  if (event.key === "Enter") {
    event.preventDefault();
    const typed = line.value;
    line.value = "";
    sendLines([typed]);
  } else if (isCtrlD(event)) {
    event.preventDefault();
    if (line.value === "")
      endInput();
    else
      sendTyped();
  }
});

// Pasted lines are sent one by one, as a pipe gives them; what follows the
// last line end stays on the line.
line.addEventListener("paste", (event) => {
  const end = line.value.length;
  const pasted = pasteLines(
      line.value, line.selectionStart ?? end, line.selectionEnd ?? end,
      event.clipboardData.getData("text"));
  if (pasted === null) return;
  event.preventDefault();
  line.value = pasted.rest;
  sendLines(pasted.lines);
});

endButton.addEventListener("click", () => {
  endInput();
  line.focus();
});
again.addEventListener("click", () => begin());
// A click on the console types at the entry, but for one that selects
// text there.
scroller.addEventListener("click", () => {
  if (!line.disabled && document.getSelection().isCollapsed) line.focus();
});
// The last line stays in view when the console's size changes.
new ResizeObserver(() => {
  scroller.scrollTop = scroller.scrollHeight;
}).observe(scroller);

function begin() {
  screen.clear();
  statusLine.textContent = "";
  again.hidden = true;
  line.value = "";
  line.disabled = false;
  endButton.disabled = false;
  steps = null;
  written = {1: [], 2: []};
  run = new Run(module, listener(++runsBegun));
  run.start().catch(failed);
  line.focus();
}

// What tests drive and read, and no more: raw bytes as a pipe gives them
// (a string of their codes, not echoed), whether the program waits or has
// ended, and what it wrote, where the page's address asked for that.
const hook = {
  errors: [],
  settled: () => new Promise(
      (resolve) =>
          (run !== null && (run.waiting || run.status !== null) ? resolve() :
                                                                  settled.push(resolve))),
  feed: (codes) => run.give(Uint8Array.from(codes, (c) => c.charCodeAt(0))),
  get status() {
    return run === null ? null : run.status;
  },
  stdout: () => written[1].join(""),
  stderr: () => written[2].join(""),
};
window.slotlist = hook;

function failed(error) {
  hook.errors.push(String(error));
  statusLine.textContent = `The page failed: ${error}`;
}
window.addEventListener("error", (event) => failed(event.message));
window.addEventListener("unhandledrejection", (event) => failed(event.reason));

compiledModule()
    .then((compiled) => {
      module = compiled;
      begin();
    })
    .catch(failed);
