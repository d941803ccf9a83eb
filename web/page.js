// slotlist on a web page: the program's own code, built for WASI, runs
// here with its standard streams at a console of the page's, and the page
// shows the ten slots of its list at every prompt. Standard input and
// output are a terminal to the program, as at a console: what is typed is
// echoed, and the program ends the prompt's line when the input ends there.
"use strict";

// WASI's numbers (wasi_snapshot_preview1).
const Errno = { success: 0, badf: 8, spipe: 70 };
const CharacterDevice = 2;
// A terminal is read, written and polled, never sought or told: what
// makes the C library call it one (isatty).
const TerminalRights = (1n << 1n) | (1n << 6n) | (1n << 27n);
const WaitingStackSize = 4096; // as playground.cpp has it
const EchoShown = 2000; // characters of an echoed line; a longer one is cut in the echo only
// The screen keeps at least this many of the last lines, as a terminal's
// scrollback does, and at most half as many again.
const Scrollback = 1000;
const Prompts = {
  delete: "Key-in An Integer To Delete From List OR <Enter> To Exit): ",
  append: "Key-in An Integer To Append In The List OR <Enter> To Exit): ",
};

// proc_exit's way out of the program.
class Exit {
  constructor(status) {
    this.status = status;
  }
}

const element = (id) => document.getElementById(id);
const output = element("output");
const tail = element("tail");
const line = element("line");
const endButton = element("end");
const again = element("again");
const statusLine = element("status");
const screen = element("console");
const encoder = new TextEncoder();

// Bytes as the characters of the same codes: the program writes ASCII,
// and nothing it writes is lost or changed on the screen.
function text(bytes) {
  let result = "";
  for (let at = 0; at < bytes.length; at += 8192) {
    result += String.fromCharCode(...bytes.subarray(at, at + 8192));
  }
  return result;
}

function lineEnds(what) {
  let count = 0;
  for (let at = what.indexOf("\n"); at !== -1; at = what.indexOf("\n", at + 1)) ++count;
  return count;
}

// What is shown waits for the next frame, which puts it on the screen in
// one piece and scrolls once. Whole lines go into a block of their own, so
// that a frame lays out what it adds, not the whole screen (the cost check
// of tests/browser/page_test.mjs has the figures); the last line, still
// open, is the tail, which the entry follows.
let shown = [];
let frame = 0;
let screenLines = 0;

// Appends to the screen, which follows its last line.
function show(what, className = "") {
  shown.push([what, className]);
  frame ||= requestAnimationFrame(flush);
}

// Text, in a span of className if it has one.
function piece(what, className) {
  if (!className) return document.createTextNode(what);
  const span = document.createElement("span");
  span.className = className;
  span.textContent = what;
  return span;
}

function flush() {
  cancelAnimationFrame(frame);
  frame = 0;
  if (shown.length === 0) return;
  const pieces = [];
  for (const [what, className] of shown) {
    const last = pieces.at(-1);
    if (last?.className === className) last.what += what;
    else pieces.push({ what, className });
  }
  shown = [];
  const ended = pieces.findLastIndex(({ what }) => what.includes("\n"));
  if (ended !== -1) {
    const block = document.createElement("div");
    block.append(...tail.childNodes);
    for (const [i, { what, className }] of pieces.entries()) {
      if (i > ended) break;
      const cut = i === ended ? what.lastIndexOf("\n") + 1 : what.length;
      block.append(piece(what.slice(0, cut), className));
      pieces[i].what = what.slice(cut);
    }
    block.lines = lineEnds(block.textContent);
    screenLines += block.lines;
    output.append(block);
  }
  tail.append(...pieces.filter(({ what }) => what !== "").map(({ what, className }) => piece(what, className)));
  if (screenLines > Scrollback + Scrollback / 2) forget(screenLines - Scrollback);
  screen.scrollTop = screen.scrollHeight;
}

// Drops the screen's first count lines.
function forget(count) {
  screenLines -= count;
  for (let block = output.firstChild; count >= block.lines; block = output.firstChild) {
    count -= block.lines;
    block.remove();
  }
  const block = output.firstChild;
  block.lines -= count;
  while (count > 0) {
    const node = block.firstChild;
    const what = node.textContent;
    const ends = lineEnds(what);
    if (ends < count || (ends === count && what.endsWith("\n"))) {
      node.remove();
      count -= ends;
      continue;
    }
    let at = -1;
    for (; count > 0; --count) at = what.indexOf("\n", at + 1);
    node.textContent = what.slice(at + 1);
  }
}

