// slotlist's web page in a real browser: Debian's Chromium, driven by
// playwright-core (npm ci --prefix tests/browser).
//   node page_test.mjs served SESSIONS_DIR SITE_DIR PYTHON
//     every golden session through the page in SITE_DIR, served as the
//     README serves it, by PYTHON -m http.server
//   node page_test.mjs file SESSIONS_DIR PAGE [--screenshot PNG]
//     the one-file PAGE from file://: a session, the slots after deleting
//     30 (which --screenshot also writes to PNG), the end and a new run,
//     pasted lines, and the policy that keeps the page to itself
// A session whose lines are all printable is typed line by line, each once
// its prompt has come; any other is fed as raw bytes in small random
// pieces. Its standard output must be the session's .out byte for byte,
// with one line end more where the input ended at a prompt (a terminal's
// rule), nothing on standard error, status 0, no error in the page and no
// request outside it; the screen must show each typed line after its
// prompt. Exits 77, which CTest counts as skipped, where Chromium or
// playwright-core is missing, unless SLOTLIST_REQUIRE_BROWSER is set.
import { spawn } from "node:child_process";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { delimiter, join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const [mode, sessions, target, ...options] = process.argv.slice(2);
const screenshot = options[0] === "--screenshot" ? options[1] : null;
const Wait = 20000; // ms for a prompt or the end, at most

function fail(message) {
  console.error(`page_test: ${message}`);
  process.exit(1);
}

function skip(reason) {
  if (process.env.SLOTLIST_REQUIRE_BROWSER) fail(`${reason}, and SLOTLIST_REQUIRE_BROWSER is set`);
  console.log(`page_test: skipped: ${reason}`);
  process.exit(77);
}

let chromium;
try {
  ({ chromium } = createRequire(import.meta.url)("playwright-core"));
} catch {
  skip("playwright-core is not installed (npm ci --prefix tests/browser)");
}
const browserPath =
  process.env.SLOTLIST_CHROMIUM ||
  (process.env.PATH || "")
    .split(delimiter)
    .map((folder) => join(folder, "chromium"))
    .find((path) => statSync(path, { throwIfNoEntry: false })?.isFile());
if (!browserPath) skip("no chromium on the path (Debian: apt-get install chromium)");

// The README's two tables: the slots after the fill, and after deleting 30.
const Filled = {
  numbers: ["10", "20", "30", "40", "50", "60", "70", "80", "90", "100"],
  links: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "-1"],
  live: Array(10).fill("yes"),
  count: "10",
  changed: [],
};
const Deleted30 = {
  numbers: ["10", "20", "100", "40", "50", "60", "70", "80", "90", "100"],
  links: ["1", "2", "3", "4", "5", "6", "7", "8", "-1", "-1"],
  live: [...Array(9).fill("yes"), "no"],
  count: "9",
  changed: ["numbers 2", "links 8", "live 9", "count"],
};

const latin1 = (bytes) => Buffer.from(bytes).toString("latin1");
const printable = (bytes) => bytes.every((byte) => byte >= 32 && byte < 127);

// Sizes of 1 to 7 bytes, the same for the same seed.
function* pieceSizes(seed) {
  for (let state = seed; ; ) {
    state = (state * 1103515245 + 12345) % 2147483648;
    yield 1 + (state % 7);
  }
}

// Whether the input has the append phase's empty entry: else the program
// stops at a prompt when the input ends, and ends that prompt's line.
function endsTheDialogue(input) {
  const lines = latin1(input).split("\n");
  if (lines.at(-1) === "") lines.pop();
  return lines.filter((line) => line === "" || line === "\r").length >= 2;
}

// The screen: the output with each typed line after its prompt.
function screenOf(output, typed) {
  let rest = latin1(output);
  let screen = "";
  for (const line of typed) {
    const at = rest.indexOf("Exit): ") + "Exit): ".length;
    screen += rest.slice(0, at) + line;
    rest = rest.slice(at);
  }
  return screen + rest;
}

// Nothing when actual is wanted; else their sizes, where they first
// differ, and a few bytes of each from there.
function difference(what, actual, wanted) {
  let at = 0;
  while (at < actual.length && at < wanted.length && actual[at] === wanted[at]) ++at;
  if (at === actual.length && at === wanted.length) return null;
  const excerpt = (bytes) => JSON.stringify(latin1(bytes.slice(Math.max(0, at - 20), at + 40)));
  return (
    `${what}: ${actual.length} bytes, ${wanted.length} expected; they differ from byte ${at}:\n` +
    `    got      ${excerpt(actual)}\n    expected ${excerpt(wanted)}`
  );
}

function slotView(page) {
  return page.evaluate(() => {
    const cells = (id) => Array.from(document.getElementById(id).cells).slice(1);
    const count = document.getElementById("count");
    const changed = [];
    for (const id of ["numbers", "links", "live"]) {
      cells(id).forEach((cell, slot) => cell.classList.contains("changed") && changed.push(`${id} ${slot}`));
    }
    if (count.classList.contains("changed")) changed.push("count");
    return {
      numbers: cells("numbers").map((cell) => cell.textContent),
      links: cells("links").map((cell) => cell.textContent),
      live: cells("live").map((cell) => cell.textContent),
      greyed: cells("numbers").map((cell) => cell.classList.contains("dead")),
      count: count.textContent,
      changed,
    };
  });
}

