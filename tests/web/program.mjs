// The page's own build of slotlist, run under Node.js by web/run.mjs as
// the page runs it, for the tests that need the program itself: the module
// that SLOTLIST_WEB_MODULE names, as the build sets it, or else the wasi
// preset's. Without one, those tests are skipped.
import {existsSync, readdirSync, readFileSync} from "node:fs";
import {fileURLToPath} from "node:url";

import {Run} from "../../web/run.mjs";

export const modulePath = process.env.SLOTLIST_WEB_MODULE ||
    fileURLToPath(new URL("../../build/wasi/web/slotlist.wasm", import.meta.url));
export const module =
    existsSync(modulePath) ? await WebAssembly.compile(readFileSync(modulePath)) : null;
export const skip =
    module === null &&
    `no module at ${
        modulePath} (cmake --workflow --preset wasi builds it), nor SLOTLIST_WEB_MODULE`;

const sessions = fileURLToPath(new URL("../sessions/", import.meta.url));
export const sessionNames = readdirSync(sessions)
                                .filter((name) => name.endsWith(".in"))
                                .map((name) => name.slice(0, -3))
                                .sort();
export const sessionFile = (name, suffix) => readFileSync(`${sessions}${name}.${suffix}`, "latin1");

const latin1 = (bytes) => Buffer.from(bytes).toString("latin1");

// Runs the program on input (a string of byte codes), given at once and
// then ended, as a paste and Ctrl-D give it: its output, each stream's as
// a string of byte codes; the states that it told, each with the output
// written before it was told, since the last one was (outputs); and its
// exit status.
export async function runOn(input) {
  const told = {output: {1: "", 2: ""}, states: [], outputs: [""], waits: 0, status: null};
  const run = new Run(module, {
    progress: (state) => {
      told.states.push(state);
      told.outputs.push("");
    },
    output: (fd, bytes) => {
      told.output[fd] += latin1(bytes);
      if (fd === 1) told.outputs[told.outputs.length - 1] += latin1(bytes);
    },
    waiting: () => ++told.waits,
    exited: (status) => (told.status = status),
  });
  run.give(Buffer.from(input, "latin1"));
  run.end();
  await run.start();
  // outputs[k] is what was written before states[k] was told.
  told.outputs.pop();
  return told;
}
