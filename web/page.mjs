// slotlist on a web page: the program's own code, built for WASI, runs at
// a console of the page's, which works as a terminal does, and the page
// shows the ten slots of its list at every step. This file wires the page:
// its keys, paste and buttons, the link that replays, and what each part
// shows as the run tells what happened; guess mode is guessing.mjs's, the
// frame of a course's page frame.mjs's.
import {fitFrame, focus, tellHeight} from "./frame.mjs";
import {createGuessing} from "./guessing.mjs";
import {compiledModule} from "./module.mjs";
import {fragmentOf, linesSent, linkFor, MaxLength, textPushed} from "./replay.mjs";
import {Run} from "./run.mjs";
import {createScreen} from "./screen.mjs";
import {createStepView} from "./step_view.mjs";
import {atLatest, go, goTo, latest, newSteps, record, shown} from "./steps.mjs";
import {echo, isCtrlD, LinesGiven, pasteLines, typesCharacter, wellFormed} from "./typing.mjs";

const element = (id) => document.getElementById(id);
const line = element("line");
const endButton = element("end");
const again = element("again");
const statusLine = element("status");
const scroller = element("console");
const link = element("replay");
const slider = element("at");
const chain = element("chain");
const screen = createScreen(element("output"), element("tail"), scroller, element("console-step"));
const drawStep = createStepView({
  ...Object.fromEntries(
      ["step", "at", "back", "forward", "latest", "words"].map((id) => [id, element(id)])),
  chain,
  room: () => slotsWidth,
  slots: element("slots-section"),
  table: element("slots"),
  said: {count: element("count"), was: element("was"), cells: element("changes")},
});
const encoder = new TextEncoder();
let slotsWidth = 0;

fitFrame(link);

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
let given = new LinesGiven();
let feeding = new TextDecoder();
let written = {1: [], 2: []};
let settled = [];
// The sends of this run, as the link holds them, and those still to
// replay.
let sent = "";
let replaying = [];
const guessBox = element("guess");
const guessing = createGuessing(
    {
      box: guessBox,
      check: element("check"),
      skip: element("skip"),
      tally: element("tally"),
      chain,
      table: element("slots")
    },
    {give, draw, focus, line, openLine: () => given.open, showLatest: () => go(steps, "latest")});

// The shown step, and how the run ended where it has and that step is the
// last; the console marks the shown step's lines where it is not the
// latest.
function draw() {
  if (steps === null) return;
  const ended = run.status !== null && atLatest(steps);
  drawStep(steps, ended ? ` slotlist exited with status ${run.status}.` : "", guessing.open);
  screen.showStep(atLatest(steps) ? null : shown(steps).index);
  const {phase} = latest(steps).after;
  if (phase === "delete" || phase === "append")
    line.setAttribute("aria-label", `Number to ${phase}`);
}

// Shows the latest step, as sending or typing does.
function toLatest() {
  if (steps !== null && go(steps, "latest")) draw();
}

function showLink() {
  const href = linkFor(location.href, sent, guessBox.checked);
  link.hidden = href === null;
  element("long").hidden = href !== null;
  if (href !== null) link.href = href;
}

// At a prompt: the next send of a link being replayed; or the next line
// held for a guess; or, with none left, the page settled, for whoever
// waits for that.
function atPrompt() {
  tellHeight();
  const next = replaying.shift();
  if (next === undefined) {
    if (guessing.next()) return;
    for (const resolve of settled.splice(0)) resolve();
  } else if (next.pushed === "") {
    endInput();
  } else if (next.pushed !== undefined) {
    sendTyped(next.pushed);
  } else {
    sendLines(next.lines, false);
  }
}

// Adds a send to the link, until the link would be too long.
function keep(send) {
  if (sent.length <= MaxLength) sent += send();
}

// What the nth run tells, for as long as it is the page's run.
function listener(runs) {
  const current = () => runs === runsBegun;
  return {
    progress(state) {
      if (!current()) return;
      if (steps === null) {
        steps = newSteps(state);
      } else {
        record(steps, state, given.next(!run.open), guessing.taken());
        guessing.count(latest(steps));
      }
      // The line open now is the prompt of the next entry.
      screen.startStep(latest(steps).index + 1);
    },
    output(fd, bytes) {
      if (!current()) return;
      const what = text(bytes);
      if (recording) written[fd].push(what);
      screen.show(what);
    },
    waiting() {
      if (!current()) return;
      draw();
      showLink();
      atPrompt();
    },
    exited(status) {
      if (!current()) return;
      line.disabled = true;
      endButton.disabled = true;
      statusLine.textContent = `slotlist exited with status ${status}.`;
      again.hidden = false;
      focus(again);
      replaying = [];
      guessing.ended();
      showLink();
      atPrompt();
    },
  };
}

// Gives text to the program, and tells what it was to the steps.
function give(typed) {
  given.give(typed);
  run.give(encoder.encode(typed));
}

// Lines typed or pasted, echoed after the prompt as a terminal does, and
// given to the program each with its LF; in guess mode, where held, each
// held for a guess first. Sending goes back to the latest step.
function sendLines(lines, held = guessing.on) {
  if (!run?.open) return;
  const wellFormedLines = lines.map(wellFormed);
  // No more lines than make the link too long need be encoded.
  keep(() => linesSent(wellFormedLines.slice(0, MaxLength + 1)));
  toLatest();
  screen.show(wellFormedLines.map((typed) => `${echo(typed)}\n`).join(""), "typed");
  showLink();
  if (held) {
    guessing.hold(wellFormedLines);
    if (run.waiting && guessing.open === null) guessing.next();
  } else {
    give(`${wellFormedLines.join("\n")}\n`);
  }
}

