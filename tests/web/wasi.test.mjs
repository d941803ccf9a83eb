// The system calls over a byte queue (web/wasi.mjs): a line per read, as a
// terminal gives it, at a cost that grows with what is taken.
import assert from "node:assert/strict";
import {test} from "node:test";

import {Errno, InputQueue, systemCalls} from "../../web/wasi.mjs";

const bytes = (text) => new TextEncoder().encode(text);
const text = (array) => new TextDecoder().decode(array);

// What each take of room bytes gives, until nothing waits.
function takes(queue, room) {
  const taken = [];
  for (const into = new Uint8Array(room); queue.size !== 0;)
    taken.push(text(into.subarray(0, queue.take(into))));
  return taken;
}

test("a take gives one line at most, across the chunks it came in", () => {
  const queue = new InputQueue();
  for (const chunk of ["3", "0\n4", "0\n", "\n", "x"]) queue.push(bytes(chunk));
  assert.equal(queue.size, 8);
  assert.deepEqual(takes(queue, 64), ["30\n", "40\n", "\n", "x"]);
  assert.equal(queue.take(new Uint8Array(8)), 0);
});

test("a take gives no more than its room", () => {
  const queue = new InputQueue();
  queue.push(bytes("123456789\nab\n"));
  assert.deepEqual(takes(queue, 4), ["1234", "5678", "9\n", "ab\n"]);
});

// 300,000 lines, each in a chunk of its own, as the page once gave them:
// taken in a few tens of ms where each take costs what it takes; in
// seconds where it moves what waits behind it. The bound leaves room for
// a machine many times slower, or busy.
test("taking lines costs what they are, however many wait", () => {
  const queue = new InputQueue();
  for (let i = 0; i < 300000; ++i) queue.push(bytes("5\n"));
  const started = performance.now();
  let lines = 0;
  // It gives up once it is over the bound.
  for (const into = new Uint8Array(64); queue.size !== 0 && performance.now() - started < 3000;) {
    queue.take(into);
    ++lines;
  }
  assert.equal(lines, 300000, `${lines} of 300,000 lines taken in 3 s`);
});

test("the chunks taken are let go, however many come", () => {
  const queue = new InputQueue();
  const into = new Uint8Array(64);
  for (let i = 0; i < 100000; ++i) {
    queue.push(bytes("5\n"));
    queue.take(into);
  }
  assert.ok(queue.held <= 2048, `${queue.held} chunks held after 100,000 taken`);
});

// A program's memory with the vectors given at 0, each as [address, length].
function program(vectors) {
  const memory = new WebAssembly.Memory({initial: 1});
  const view = new DataView(memory.buffer);
  vectors.forEach(([at, length], i) => {
    view.setUint32(8 * i, at, true);
    view.setUint32(8 * i + 4, length, true);
  });
  return {memory, view, bytes: new Uint8Array(memory.buffer)};
}

test("fd_read fills the vectors in turn, and stops after a line's LF", () => {
  for (const [input, vectors, read, first, second] of [
           ["ab\ncd\n", [[100, 4], [200, 4]], 3, "ab\n", ""],
           ["abcd\n", [[100, 2], [200, 4]], 5, "ab", "cd\n"],
           ["ab", [[100, 2], [200, 4]], 2, "ab", ""],
  ]) {
    const {memory, view, bytes: memoryBytes} = program(vectors);
    const queue = new InputQueue();
    queue.push(bytes(input));
    const calls =
        systemCalls({memory: () => memory, ready: () => true, read: (into) => queue.take(into)});
    assert.equal(calls.fd_read(0, 0, vectors.length, 500), Errno.success);
    assert.equal(view.getUint32(500, true), read, input);
    assert.equal(text(memoryBytes.subarray(100, 100 + first.length)), first);
    assert.equal(text(memoryBytes.subarray(200, 200 + second.length)), second);
  }
});

test("a read that is not ready is made again, and reads nothing now", () => {
  const {memory, view} = program([[100, 4]]);
  view.setUint32(500, 77, true);
  let reads = 0;
  const calls = systemCalls({memory: () => memory, ready: () => false, read: () => ++reads});
  assert.equal(calls.fd_read(0, 0, 1, 500), Errno.success);
  assert.equal(view.getUint32(500, true), 77);
  assert.equal(reads, 0);
  assert.equal(calls.fd_read(3, 0, 1, 500), Errno.badf);
});

test("fd_write gives each vector's bytes to the stream written, and counts them", () => {
  const {memory, view, bytes: memoryBytes} = program([[100, 3], [200, 2]]);
  memoryBytes.set(bytes("abc"), 100);
  memoryBytes.set(bytes("de"), 200);
  const written = [];
  const calls =
      systemCalls({memory: () => memory, write: (fd, chunk) => written.push([fd, text(chunk)])});
  assert.equal(calls.fd_write(2, 0, 2, 500), Errno.success);
  assert.deepEqual(written, [[2, "abc"], [2, "de"]]);
  assert.equal(view.getUint32(500, true), 5);
  assert.equal(calls.fd_write(0, 0, 2, 500), Errno.badf);
});

test("each standard stream is a terminal, and nothing else is open", () => {
  const {memory, view} = program([]);
  const calls = systemCalls({memory: () => memory, exit: (status) => `exit ${status}`});
  for (const fd of [0, 1, 2]) {
    view.setUint8(100, 9);
    assert.equal(calls.fd_fdstat_get(fd, 100), Errno.success);
    assert.equal(view.getUint8(100), 2, "a character device");
    assert.equal(
        view.getBigUint64(108, true), (1n << 1n) | (1n << 6n) | (1n << 27n), "read, write, poll");
  }
  assert.equal(calls.fd_fdstat_get(3, 100), Errno.badf);
  assert.equal(calls.fd_seek(0), Errno.spipe);
  assert.equal(calls.proc_exit(3), "exit 3");
});
