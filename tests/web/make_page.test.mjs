// The page's build (web/make_page.mjs): its depfile names every file whose
// change changes the page, so that the build makes it again. Each file of
// web/ is changed in turn, in a copy, and the page made again from it.
// It takes esbuild from SLOTLIST_ESBUILD, as the build sets it, or from
// the path, and the module as program.mjs finds it; without either, it is
// skipped.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {appendFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {delimiter, join} from "node:path";
import {test} from "node:test";
import {fileURLToPath} from "node:url";

import {module, modulePath} from "./program.mjs";

const onPath = (program) => (process.env.PATH ?? "")
                                .split(delimiter)
                                .map((folder) => join(folder, program))
                                .find((path) => existsSync(path));
const esbuild = process.env.SLOTLIST_ESBUILD || onPath("esbuild");
const skip = (!esbuild && "no esbuild on the path, nor SLOTLIST_ESBUILD") ||
    (!module && `no module at ${modulePath}`);
const web = fileURLToPath(new URL("../../web/", import.meta.url));
// What each kind of file gains, so that the page made of it changes.
const Changes = {
  ".mjs": "\nglobalThis.changed = 1;\n",
  ".css": "\n.changed { color: red; }\n",
  ".html": "\n<!-- changed -->\n"
};

test("the depfile lists every file whose change changes the page", {skip}, () => {
  const work = mkdtempSync(join(tmpdir(), "slotlist-make-page-"));
  try {
    const sources = join(work, "web");
    const out = join(work, "out");
    cpSync(web, sources, {recursive: true});
    mkdirSync(out);
    const files = ["index.html", "page.css", "page.js", "page.html"].map((name) => join(out, name));
    const make = () => {
      execFileSync(process.execPath, [
        join(sources, "make_page.mjs"), esbuild, sources, modulePath, out, files[3],
        join(work, "page.d"), "10000000", "10000000"
      ]);
      return files.map((file) => readFileSync(file, "latin1")).join("\0");
    };
    const made = make();
    const listed = readFileSync(join(work, "page.d"), "utf8").split(": ")[1].trim().split(" ");
    const kinds = Object.keys(Changes);
    const changing = [];
    for (const name of readdirSync(sources).filter((n) => kinds.some((kind) => n.endsWith(kind)))) {
      if (name === "make_page.mjs") continue;
      const path = join(sources, name);
      const before = readFileSync(path);
      appendFileSync(path, Changes[kinds.find((kind) => name.endsWith(kind))]);
      if (make() !== made) changing.push(path);
      writeFileSync(path, before);
    }
    assert.ok(changing.length >= 10, `${changing.length} files change the page`);
    for (const path of changing) assert.ok(listed.includes(path), `${path} is not in the depfile`);
    for (const path of listed) readFileSync(path);  // each one there is
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
});
