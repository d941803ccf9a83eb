// The few WASI calls that slotlist makes (wasi_snapshot_preview1), over a
// queue of the bytes typed. Its standard streams are a terminal, which
// gives a read at most one line, as a terminal in canonical mode does. No
// DOM: the page and its tests under Node.js share this.
import {Queue} from "./queue.mjs";

export const Errno = {
  success: 0,
  badf: 8,
  spipe: 70
};
const CharacterDevice = 2;
// A terminal is read, written and polled, never sought or told: what
// makes the C library call it one (isatty).
const TerminalRights = (1n << 1n) | (1n << 6n) | (1n << 27n);
const LineFeed = 10;

// The bytes typed and not yet read, in the chunks they came in.
export class InputQueue {
  #chunks = new Queue();
  #offset = 0;    // the bytes taken of the first chunk
  size = 0;       // bytes waiting
  ended = false;  // no more will come

  // The chunks it keeps room for, taken or not: what its memory grows with.
  get held() {
    return this.#chunks.held;
  }

  push(bytes) {
    if (bytes.length === 0) return;
    this.#chunks.push(bytes);
    this.size += bytes.length;
  }

  // Moves the bytes up to the first LF, that LF too, or as many as wait,
  // into the array given, at most its length. Returns their count.
  take(into) {
    let count = 0;
    let lineEnded = false;
    while (count < into.length && !lineEnded && !this.#chunks.empty) {
      const chunk = this.#chunks.peek();
      const end = Math.min(chunk.length, this.#offset + into.length - count);
      const lineEnd = chunk.indexOf(LineFeed, this.#offset);
      lineEnded = lineEnd !== -1 && lineEnd < end;
      const stop = lineEnded ? lineEnd + 1 : end;
      into.set(chunk.subarray(this.#offset, stop), count);
      count += stop - this.#offset;
      this.#offset = stop;
      if (stop === chunk.length) {
        this.#chunks.shift();
        this.#offset = 0;
      }
    }
    this.size -= count;
    return count;
  }
}

// The imports of a program whose standard streams are a terminal:
//   terminal.memory()          the program's memory
//   terminal.ready()           whether a read can go on now; where not, the
//                              caller (run.mjs) pauses the program, and the
//                              read is made again once it can
//   terminal.read(into)        moves input to the array into: the count moved
//   terminal.write(fd, bytes)  standard output's (1) or standard error's (2)
//   terminal.exit(status)      never returns
export function systemCalls(terminal) {
  // Views of the memory, made anew only when it grows.
  let views = {buffer: null};
  const memory = () => {
    const {buffer} = terminal.memory();
    if (views.buffer !== buffer)
      views = {buffer, data: new DataView(buffer), bytes: new Uint8Array(buffer)};
    return views;
  };
  const view = () => memory().data;
  const bytes = (at, length) => memory().bytes.subarray(at, at + length);
  // The vectors of an fd_read or fd_write, as [address, length] pairs.
  function* vectorsAt(at, count) {
    for (let i = 0; i < count; ++i)
      yield [view().getUint32(at + 8 * i, true), view().getUint32(at + 8 * i + 4, true)];
  }
  return {
    fd_read(fd, vectors, count, readAt) {
      if (fd !== 0) return Errno.badf;
      if (!terminal.ready()) return Errno.success;
      let read = 0;
      for (const [at, length] of vectorsAt(vectors, count)) {
        const into = bytes(at, length);
        const moved = terminal.read(into);
        read += moved;
        if (moved < length || (moved !== 0 && into[moved - 1] === LineFeed)) break;
      }
      view().setUint32(readAt, read, true);
      return Errno.success;
    },
    fd_write(fd, vectors, count, writtenAt) {
      if (fd !== 1 && fd !== 2) return Errno.badf;
      let written = 0;
      for (const [at, length] of vectorsAt(vectors, count)) {
        terminal.write(fd, bytes(at, length).slice());
        written += length;
      }
      view().setUint32(writtenAt, written, true);
      return Errno.success;
    },
    fd_seek: () => Errno.spipe,
    fd_close: (fd) => (fd <= 2 ? Errno.success : Errno.badf),
    // Each standard stream is the terminal.
    fd_fdstat_get(fd, statAt) {
      if (fd > 2) return Errno.badf;
      const stat = view();
      for (let i = 0; i < 24; ++i) stat.setUint8(statAt + i, 0);
      stat.setUint8(statAt, CharacterDevice);
      stat.setBigUint64(statAt + 8, TerminalRights, true);
      return Errno.success;
    },
    // Every stream is always ready: a read waits by itself, a write is
    // taken whole.
    poll_oneoff(subscriptions, events, count, eventsAt) {
      const poll = view();
      for (let i = 0; i < count; ++i) {
        const subscription = subscriptions + 48 * i;
        const event = events + 32 * i;
        for (let j = 0; j < 32; ++j) poll.setUint8(event + j, 0);
        poll.setBigUint64(event, poll.getBigUint64(subscription, true), true);
        poll.setUint8(event + 10, poll.getUint8(subscription + 8));
      }
      poll.setUint32(eventsAt, count, true);
      return Errno.success;
    },
    proc_exit: (status) => terminal.exit(status),
  };
}