// The ten slots as the page last drew them, to mark and tell what the
// last entry changed.
let drawn = null;
const Rows = [
  ["numbers", "Number"],
  ["links", "Next"],
];

// The slots' cells, a value each; a changed one is marked, and says so
// to whoever cannot see the mark.
function drawCell(cell, value, live, changed) {
  cell.textContent = value;
  cell.classList.toggle("dead", !live);
  cell.classList.toggle("changed", changed);
  if (!changed) return;
  const note = document.createElement("span");
  note.className = "unseen";
  note.textContent = " (changed)";
  cell.append(note);
}

function drawSlots(run) {
  const slots = Array.from(new Int32Array(run.memory.buffer, run.exports.List.value, 20));
  const count = new Int32Array(run.memory.buffer, run.exports.ListCount.value, 1)[0];
  const changes = [];
  for (let slot = 0; slot < 10; ++slot) {
    const live = slot < count;
    const wasLive = drawn && slot < drawn.count;
    Rows.forEach(([id, name], row) => {
      const value = slots[2 * slot + row];
      const before = drawn && drawn.slots[2 * slot + row];
      const changed = drawn !== null && before !== value;
      if (changed) changes.push(`slot ${slot}'s ${name}, ${before} to ${value}`);
      drawCell(element(id).cells[slot + 1], String(value), live, changed);
    });
    const changed = drawn !== null && wasLive !== live;
    if (changed) changes.push(`slot ${slot} ${live ? "live again" : "no longer live"}`);
    drawCell(element("live").cells[slot + 1], live ? "yes" : "no", live, changed);
  }
  const countChanged = drawn !== null && drawn.count !== count;
  element("count").textContent = String(count);
  element("count").classList.toggle("changed", countChanged);
  element("was").textContent = countChanged ? `, was ${drawn.count}` : "";
  element("changes").textContent =
    drawn === null ? "" : changes.length === 0 ? " No slot changed." : ` Changed: ${changes.join("; ")}.`;
  drawn = { slots, count };
}

// One run of the program, from its start to its exit.
class Run {
  constructor(module) {
    this.module = module;
    this.input = []; // chunks typed or fed, not yet read
    this.ended = false;
    this.stdout = [];
    this.stderr = [];
    this.lastWritten = ""; // the end of standard output, to tell which prompt waits
    this.status = null;
    this.waiting = false;
    this.wake = null;
    this.settled = [];
    this.unwinding = false;
    this.rewinding = false;
  }

  view() {
    return new DataView(this.memory.buffer);
  }

  bytes(address, length) {
    return new Uint8Array(this.memory.buffer, address, length);
  }

  // The system calls slotlist makes, and no more.
  imports() {
    return {
      wasi_snapshot_preview1: {
        fd_read: (fd, vectors, count, readAt) => this.read(fd, vectors, count, readAt),
        fd_write: (fd, vectors, count, writtenAt) => this.write(fd, vectors, count, writtenAt),
        fd_seek: () => Errno.spipe,
        fd_close: (fd) => (fd <= 2 ? Errno.success : Errno.badf),
        fd_fdstat_get: (fd, statAt) => this.describe(fd, statAt),
        poll_oneoff: (subscriptions, events, count, eventsAt) =>
          this.poll(subscriptions, events, count, eventsAt),
        proc_exit: (status) => {
          throw new Exit(status);
        },
      },
    };
  }

  // A read with nothing typed waits: the program's calls unwind to run()
  // and come back here once there is input (binaryen's asyncify).
  read(fd, vectors, count, readAt) {
    if (this.rewinding) {
      this.exports.asyncify_stop_rewind();
      this.rewinding = false;
    }
    if (fd !== 0) return Errno.badf;
    if (this.input.length === 0 && !this.ended) {
      const stack = this.exports.WaitingStack.value;
      this.view().setUint32(stack, stack + 8, true);
      this.view().setUint32(stack + 4, stack + WaitingStackSize, true);
      this.exports.asyncify_start_unwind(stack);
      this.unwinding = true;
      return Errno.success;
    }
    let read = 0;
    for (let i = 0; i < count && this.input.length !== 0; ++i) {
      const at = this.view().getUint32(vectors + 8 * i, true);
      const room = this.view().getUint32(vectors + 8 * i + 4, true);
      let filled = 0;
      while (filled < room && this.input.length !== 0) {
        const chunk = this.input[0];
        const taken = Math.min(room - filled, chunk.length);
        this.bytes(at + filled, taken).set(chunk.subarray(0, taken));
        filled += taken;
        if (taken === chunk.length) this.input.shift();
        else this.input[0] = chunk.subarray(taken);
      }
      read += filled;
    }
    this.view().setUint32(readAt, read, true);
    return Errno.success;
  }