function checkSlots(view, wanted, when, problems) {
  const expected = { ...wanted, greyed: wanted.live.map((live) => live === "no") };
  for (const key of Object.keys(expected)) {
    const [got, want] = [JSON.stringify(view[key]), JSON.stringify(expected[key])];
    if (got !== want) problems.push(`the slots ${when}, ${key}: ${got}, expected ${want}`);
  }
}

const waitFor = (page, condition) => page.waitForFunction(condition, null, { timeout: Wait });
const settled = (page) => waitFor(page, () => slotlist.waiting || slotlist.status !== null);
const ended = (page) => page.evaluate(() => slotlist.status !== null);

// A new page at url, whose errors and requests outside origin go to problems.
async function open(browser, url, origin, problems) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("console", (message) => message.type() === "error" && problems.push(`console: ${message.text()}`));
  page.on("request", (request) => {
    if (!request.url().startsWith(origin)) problems.push(`request outside the page: ${request.url()}`);
  });
  await page.goto(url);
  await settled(page);
  return page;
}

// Types each line once its prompt has come, then ends the input: with
// Ctrl-D on an empty line, or with the button after a last line that has
// no line end. Returns what was typed, as echoed.
async function type(page, pieces, name, problems) {
  const last = pieces.pop();
  const field = page.locator("#line");
  const typed = [];
  for (const [i, line] of pieces.entries()) {
    if (await ended(page)) return typed;
    await field.fill(latin1(line));
    await field.press("Enter");
    typed.push(`${latin1(line)}\n`);
    await settled(page);
    if (name === "delete_then_append" && i === 0) {
      checkSlots(await slotView(page), Deleted30, "after deleting 30", problems);
      if (screenshot) {
        await page.setViewportSize({ width: 600, height: 800 });
        await page.locator("section", { has: page.locator("#slots") }).screenshot({ path: screenshot });
      }
    }
  }
  if (await ended(page)) return typed;
  if (last.length === 0) {
    await field.press("Control+D");
  } else {
    await field.fill(latin1(last));
    typed.push(latin1(last));
    await page.locator("#end").click();
  }
  return typed;
}

// Runs one session in a new page at url; returns what went wrong.
async function runSession(browser, url, origin, name) {
  const input = readFileSync(join(sessions, `${name}.in`));
  const problems = [];
  const page = await open(browser, url, origin, problems);
  const firstPrompt = await page.evaluate(() => slotlist.firstWait);
  if (name === "delete_then_append") checkSlots(await slotView(page), Filled, "after the fill", problems);

  const pieces = latin1(input).split("\n").map((line) => Buffer.from(line, "latin1"));
  const how = pieces.every(printable) ? "typed" : "fed as bytes";
  let typed = [];
  if (how === "typed") {
    typed = await type(page, pieces, name, problems);
  } else {
    const sizes = pieceSizes(input.length);
    for (let at = 0; at < input.length; ) {
      const size = sizes.next().value;
      await page.evaluate((bytes) => slotlist.feed(bytes), Array.from(input.subarray(at, at + size)));
      at += size;
    }
    await page.evaluate(() => slotlist.end());
  }
  await waitFor(page, () => slotlist.status !== null);

  const run = await page.evaluate(() => ({
    status: slotlist.status,
    stdout: slotlist.stdout(),
    stderr: slotlist.stderr(),
    screen: slotlist.screen(),
    errors: slotlist.errors,
  }));
  const wanted = Array.from(readFileSync(join(sessions, `${name}.out`)));
  if (!endsTheDialogue(input)) wanted.push(10);
  const stdout = difference("standard output", run.stdout, wanted);
  if (stdout) problems.push(stdout);
  if (run.stderr.length !== 0) problems.push(`standard error: ${JSON.stringify(latin1(run.stderr))}`);
  if (run.status !== 0) problems.push(`exit status ${run.status}`);
  problems.push(...run.errors.map((error) => `page: ${error}`));
  const bytes = (text) => Array.from(Buffer.from(text, "latin1"));
  const screen = difference("screen", bytes(run.screen), bytes(screenOf(run.stdout, typed)));
  if (screen) problems.push(screen);
  await page.close();
  return { what: `${name}: ${how}`, problems, note: `the first prompt came at ${firstPrompt.toFixed(0)} ms` };
}

// Pastes text into the line, as a browser does on Ctrl-V.
const paste = (page, text) =>
  page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    const event = new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true });
    document.getElementById("line").dispatchEvent(event);
  }, text);

