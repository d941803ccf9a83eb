// Runs a WASI program under Node.js with this process's standard streams,
// arguments and environment, and exits with the program's status:
//   node wasi-run.mjs [--dir DIR]... PROGRAM.wasm [ARGUMENT]...
// The program sees no file but in each DIR, at its own path.
import {readFile} from "node:fs/promises";
import process from "node:process";

// Node.js 20 is the oldest this runner is tested with: an older node:wasi
// is refused rather than trusted.
if (Number(process.versions.node.split(".")[0]) < 20) {
  process.stderr.write(`wasi-run.mjs: needs Node.js 20 or later, not ${process.version}\n`);
  process.exit(2);
}

// Node warns that its WASI is experimental, on standard error: that line
// is not the program's, so it is not printed.
process.removeAllListeners("warning");
const {WASI} = await import("node:wasi");

const args = process.argv.slice(2);
const preopens = {};
while (args[0] === "--dir" && args.length > 1) {
  args.shift();
  const dir = args.shift();
  preopens[dir] = dir;
}
if (args.length === 0) {
  process.stderr.write("usage: node wasi-run.mjs [--dir DIR]... PROGRAM.wasm [ARGUMENT]...\n");
  process.exit(2);
}

// A program that cannot be read or is none is said in one line.
let module;
try {
  module = await WebAssembly.compile(await readFile(args[0]));
} catch (error) {
  process.stderr.write(`wasi-run.mjs: cannot run ${args[0]}: ${error.message}\n`);
  process.exit(2);
}
const wasi = new WASI({version: "preview1", args, env: process.env, preopens, returnOnExit: true});
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