  write(fd, vectors, count, writtenAt) {
    if (fd !== 1 && fd !== 2) return Errno.badf;
    let written = 0;
    for (let i = 0; i < count; ++i) {
      const at = this.view().getUint32(vectors + 8 * i, true);
      const length = this.view().getUint32(vectors + 8 * i + 4, true);
      const bytes = this.bytes(at, length).slice();
      const what = text(bytes);
      if (fd === 1) {
        this.stdout.push(bytes);
        this.lastWritten = (this.lastWritten + what).slice(-Prompts.append.length);
      } else {
        this.stderr.push(bytes);
      }
      show(what, fd === 2 ? "errors" : "");
      written += length;
    }
    this.view().setUint32(writtenAt, written, true);
    return Errno.success;
  }

  // Each standard stream is the terminal.
  describe(fd, statAt) {
    if (fd > 2) return Errno.badf;
    const view = this.view();
    for (let i = 0; i < 24; ++i) view.setUint8(statAt + i, 0);
    view.setUint8(statAt, CharacterDevice);
    view.setBigUint64(statAt + 8, TerminalRights, true);
    return Errno.success;
  }

  // Every stream is always ready: a read waits by itself, a write is taken whole.
  poll(subscriptions, events, count, eventsAt) {
    const view = this.view();
    for (let i = 0; i < count; ++i) {
      const subscription = subscriptions + 48 * i;
      const event = events + 32 * i;
      for (let j = 0; j < 32; ++j) view.setUint8(event + j, 0);
      view.setBigUint64(event, view.getBigUint64(subscription, true), true);
      view.setUint8(event + 10, view.getUint8(subscription + 8));
    }
    view.setUint32(eventsAt, count, true);
    return Errno.success;
  }

  async start() {
    const instance = await WebAssembly.instantiate(this.module, this.imports());
    this.exports = instance.exports;
    this.memory = instance.exports.memory;
    for (;;) {
      try {
        this.exports._start();
      } catch (error) {
        if (!(error instanceof Exit)) throw error;
        return this.finish(error.status);
      }
      if (!this.unwinding) return this.finish(0);
      this.exports.asyncify_stop_unwind();
      this.unwinding = false;
      await this.typed();
      this.exports.asyncify_start_rewind(this.exports.WaitingStack.value);
      this.rewinding = true;
    }
  }

  // Resolves once there is input, or its end.
  typed() {
    drawSlots(this);
    labelEntry(this.lastWritten);
    this.waiting = true;
    page.firstWait ??= performance.now();
    this.tellSettled();
    return new Promise((resolve) => {
      this.wake = resolve;
    });
  }

  // Resolves once the program waits for input or has exited.
  whenSettled() {
    if (this.waiting || this.status !== null) return Promise.resolve();
    return new Promise((resolve) => this.settled.push(resolve));
  }

  tellSettled() {
    for (const resolve of this.settled.splice(0)) resolve();
  }

  give(bytes) {
    if (this.ended || this.status !== null) return;
    if (bytes.length !== 0) this.input.push(bytes);
    this.resume();
  }

  end() {
    this.ended = true;
    this.resume();
  }

  resume() {
    if (!this.waiting) return;
    this.waiting = false;
    this.wake();
  }

  finish(status) {
    this.status = status;
    drawSlots(this);
    line.disabled = true;
    endButton.disabled = true;
    statusLine.textContent = `slotlist exited with status ${status}.`;
    again.hidden = false;
    again.focus();
    this.tellSettled();
  }
}

// The entry's name says what its number does, as the prompt before it does.
function labelEntry(written) {
  const phase = written.endsWith(Prompts.append) ? "append" : "delete";
  line.setAttribute("aria-label", `Number to ${phase}`);
}

let module = null;
let run = null;
let firstRun;
const started = new Promise((resolve) => {
  firstRun = resolve;
});

// Splits text into the characters a reader sees, emoji and accents whole.
const graphemes =
  typeof Intl.Segmenter === "function"
    ? (what) => Array.from(new Intl.Segmenter(undefined, { granularity: "grapheme" }).segment(what), (s) => s.segment)
    : (what) => Array.from(what);

