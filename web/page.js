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
const WaitingStackSize = 4096;  // as playground.cpp has it
const EchoShown = 2000;  // characters of an echoed line; a longer one is cut in the echo only

// proc_exit's way out of the program.
class Exit {
  constructor(status) {
    this.status = status;
  }
}

const element = (id) => document.getElementById(id);
const output = element("output");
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

// Appends to the screen, which follows its last line.
function show(what, className) {
  if (className) {
    const span = document.createElement("span");
    span.className = className;
    span.textContent = what;
    output.append(span);
  } else {
    output.append(what);
  }
  screen.scrollTop = screen.scrollHeight;
}

// The ten slots as the page last drew them, to mark what the last entry
// changed.
let drawn = null;

function drawSlots(run) {
  const slots = new Int32Array(run.memory.buffer, run.exports.List.value, 20);
  const count = new Int32Array(run.memory.buffer, run.exports.ListCount.value, 1)[0];
  const now = [count, ...slots];
  const rows = [element("numbers"), element("links"), element("live")];
  for (let slot = 0; slot < 10; ++slot) {
    const live = slot < count;
    const values = [slots[2 * slot], slots[2 * slot + 1], live ? "yes" : "no"];
    const before = drawn && [drawn[1 + 2 * slot], drawn[2 + 2 * slot], slot < drawn[0] ? "yes" : "no"];
    values.forEach((value, row) => {
      const cell = rows[row].cells[slot + 1];
      cell.textContent = String(value);
      cell.classList.toggle("dead", !live);
      cell.classList.toggle("changed", before !== null && before[row] !== value);
    });
  }
  element("count").textContent = String(count);
  element("count").classList.toggle("changed", drawn !== null && drawn[0] !== count);
  drawn = now;
}

// One run of the program, from its start to its exit.
class Run {
  constructor(module) {
    this.module = module;
    this.input = [];  // chunks typed or fed, not yet read
    this.ended = false;
    this.stdout = [];
    this.stderr = [];
    this.status = null;
    this.waiting = false;
    this.wake = null;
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
      (fd === 1 ? this.stdout : this.stderr).push(bytes);
      show(text(bytes), fd === 2 ? "errors" : null);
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
    this.waiting = true;
    page.firstWait ??= performance.now();
    return new Promise((resolve) => {
      this.wake = resolve;
    });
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
  }
}

let module = null;
let run = null;

// A line typed and sent: echoed after the prompt, as a terminal does, and
// given with its LF. A very long line is cut in the echo only.
function send(typed) {
  if (!run || run.ended || run.status !== null) return;
  const echo = typed.length > EchoShown ? `${typed.slice(0, EchoShown)}… (${typed.length} characters)` : typed;
  show(`${echo}\n`, "typed");
  run.give(encoder.encode(`${typed}\n`));
}

// The end of input; what is typed on the line goes first, without a line end.
function endInput() {
  if (!run || run.ended || run.status !== null) return;
  if (line.value !== "") {
    show(line.value, "typed");
    run.give(encoder.encode(line.value));
    line.value = "";
  }
  run.end();
}

line.addEventListener("keydown", (event) => {
  if (event.key === "Enter") {
    event.preventDefault();
    const typed = line.value;
    line.value = "";
    send(typed);
  } else if (event.ctrlKey && (event.key === "d" || event.key === "D") && line.value === "") {
    event.preventDefault();
    endInput();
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
screen.addEventListener("click", () => line.focus());
again.addEventListener("click", () => begin());

function begin() {
  output.textContent = "";
  statusLine.textContent = "";
  again.hidden = true;
  line.value = "";
  line.disabled = false;
  endButton.disabled = false;
  drawn = null;
  run = new Run(module);
  run.start().catch(failed);
  line.focus();
}

function failed(error) {
  page.errors.push(String(error));
  statusLine.textContent = `The page failed: ${error}`;
}

// What tests drive and read: lines as typed, raw bytes as a pipe gives
// them (no echo), the end of input, and what the program wrote.
const page = {
  errors: [],
  firstWait: undefined,
  type: send,
  feed: (bytes) => run.give(Uint8Array.from(bytes)),
  end: endInput,
  get waiting() {
    return run !== null && run.waiting;
  },
  get status() {
    return run === null ? null : run.status;
  },
  stdout: () => Array.from(run.stdout.flatMap((chunk) => Array.from(chunk))),
  stderr: () => Array.from(run.stderr.flatMap((chunk) => Array.from(chunk))),
  screen: () => output.textContent,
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