// What the page must do besides a session: refuse to load from elsewhere;
// say how the program ended and run it again; take pasted lines one by
// one, and a pasted line of a megabyte as one entry, answered at once;
// fit a phone's screen.
async function runPage(browser, url, origin) {
  const problems = [];
  const seen = []; // the console's report of the refusal below among them
  const page = await open(browser, url, origin, seen);
  const refused = await page.evaluate(
    () =>
      new Promise((done) => {
        document.addEventListener("securitypolicyviolation", (event) => done(event.effectiveDirective));
        fetch("https://example.org/").catch(() => {});
        setTimeout(() => done("no refusal"), 5000);
      }),
  );
  if (refused !== "connect-src") problems.push(`a request elsewhere met ${refused}`);

  await page.locator("#line").press("Enter");
  await settled(page);
  await page.locator("#line").press("Enter");
  await waitFor(page, () => slotlist.status !== null);
  const said = await page.locator("#status").textContent();
  if (said !== "slotlist exited with status 0.") problems.push(`at the end the page says ${JSON.stringify(said)}`);
  await page.locator("#again").click();
  await settled(page);
  const again = await page.evaluate(() => [slotlist.status, slotlist.screen()]);
  if (again[0] !== null || again[1] !== latin1(readFileSync(join(sessions, "no_input.out")))) {
    problems.push(`a new run shows ${JSON.stringify(again)}`);
  }

  await paste(page, readFileSync(join(sessions, "delete_then_append.in"), "latin1"));
  await waitFor(page, () => slotlist.status !== null);
  const pasted = difference(
    "the output of pasted lines",
    await page.evaluate(() => slotlist.stdout()),
    Array.from(readFileSync(join(sessions, "delete_then_append.out"))),
  );
  if (pasted) problems.push(pasted);

  await page.locator("#again").click();
  await settled(page);
  const started = performance.now();
  await paste(page, `${"1".repeat(1 << 20)}\n`);
  await settled(page);
  const answered = performance.now() - started;
  const output = latin1(await page.evaluate(() => slotlist.stdout()));
  const entries = output.split("..... The Number 111111111 Could Not Be Found").length - 1;
  if (entries !== 1) problems.push(`a pasted line of a megabyte made ${entries} entries`);
  if (answered > 2000) problems.push(`a pasted line of a megabyte took ${answered.toFixed(0)} ms`);
  // A phone's screen: nothing wider than it, and the ten slots of the
  // filled list side by side.
  await page.setViewportSize({ width: 360, height: 740 });
  const [pageWidth, slotsWidth, slotsRoom] = await page.evaluate(() => {
    const slots = document.querySelector(".slots");
    return [document.documentElement.scrollWidth, slots.scrollWidth, slots.clientWidth];
  });
  if (pageWidth > 360) problems.push(`on a screen 360 px wide the page is ${pageWidth} px wide`);
  if (slotsWidth > slotsRoom) problems.push(`on a screen 360 px wide the slots take ${slotsWidth} px of ${slotsRoom}`);
  problems.push(...seen.filter((problem) => !problem.includes("https://example.org/")));
  await page.close();
  return {
    what: "the policy, the end, a new run, pasted lines, a phone's screen",
    problems,
    note: `a pasted megabyte answered in ${answered.toFixed(0)} ms`,
  };
}

// Serves folder on the loopback with Python's own web server, as the
// README does; resolves to the server and its address.
function serve(folder, python) {
  const server = spawn(python, ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder, "0"], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  return new Promise((ready, failed) => {
    let said = "";
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const found = said.match(/port (\d+)/);
      if (found) ready({ server, origin: `http://127.0.0.1:${found[1]}/` });
    });
    server.on("exit", () => failed(new Error(`${python} -m http.server ended: ${said}`)));
  });
}

const started = performance.now();
const browser = await chromium.launch({
  executablePath: browserPath,
  // Chromium's sandbox cannot start as root: only root goes without it.
  chromiumSandbox: process.getuid?.() !== 0,
  // Nothing in the background: the network may be closed.
  args: [
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ],
});
let server = null;
const results = [];
try {
  if (mode === "served") {
    let origin;
    ({ server, origin } = await serve(resolve(target), options[0]));
    const names = readdirSync(sessions)
      .filter((file) => file.endsWith(".in"))
      .map((file) => file.slice(0, -3))
      .sort();
    for (const name of names) results.push(await runSession(browser, origin, origin, name));
  } else {
    const url = pathToFileURL(resolve(target)).href;
    results.push(await runSession(browser, url, url, "delete_then_append"));
    results.push(await runPage(browser, url, url));
    const page = readFileSync(target);
    console.log(`page_test: ${target}: ${page.length} bytes, ${gzipSync(page, { level: 9 }).length} gzipped`);
  }
} finally {
  server?.kill();
  await browser.close();
}
for (const { what, problems, note } of results) {
  if (problems.length === 0) console.log(`page_test: ${what}: passed; ${note}`);
  else console.log(`page_test: ${what}: FAILED:\n  ${problems.join("\n  ")}`);
}
const failures = results.filter((result) => result.problems.length !== 0).length;
const seconds = ((performance.now() - started) / 1000).toFixed(1);
console.log(`page_test: ${failures} of ${results.length} failed, in ${seconds} s`);
process.exit(failures === 0 ? 0 : 1);