// A typed line as echoed: a very long one is cut, on the screen only, at
// a whole character.
function echo(typed) {
  if (typed.length <= EchoShown) return typed;
  const characters = graphemes(typed);
  if (characters.length <= EchoShown) return typed;
  return `${characters.slice(0, EchoShown).join("")}… (${characters.length} characters)`;
}

function open() {
  return run !== null && !run.ended && run.status === null;
}

// A line typed and sent: echoed after the prompt, as a terminal does, and
// given with its LF.
function send(typed) {
  if (!open()) return;
  show(`${echo(typed)}\n`, "typed");
  run.give(encoder.encode(`${typed}\n`));
}

// What is typed on the line, sent without a line end, as Ctrl-D sends it
// at a POSIX terminal.
function sendTyped() {
  if (!open() || line.value === "") return;
  show(echo(line.value), "typed");
  run.give(encoder.encode(line.value));
  line.value = "";
}

// The end of input; what is typed on the line goes first, without a line end.
function endInput() {
  if (!open()) return;
  sendTyped();
  run.end();
}

line.addEventListener("keydown", (event) => {
  if (event.key === "Enter") {
    event.preventDefault();
    const typed = line.value;
    line.value = "";
    send(typed);
  } else if (event.ctrlKey && (event.key === "d" || event.key === "D")) {
    event.preventDefault();
    if (line.value === "") endInput();
    else sendTyped();
  }
});

// Pasted lines are sent one by one, as a pipe gives them; what follows the
// last line end stays on the line.
line.addEventListener("paste", (event) => {
  const pasted = event.clipboardData.getData("text");
  if (!pasted.includes("\n")) return;
  event.preventDefault();
  const start = line.selectionStart ?? line.value.length;
  const end = line.selectionEnd ?? line.value.length;
  const lines = (line.value.slice(0, start) + pasted + line.value.slice(end)).split("\n");
  line.value = lines.pop();
  for (const typed of lines) send(typed);
});

endButton.addEventListener("click", () => {
  endInput();
  line.focus();
});
// The last line stays in view when the console's size changes.
new ResizeObserver(() => {
  screen.scrollTop = screen.scrollHeight;
}).observe(screen);
screen.addEventListener("click", () => {
  if (!line.disabled) line.focus();
});
again.addEventListener("click", () => begin());

function begin() {
  shown = [];
  output.textContent = "";
  tail.textContent = "";
  screenLines = 0;
  statusLine.textContent = "";
  again.hidden = true;
  line.value = "";
  line.disabled = false;
  endButton.disabled = false;
  drawn = null;
  run = new Run(module);
  run.start().catch(failed);
  firstRun();
  line.focus();
}

function failed(error) {
  page.errors.push(String(error));
  statusLine.textContent = `The page failed: ${error}`;
}
window.addEventListener("error", (event) => failed(event.message));
window.addEventListener("unhandledrejection", (event) => failed(event.reason));

// What tests drive and read: lines as typed, raw bytes as a pipe gives
// them (a string of their codes, not echoed), the end of input, what the
// program wrote and what the screen shows (each as a string of byte codes).
const page = {
  errors: [],
  firstWait: undefined,
  type: send,
  feed: (codes) => run.give(Uint8Array.from(codes, (c) => c.charCodeAt(0))),
  end: endInput,
  settled: () => started.then(() => run.whenSettled()),
  get waiting() {
    return run !== null && run.waiting;
  },
  get status() {
    return run === null ? null : run.status;
  },
  stdout: () => run.stdout.map(text).join(""),
  stderr: () => run.stderr.map(text).join(""),
  screen: () => {
    flush();
    return screen.textContent;
  },
};
window.slotlist = page;

function moduleBytes() {
  const inline = document.getElementById("slotlist-module");
  if (inline) return Uint8Array.from(atob(inline.textContent.trim()), (c) => c.charCodeAt(0));
  return fetch("slotlist.wasm").then((response) => {
    if (!response.ok) throw new Error(`slotlist.wasm: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
  });
}

for (let slot = 0; slot < 10; ++slot) {
  const heading = document.createElement("th");
  heading.scope = "col";
  heading.textContent = String(slot);
  document.querySelector("#slots thead tr").append(heading);
  for (const row of ["numbers", "links", "live"]) element(row).append(document.createElement("td"));
}

Promise.resolve(moduleBytes())
  .then((bytes) => WebAssembly.compile(bytes))
  .then((compiled) => {
    module = compiled;
    begin();
  })
  .catch(failed);
