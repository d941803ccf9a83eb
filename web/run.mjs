// One run of slotlist, from its start to its exit, at a terminal of
// wasi.mjs. A read with nothing typed waits: binaryen's asyncify unwinds
// the program's calls to start(), which makes them again once there is
// input or its end. What happens is told to the listener as it happens:
//   progress(state)    at the first read, then at each read or the exit
//                      that follows an entry: the dialogue as it stands
//   output(fd, bytes)  what the program wrote to standard output (1) or error (2)
//   waiting()          the program waits for input
//   exited(status)
import {Phases} from "./state_model.mjs";
import {InputQueue, systemCalls} from "./wasi.mjs";

// proc_exit's way out of the program.
class Exit {
  constructor(status) {
    this.status = status;
  }
}

export class Run {
  status = null;    // the exit status, once the program has exited
  waiting = false;  // for input
  #module;
  #listener;
  #queue = new InputQueue();
  #exports = null;
  #addresses = [];  // of Progress, List and ListCount, in 32-bit words
  #stack = null;    // where the waiting stack starts and ends
  #view = null;
  #told = -1;  // the entries when progress was last told
  #wake = null;
  #unwinding = false;
  #rewinding = false;

  constructor(module, listener) {
    this.#module = module;
    this.#listener = listener;
  }

  // Whether input is still taken: the program runs, and its input has not
  // ended.
  get open() {
    return this.status === null && !this.#queue.ended;
  }

  give(bytes) {
    if (!this.open || bytes.length === 0) return;
    this.#queue.push(bytes);
    this.#resume();
  }

  end() {
    if (!this.open) return;
    this.#queue.ended = true;
    this.#resume();
  }

  // The dialogue as it stands: its phase, the entries taken and the last
  // one's number (console/dialogue.hpp), the ten slots' Number and Next in
  // turn, and ListCount.
  state() {
    const words = this.#words();
    const [progress, list, count] = this.#addresses;
    return {
      phase: Phases[words[progress]],
      entries: words[progress + 1],
      number: words[progress + 2],
      slots: words.slice(list, list + 20),
      count: words[count],
    };
  }

  // The memory in 32-bit words, viewed anew only when it grows.
  #words() {
    const {buffer} = this.#exports.memory;
    if (this.#view?.buffer !== buffer) this.#view = new Int32Array(buffer);
    return this.#view;
  }

  async start() {
    const instance = await WebAssembly.instantiate(
        this.#module, {wasi_snapshot_preview1: systemCalls(this.#terminal())});
    this.#exports = instance.exports;
    this.#addresses = [
      instance.exports.Progress, instance.exports.List, instance.exports.ListCount
    ].map(({value}) => value / 4);
    const start = instance.exports.WaitingStack.value;
    this.#stack = {start, end: start + this.#words()[instance.exports.WaitingStackSize.value / 4]};
    for (;;) {
      try {
        this.#exports._start();
      } catch (error) {
        if (!(error instanceof Exit)) throw error;
        return this.#exit(error.status);
      }
      if (!this.#unwinding) return this.#exit(0);
      this.#exports.asyncify_stop_unwind();
      this.#unwinding = false;
      // Whoever is told of the wait may give input at once.
      this.waiting = true;
      const woken = new Promise((wake) => {
        this.#wake = wake;
      });
      this.#listener.waiting();
      await woken;
      this.#exports.asyncify_start_rewind(this.#exports.WaitingStack.value);
      this.#rewinding = true;
    }
  }

  #resume() {
    if (!this.waiting) return;
    this.waiting = false;
    this.#wake();
  }

  // Tells the dialogue's progress where an entry was taken since it was
  // last told, or where it never was.
  #tellProgress() {
    const entries = this.#words()[this.#addresses[0] + 1];
    if (entries === this.#told) return;
    this.#told = entries;
    this.#listener.progress(this.state());
  }

  #exit(status) {
    this.#tellProgress();
    this.status = status;
    this.#listener.exited(status);
  }

  // The read that waits makes the program's calls unwind, here on the
  // stack that playground.cpp keeps for it; they come back to it once there
  // is input, and the read is made again.
  #ready() {
    if (this.#rewinding) {
      this.#exports.asyncify_stop_rewind();
      this.#rewinding = false;
      return true;
    }
    this.#tellProgress();
    if (this.#queue.size !== 0 || this.#queue.ended) return true;
    // asyncify's two words: where it writes next, and where its room ends.
    const {start, end} = this.#stack;
    const view = new DataView(this.#exports.memory.buffer);
    view.setUint32(start, start + 8, true);
    view.setUint32(start + 4, end, true);
    this.#exports.asyncify_start_unwind(start);
    this.#unwinding = true;
    return false;
  }

  #terminal() {
    return {
      memory: () => this.#exports.memory,
      ready: () => this.#ready(),
      read: (into) => this.#queue.take(into),
      write: (fd, bytes) => this.#listener.output(fd, bytes),
      exit: (status) => {
        throw new Exit(status);
      },
    };
  }
}
