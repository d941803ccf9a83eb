// Makes the web page from page.html, page.css, the script's modules from
// page.mjs on, and the program's module:
//   node make_page.mjs ESBUILD SOURCES MODULE FOLDER PAGE DEPFILE RAW_BUDGET GZIP_BUDGET
// ESBUILD bundles the modules into one script. FOLDER gets index.html with
// page.css and page.js beside it, for a web server (the module is there
// already), the script as the modules have it; PAGE is the same page in
// one file, with the style and the script minified and the module inside it,
// which works from file:// too. Each one's policy lets it load nothing but
// its own parts. DEPFILE lists every file read, for the build to remake
// the page when one of them changes. Fails when PAGE has more bytes than
// RAW_BUDGET, or than GZIP_BUDGET once gzipped.
import {execFileSync} from "node:child_process";
import {createHash} from "node:crypto";
import {copyFileSync, readFileSync, writeFileSync} from "node:fs";
import {dirname, join, resolve} from "node:path";
import {deflateRawSync, gzipSync} from "node:zlib";

const [esbuild, sources, modulePath, folder, pagePath, depfile, rawBudget, gzipBudget] =
    process.argv.slice(2);
const read = [];
function source(name, encoding = "utf8") {
  const path = resolve(sources, name);
  read.push(path);
  return readFileSync(path, encoding);
}

function fail(message) {
  console.error(`make_page: ${message}`);
  process.exit(1);
}

// The modules as one script, in a scope of its own, strict as modules
// are; minified, its names made short and its comments dropped, or as the
// modules have it. Each is written in DEPFILE's folder, with the metafile
// that names every module read.
function bundle(minify) {
  const name = join(dirname(resolve(depfile)), minify ? "page.min" : "page");
  const options = ["--bundle", "--format=iife", "--charset=utf8", "--log-level=warning"];
  if (minify) options.push("--minify");
  execFileSync(
      esbuild,
      [
        "page.mjs", ...options, "--banner:js=\"use strict\";", `--outfile=${name}.js`,
        `--metafile=${name}.json`
      ],
      {cwd: sources});
  for (const input of Object.keys(JSON.parse(readFileSync(`${name}.json`, "utf8")).inputs)) {
    read.push(resolve(sources, input));
  }
  return readFileSync(`${name}.js`, "utf8");
}
const served = bundle(false);
const script = bundle(true);
if (script.includes("</script"))
  fail("the script holds </script, which would end it inside the page");

const template = source("page.html");
source("page.css");
// The style as the one file holds it, minified, its comments dropped.
const style = execFileSync(esbuild, ["page.css", "--minify", "--log-level=warning"], {
                cwd: sources,
                encoding: "utf8"
              }).trim();
const module = readFileSync(modulePath);
read.push(resolve(modulePath));

function page(policy, styleElement, scriptElements) {
  const parts = {"@POLICY@": policy, "@STYLE@": styleElement, "@SCRIPT@": scriptElements};
  return template.replace(/@POLICY@|@STYLE@|@SCRIPT@/g, (name) => parts[name]);
}

// Nothing from anywhere else, no plugin, no form sent, no base moved.
const common = "default-src 'none'; base-uri 'none'; form-action 'none'";
// Compiling the module is WebAssembly's own eval, which the policy names.
const wasm = "'wasm-unsafe-eval'";

writeFileSync(
    join(folder, "index.html"),
    page(
        `${common}; script-src 'self' ${wasm}; style-src 'self'; connect-src 'self'`,
        "<link rel=\"stylesheet\" href=\"page.css\">",
        "<script src=\"page.js\"></script>",
        ),
);
copyFileSync(join(sources, "page.css"), join(folder, "page.css"));
writeFileSync(join(folder, "page.js"), served);

// Inline, each part is allowed by its hash alone. The module is a data
// block, which no browser runs as a script, deflated before base64.
const hash = (text) => `'sha256-${createHash("sha256").update(text).digest("base64")}'`;
const packed = deflateRawSync(module, {level: 9}).toString("base64");
const one = page(
    `${common}; script-src ${hash(script)} ${wasm}; style-src ${hash(style)}`,
    `<style>${style}</style>`,
    `<script id="slotlist-module" type="application/octet-stream">${packed}</script>\n` +
        `<script>${script}</script>`,
);
const raw = Buffer.byteLength(one);
const gzipped = gzipSync(one, {level: 9}).length;
console.log(
    `make_page: ${pagePath}: ${raw} bytes of ${rawBudget}, ${rawBudget - raw} free; ` +
        `${gzipped} gzipped of ${gzipBudget}, ${gzipBudget - gzipped} free (the module ` +
        `${module.length} bytes, ${packed.length} packed; the script ${script.length})`,
);
if (raw > Number(rawBudget) || gzipped > Number(gzipBudget)) {
  fail(`over the budget of ${rawBudget} bytes, and ${gzipBudget} gzipped`);
}
writeFileSync(pagePath, one);
const escaped = (path) => path.replace(/([ #$\\])/g, "\\$1");
writeFileSync(
    depfile, `${escaped(resolve(pagePath))}: ${[...new Set(read)].map(escaped).join(" ")}\n`);
