// Makes the web page from page.html, page.css, page.js and the module:
//   node make_page.mjs SOURCES MODULE FOLDER PAGE RAW_BUDGET GZIP_BUDGET
// FOLDER gets index.html with page.css and page.js beside it, for a web
// server (the module is there already); PAGE is the same page in one file,
// with the style, the script and the module inside it, which works from
// file:// too. Each one's policy lets it load nothing but its own parts.
// Fails when PAGE has more bytes than RAW_BUDGET, or than GZIP_BUDGET
// once gzipped.
import { createHash } from "node:crypto";
import { copyFileSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

const [sources, modulePath, folder, pagePath, rawBudget, gzipBudget] = process.argv.slice(2);
const template = readFileSync(join(sources, "page.html"), "utf8");
const style = readFileSync(join(sources, "page.css"), "utf8");
const script = readFileSync(join(sources, "page.js"), "utf8");
const module = readFileSync(modulePath);

function page(policy, styleElement, scriptElements) {
  const parts = { "@POLICY@": policy, "@STYLE@": styleElement, "@SCRIPT@": scriptElements };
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
    '<link rel="stylesheet" href="page.css">',
    '<script src="page.js"></script>',
  ),
);
copyFileSync(join(sources, "page.css"), join(folder, "page.css"));
copyFileSync(join(sources, "page.js"), join(folder, "page.js"));

// Inline, each part is allowed by its hash alone. The module is a data
// block, which no browser runs as a script.
const hash = (text) => `'sha256-${createHash("sha256").update(text).digest("base64")}'`;
const one = page(
  `${common}; script-src ${hash(script)} ${wasm}; style-src ${hash(style)}`,
  `<style>${style}</style>`,
  `<script id="slotlist-module" type="application/octet-stream">${module.toString("base64")}</script>\n` +
    `<script>${script}</script>`,
);
const raw = Buffer.byteLength(one);
const gzipped = gzipSync(one, { level: 9 }).length;
console.log(`make_page: ${pagePath}: ${raw} bytes, ${gzipped} gzipped (module ${module.length})`);
if (raw > Number(rawBudget) || gzipped > Number(gzipBudget)) {
  console.error(`make_page: over the budget of ${rawBudget} bytes, and ${gzipBudget} gzipped`);
  process.exit(1);
}
writeFileSync(pagePath, one);