// Text given without a line end, as Ctrl-D gives what is typed at a POSIX
// terminal.
function sendTyped(typed) {
  if (!run?.open || typed === "") return;
  const given = wellFormed(typed);
  keep(() => textPushed(given));
  toLatest();
  screen.show(echo(given), "typed");
  give(given);
}

// The end of input; what is typed on the line goes first, and any line
// held for a guess, unguessed.
function endInput() {
  if (!run?.open) return;
  guessing.skipAll();
  sendTyped(line.value);
  line.value = "";
  keep(() => textPushed(""));
  toLatest();
  run.end();
}

guessBox.addEventListener("change", () => {
  if (!guessing.on) guessing.skipAll();
  showLink();
});

line.addEventListener("keydown", (event) => {
  // An input method's Enter ends what it composes, and sends nothing.
  if (event.isComposing || event.keyCode === 229 || guessing.key(event)) return;
  if (event.key === "Enter") {
    event.preventDefault();
    const typed = line.value;
    line.value = "";
    sendLines([typed]);
  } else if (isCtrlD(event)) {
    event.preventDefault();
    if (line.value === "") {
      endInput();
    } else {
      sendTyped(line.value);
      line.value = "";
    }
  }
});
// Typing shows the latest step again.
line.addEventListener("input", toLatest);

// A paste is given to the program at once, and read a line at a time, as
// from a pipe; what follows the last line end stays on the line.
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

// Going through the steps, by the buttons, the slider, or by keys on the
// slots; not while a guess is open, which is of the latest.
function step(where) {
  if (steps !== null && guessing.open === null && go(steps, where)) draw();
}
for (const where of ["back", "forward", "latest"])
  element(where).addEventListener("click", () => step(where));
slider.addEventListener("input", () => {
  if (steps !== null && guessing.open === null && goTo(steps, Number(slider.value))) draw();
  if (guessing.open !== null) draw();
});
const Keys = {
  ArrowLeft: "back",
  ArrowRight: "forward",
  Home: "first",
  End: "latest"
};
// A character typed on the slots goes to the entry, but a Space that
// presses a button.
element("slots-section").addEventListener("keydown", (event) => {
  if (guessing.key(event) || guessing.open !== null) return;
  if (typesCharacter(event) && !line.disabled &&
      !(event.key === " " && event.target.matches("button, input"))) {
    event.preventDefault();
    line.focus();
    line.setRangeText(event.key, line.selectionStart, line.selectionEnd, "end");
    toLatest();
    return;
  }
  if (!(event.key in Keys) || event.ctrlKey || event.altKey || event.metaKey) return;
  if (event.target === slider) return;  // which moves by itself
  event.preventDefault();
  step(Keys[event.key]);
});
// The chain is drawn in as many rows as its room needs: drawn again at
// the next frame when that room's width changes, which the drawing reads
// from here.
new ResizeObserver(([{contentRect}]) => {
  if (contentRect.width === slotsWidth) return;
  slotsWidth = contentRect.width;
  requestAnimationFrame(draw);
}).observe(element("slots-section"));

endButton.addEventListener("click", () => {
  endInput();
  line.focus();
});
again.addEventListener("click", () => begin([]));
// A click on the console types at the entry, but for one that selects
// text there.
scroller.addEventListener("click", () => {
  if (!line.disabled && document.getSelection().isCollapsed) line.focus();
});
// The last line, or the step shown, stays in view when the console's
// size changes.
new ResizeObserver(() => screen.scroll()).observe(scroller);

// A new run, which replays sends.
function begin(sends) {
  screen.clear();
  statusLine.textContent = "";
  again.hidden = true;
  line.value = "";
  line.disabled = false;
  endButton.disabled = false;
  steps = null;
  given = new LinesGiven();
  feeding = new TextDecoder();
  written = {1: [], 2: []};
  sent = "";
  replaying = sends;
  guessing.reset();
  run = new Run(module, listener(++runsBegun));
  run.start().catch(failed);
  focus(line);
}

// Replays the session of the link in the page's address, in guess mode
// where it asks for that, or says that it holds none; a link with no
// session starts none, but at load.
function replayLinked(atLoad) {
  const {guess, sends} = fragmentOf(location.hash);
  guessBox.checked ||= guess;
  if (sends !== undefined || atLoad) begin(sends ?? []);
  if (sends === null) {
    statusLine.textContent = "The link in the address could not be replayed: it holds no " +
        "session that this page writes.";
  }
}
// A link opened on the open page, or put in its address, replays its
// session in a new run.
addEventListener("hashchange", () => module && replayLinked(false));

// What tests drive and read, and no more: raw bytes as a pipe gives them
// (a string of their codes, not echoed), whether the program waits or has
// ended, and what it wrote, where the page's address asked for that.
const hook = {
  errors: [],
  settled: () => new Promise((resolve) => {
    const still = run === null || replaying.length !== 0 || !(run.waiting || run.status !== null);
    if (still)
      settled.push(resolve);
    else
      resolve();
  }),
  feed(codes) {
    const bytes = Uint8Array.from(codes, (c) => c.charCodeAt(0));
    given.give(feeding.decode(bytes, {stream: true}));
    run.give(bytes);
  },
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
      replayLinked(true);
    })
    .catch(failed);
