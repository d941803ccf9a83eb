// Makes the web page from page.html, page.css, the script's modules from
// page.mjs on, and the program's module:
//   node make_page.mjs SOURCES MODULE FOLDER PAGE DEPFILE RAW_BUDGET GZIP_BUDGET
// The modules are joined into one script, each in a scope of its own.
// FOLDER gets index.html with page.css and page.js beside it, for a web
// server (the module is there already); PAGE is the same page in one file,
// with the style, the script and the module inside it, which works from
// file:// too. Each one's policy lets it load nothing but its own parts.
// DEPFILE lists every file read, for the build to remake the page when one
// of them changes. Fails when PAGE has more bytes than RAW_BUDGET, or than
// GZIP_BUDGET once gzipped.
import {createHash} from "node:crypto";
import {copyFileSync, readFileSync, writeFileSync} from "node:fs";
import {join, resolve} from "node:path";
import {deflateRawSync, gzipSync} from "node:zlib";

const [sources, modulePath, folder, pagePath, depfile, rawBudget, gzipBudget] =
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

// The modules are written in a part of the language that this joins
// plainly: imports of names only, from "./NAME.mjs", and exports of
// declarations only.
const Import = /^import\s*\{([^}]*)\}\s*from\s*"\.\/(\w+)\.mjs";\n/gm;
const Export = /^export (?:async function|function|const|let|class) (\w+)/;

// The module name, after those it imports, each as a scope of its own
// that gives its exports to those that import them.
function withImports(name, scopes = new Map(), importers = []) {
  if (scopes.has(name)) return scopes;
  if (importers.includes(name)) fail(`${[...importers, name].join(" imports ")}: a cycle`);
  let body = source(`${name}.mjs`);
  for (const [, , imported] of body.matchAll(Import))
    withImports(imported, scopes, [...importers, name]);
  body = body.replace(
      Import, (_, names, imported) => `const {${names.replace(/ as /g, ": ")}} = $${imported};\n`);
  const exported = [];
  for (const [statement] of body.matchAll(/^(?:import|export)\b.*$/gm)) {
    const declared = statement.match(Export);
    if (declared === null)
      fail(`${name}.mjs: "${statement}" is an import or export that this does not join`);
    exported.push(declared[1]);
  }
  body = body.replace(/^export /gm, "");
  scopes.set(name, `const $${name} = (() => {\n${body}return { ${exported.join(", ")} };\n})();\n`);
  return scopes;
}
// The script without its comments' lines and its indentation, which are
// for the reader of the sources and would take a third of the page's
// budget. Both are safe to drop where no string spans lines.
function plain(text) {
  const lines = text.split("\n");
  const spanning = lines.findIndex((line) => line.split("`").length % 2 === 0);
  if (spanning !== -1)
    fail(`the script's line ${spanning + 1} starts or ends a string that spans lines`);
  return lines.map((line) => line.trim())
      .filter((line) => line !== "" && !line.startsWith("//"))
      .join("\n");
}
const script = plain(`"use strict";\n${[...withImports("page").values()].join("")}`);
if (script.includes("</script"))
  fail("the script holds </script, which would end it inside the page");

const template = source("page.html");
const style = source("page.css");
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
writeFileSync(join(folder, "page.js"), script);

// Inline, each part is allowed by its hash alone. The module is a data
// block, which no browser runs as a script, deflated before base64.
const hash = (text) => `'sha256-${createHash("sha256").update(text).digest("base64")}'`;
const packed = deflateRawSync(module, {level: 9}).toString("base64");
const one = page(
    `${common}; script-src ${hash(script)} ${wasm}; style-src ${hash(style)}`,
    `<style>${style}</style>`,
    `<script id="slotlist-module" type="application/octet-stream">${packed}</script>\n<script>${
        script}</script>`,
);
const raw = Buffer.byteLength(one);
const gzipped = gzipSync(one, {level: 9}).length;
console.log(
    `make_page: ${pagePath}: ${raw} bytes, ${gzipped} gzipped, ${gzipBudget - gzipped} free of ${
        gzipBudget} ` +
        `(the module ${module.length} bytes, ${packed.length} packed; the script ${script.length})`,
);
if (raw > Number(rawBudget) || gzipped > Number(gzipBudget)) {
  fail(`over the budget of ${rawBudget} bytes, and ${gzipBudget} gzipped`);
}
writeFileSync(pagePath, one);
const escaped = (path) => path.replace(/([ #$\\])/g, "\\$1");
writeFileSync(depfile, `${escaped(resolve(pagePath))}: ${read.map(escaped).join(" ")}\n`);
