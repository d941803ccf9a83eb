// slotlist's web page in a real browser engine (engines.mjs):
//   node page_test.mjs ENGINE SESSIONS_DIR SITE_DIR PAGE PYTHON [--screenshot PNG]
// ENGINE is chromium, firefox or webkit. Every golden session runs through
// the page in SITE_DIR, served as the README serves it, by PYTHON -m
// http.server; then the one-file PAGE, from file://, must: show the slots
// after the fill and after deleting 30 (which --screenshot writes to PNG),
// with no accessibility fault that axe-core finds at load, after an entry
// and at the end; keep to itself; say how the program ended and run it
// again; take a terminal's keys and pasted lines; cut a long echo at a
// whole character; give a session of more than 64 KiB at once the same
// bytes on standard output and on the screen; keep the entry and the
// slots in the window on a wide screen and on a phone's; and answer an
// entry as fast after 3,000 as at the first.
// A session whose lines are all printable is typed line by line, each once
// its prompt has come; any other is fed as raw bytes in small random
// pieces. Its standard output must be the session's .out byte for byte,
// with one line end more where the input ended at a prompt (a terminal's
// rule), nothing on standard error, status 0 and no error in the page; the
// screen must show each typed line after its prompt. Exits 77, which CTest
// counts as skipped, where the engine or its driver is missing, unless
// SLOTLIST_REQUIRE_BROWSER is set.
import { spawn } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Missing, launch, withTimeout } from "./engines.mjs";

const [engineName, sessions, site, onePage, python, ...options] = process.argv.slice(2);
const screenshot = options[0] === "--screenshot" ? options[1] : null;
const Wait = 20000; // ms for a prompt or the end, at most
const Scrollback = 1000; // lines the screen keeps at least (web/page.js)

function fail(message) {
  console.error(`page_test: ${engineName}: ${message}`);
  process.exit(1);
}

// The README's two tables: the slots after the fill, and after deleting 30.
const Filled = {
  numbers: ["10", "20", "30", "40", "50", "60", "70", "80", "90", "100"],
  links: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "-1"],
  live: Array(10).fill("yes"),
  count: "10",
  changed: [],
  said: "ListCount is 10.",
};
const Deleted30 = {
  numbers: ["10", "20", "100", "40", "50", "60", "70", "80", "90", "100"],
  links: ["1", "2", "3", "4", "5", "6", "7", "8", "-1", "-1"],
  live: [...Array(9).fill("yes"), "no"],
  count: "9",
  changed: ["numbers 2", "links 8", "live 9", "count"],
  said:
    "ListCount is 9, was 10. Changed: slot 2's Number, 30 to 100; slot 8's Next, 9 to -1; " +
    "slot 9 no longer live.",
};

const printable = (line) => /^[\x20-\x7e]*$/.test(line);
const session = (name, suffix) => readFileSync(join(sessions, `${name}.${suffix}`), "latin1");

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
  const lines = input.split("\n");
  if (lines.at(-1) === "") lines.pop();
  return lines.filter((line) => line === "" || line === "\r").length >= 2;
}

// The screen: the output with each typed line after its prompt.
function screenOf(output, typed) {
  let rest = output;
  let screen = "";
  for (const line of typed) {
    const at = rest.indexOf("Exit): ") + "Exit): ".length;
    screen += rest.slice(0, at) + line;
    rest = rest.slice(at);
  }
  return screen + rest;
}

// Nothing when actual is wanted; else their sizes, where they first
// differ, and a few characters of each from there.
function difference(what, actual, wanted) {
  let at = 0;
  while (at < actual.length && at < wanted.length && actual[at] === wanted[at]) ++at;
  if (at === actual.length && at === wanted.length) return null;
  const excerpt = (text) => JSON.stringify(text.slice(Math.max(0, at - 20), at + 40));
  return (
    `${what}: ${actual.length} characters, ${wanted.length} expected; they differ from ${at}:\n` +
    `    got      ${excerpt(actual)}\n    expected ${excerpt(wanted)}`
  );
}

// A page's steps wait at most Wait each, so that one that cannot pass
// fails the test rather than hang it.
const settled = (page) => withTimeout(page.evaluate(() => slotlist.settled()), Wait, "the page's next prompt or end");
const state = (page) =>
  page.evaluate(() => ({
    status: slotlist.status,
    stdout: slotlist.stdout(),
    stderr: slotlist.stderr(),
    screen: slotlist.screen(),
    errors: slotlist.errors,
  }));

// Ends the run, if it is still going, and starts a new one with Run again.
async function restart(page) {
  await page.evaluate(() => slotlist.end());
  await settled(page);
  await page.click("#again");
  await settled(page);
}

// Sets the entry's text, as a paste with no line end would.
const fill = (page, text) =>
  page.evaluate((typed) => {
    const line = document.getElementById("line");
    line.value = typed;
    line.dispatchEvent(new Event("input", { bubbles: true }));
  }, text);

async function typeLine(page, text, key = "Enter") {
  await fill(page, text);
  await page.press(key);
  await settled(page);
}

// Pastes text into the entry, as a browser does on Ctrl-V. Firefox makes
// an event's clipboard anew, so the test sets its own.
const paste = (page, text) =>
  page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    const event = new ClipboardEvent("paste", { bubbles: true, cancelable: true });
    Object.defineProperty(event, "clipboardData", { value: data });
    document.getElementById("line").dispatchEvent(event);
  }, text);

function slotView(page) {
  return page.evaluate(() => {
    const cells = (id) => Array.from(document.getElementById(id).cells).slice(1);
    // What a cell shows, without what only a screen reader says.
    const shown = (cell) => cell.firstChild?.textContent ?? "";
    const count = document.getElementById("count");
    const changed = [];
    const unsaid = [];
    for (const id of ["numbers", "links", "live"]) {
      cells(id).forEach((cell, slot) => {
        if (!cell.classList.contains("changed")) return;
        changed.push(`${id} ${slot}`);
        if (!cell.textContent.endsWith(" (changed)")) unsaid.push(`${id} ${slot}`);
      });
    }
    if (count.classList.contains("changed")) changed.push("count");
    return {
      numbers: cells("numbers").map(shown),
      links: cells("links").map(shown),
      live: cells("live").map(shown),
      greyed: cells("numbers").map((cell) => cell.classList.contains("dead")),
      count: count.textContent,
      changed,
      unsaid,
      said: count.closest("[role=status]").textContent,
    };
  });
}

function checkSlots(view, wanted, when, problems) {
  const expected = { ...wanted, greyed: wanted.live.map((live) => live === "no"), unsaid: [] };
  for (const key of Object.keys(expected)) {
    const [got, want] = [JSON.stringify(view[key]), JSON.stringify(expected[key])];
    if (got !== want) problems.push(`the slots ${when}, ${key}: ${got}, expected ${want}`);
  }
}

// axe-core's whole check of the page as it stands: each violation's rule
// and where. The page's policy would refuse axe as a script of its own;
// the driver's evaluation is not the page's.
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
async function checkAccessibility(page, when, problems) {
  if (!(await page.evaluate(() => "axe" in window))) await page.inject(axeSource);
  const violations = await page.evaluate(async () => {
    const { violations } = await axe.run(document, { resultTypes: ["violations"] });
    return violations.map((v) => `${v.id} (${v.impact}) at ${v.nodes.map((node) => node.target.join(" ")).join(", ")}`);
  });
  for (const violation of violations) problems.push(`accessibility, ${when}: ${violation}`);
}

// Types each line once its prompt has come, then ends the input: with
// Ctrl-D on an empty line, after a last line with no line end that Ctrl-D
// sends in two parts. Returns what was typed, as echoed.
async function type(page, lines, problems, file) {
  const last = lines.pop();
  const typed = [];
  const ended = async () => (await page.evaluate(() => slotlist.status)) !== null;
  for (const line of lines) {
    if (await ended()) return typed;
    await typeLine(page, line);
    typed.push(`${line}\n`);
    if (file && typed.length === 1) {
      checkSlots(await slotView(page), Deleted30, "after deleting 30", problems);
      await checkAccessibility(page, "after an entry", problems);
      if (screenshot) {
        await page.resize(1200, 600);
        await page.screenshot(screenshot);
        await page.resize(1280, 800);
      }
    }
  }
  if (await ended()) return typed;
  if (last.length !== 0) {
    const half = Math.ceil(last.length / 2);
    await typeLine(page, last.slice(0, half), "Control+D");
    await typeLine(page, last.slice(half), "Control+D");
    typed.push(last);
  }
  await page.press("Control+D");
  return typed;
}

// Runs one session in a new page at url; returns what went wrong. From the
// one file, it also checks the slots and the page's accessibility.
async function runSession(engine, url, name, file = false) {
  const input = session(name, "in");
  const problems = [];
  const page = await engine.open(url);
  await settled(page);
  if (file) {
    checkSlots(await slotView(page), Filled, "after the fill", problems);
    await checkAccessibility(page, "at load", problems);
  }
  const lines = input.split("\n");
  const how = lines.every(printable) ? "typed" : "fed as bytes";
  let typed = [];
  if (how === "typed") {
    typed = await type(page, lines, problems, file);
  } else {
    const sizes = pieceSizes(input.length);
    for (let at = 0; at < input.length; ) {
      const size = sizes.next().value;
      await page.evaluate((bytes) => slotlist.feed(bytes), input.slice(at, at + size));
      at += size;
    }
    await page.evaluate(() => slotlist.end());
  }
  await settled(page);
  const run = await state(page);
  if (file) await checkAccessibility(page, "at the end", problems);
  const wanted = session(name, "out") + (endsTheDialogue(input) ? "" : "\n");
  problems.push(difference("standard output", run.stdout, wanted) ?? []);
  if (run.stderr !== "") problems.push(`standard error: ${JSON.stringify(run.stderr)}`);
  if (run.status !== 0) problems.push(`exit status ${run.status}`);
  problems.push(...run.errors.map((error) => `page: ${error}`));
  problems.push(difference("screen", run.screen, screenOf(run.stdout, typed)) ?? []);
  await page.close();
  return { what: `${name}: ${how}`, problems: problems.flat() };
}

// The page loads nothing from elsewhere, and its policy refuses a request
// there; at the end it says how the program ended, and runs it again.
async function checkPolicyAndEnd(page, origin, problems) {
  const refused = await page.evaluate(
    () =>
      new Promise((done) => {
        document.addEventListener("securitypolicyviolation", (event) => done(event.effectiveDirective));
        fetch("https://example.org/").catch(() => {});
        setTimeout(() => done("no refusal"), 5000);
      }),
  );
  if (refused !== "connect-src") problems.push(`a request elsewhere met ${refused}`);
  const elsewhere = await page.evaluate((here) =>
    performance.getEntriesByType("resource").map((entry) => entry.name).filter((name) => !name.startsWith(here)),
  origin);
  if (elsewhere.length !== 0) problems.push(`loaded from elsewhere: ${elsewhere.join(", ")}`);

  await typeLine(page, "");
  await typeLine(page, "");
  const said = await page.evaluate(() => document.getElementById("status").textContent);
  if (said !== "slotlist exited with status 0.") problems.push(`at the end the page says ${JSON.stringify(said)}`);
  await restart(page);
  const again = await page.evaluate(() => [slotlist.status, slotlist.screen()]);
  if (again[0] !== null || again[1] !== session("no_input", "out")) problems.push(`a new run shows ${JSON.stringify(again)}`);
}

// Ctrl-D sends what is typed without a line end, and the line goes on; the
// End input button sends the line typed so far and ends the input; each
// entry's name says the phase.
async function checkKeys(page, problems) {
  const label = () => page.evaluate(() => document.getElementById("line").getAttribute("aria-label"));
  if ((await label()) !== "Number to delete") problems.push(`the entry is named ${JSON.stringify(await label())}`);
  await typeLine(page, "3", "Control+D");
  await typeLine(page, "0");
  await typeLine(page, "");
  if ((await label()) !== "Number to append") problems.push(`then the entry is named ${JSON.stringify(await label())}`);
  await fill(page, "30");
  await page.click("#end");
  await settled(page);
  const run = await state(page);
  // As a script's 30, empty line and 30, ended there: up to the end of
  // its fourth prompt.
  const script = session("delete_then_append", "out");
  let wanted = "";
  for (let prompt = 0; prompt < 4; ++prompt) wanted = script.slice(0, script.indexOf("Exit): ", wanted.length) + 7);
  problems.push(difference("after 3, Ctrl-D, 0, Enter, Enter, 30 and End input", run.stdout, `${wanted}\n`) ?? []);
  problems.push(difference("their screen", run.screen, screenOf(run.stdout, ["30\n", "\n", "30"])) ?? []);
  if (run.status !== 0) problems.push(`after End input, status ${run.status}`);
}

// Pasted lines go one by one, a pasted line of a megabyte is one entry,
// answered at once, and an echo longer than 2,000 characters is cut at a
// whole one.
async function checkPastes(page, problems) {
  await paste(page, session("delete_then_append", "in"));
  await settled(page);
  problems.push(difference("the output of pasted lines", (await state(page)).stdout, session("delete_then_append", "out")) ?? []);

  await restart(page);
  const started = performance.now();
  await paste(page, `${"1".repeat(1 << 20)}\n`);
  await settled(page);
  const answered = performance.now() - started;
  const output = (await state(page)).stdout;
  const entries = output.split("..... The Number 111111111 Could Not Be Found").length - 1;
  if (entries !== 1) problems.push(`a pasted line of a megabyte made ${entries} entries`);
  if (answered > 2000) problems.push(`a pasted line of a megabyte took ${answered.toFixed(0)} ms`);

  const long = `${"a".repeat(1999)}\u{1F600}5`; // 2,001 characters, 2,002 UTF-16 units
  await typeLine(page, long);
  const screen = (await state(page)).screen;
  const echo = `${"a".repeat(1999)}\u{1F600}… (2001 characters)\n`;
  if (!screen.includes(`Exit): ${echo}..... The Number 0 Could Not`)) {
    problems.push(`a line of 2,001 characters is echoed as ${JSON.stringify(screen.slice(screen.lastIndexOf("Exit): a"), -200).slice(-60))}`);
  }
  return `a pasted megabyte answered in ${answered.toFixed(0)} ms`;
}

// More than 64 KiB at once, so that the program's read splits it, and more
// than 8 KiB written at once: standard output must be what the dialogue
// writes for it, and the screen its last lines, from a line's start.
async function checkLargeSession(page, problems) {
  const entries = Array.from({ length: 14000 }, (_, i) => 1000 + ((i * 7919) % 9000));
  const full = "10 20 30 40 50 60 70 80 90 100 \n\n";
  const deleting = "\nKey-in An Integer To Delete From List OR <Enter> To Exit): ";
  const appending = "\nKey-in An Integer To Append In The List OR <Enter> To Exit): ";
  const input = `${entries.join("\n")}\n\n${entries.slice(0, 2000).join("\n")}\n\n`;
  let wanted = full + deleting;
  for (const entry of entries) wanted += `..... The Number ${entry} Could Not Be Found In The List .....\n${full}${deleting}`;
  wanted += full + appending;
  for (let i = 0; i < 2000; ++i) wanted += `\n..... The List Is Full .....\n${full}${appending}`;

  await page.evaluate((bytes) => {
    slotlist.feed(bytes);
    slotlist.end();
  }, input);
  await settled(page);
  const run = await state(page);
  problems.push(difference(`standard output of ${input.length} bytes fed at once`, run.stdout, wanted) ?? []);
  const lines = run.screen.split("\n").length - 1;
  problems.push(difference(`the screen of its last ${lines} lines`, run.screen, wanted.slice(-run.screen.length)) ?? []);
  if (lines < Scrollback) problems.push(`the screen keeps ${lines} lines`);
  if (wanted.at(-run.screen.length - 1) !== "\n") problems.push("the screen does not start at a line's start");
  if (run.status !== 0) problems.push(`after a large session, status ${run.status}`);
  return `${input.length} bytes in, ${run.stdout.length} out, the screen keeps ${lines} lines`;
}

// After 20 typed entries the entry and the whole table are in the window,
// and nothing is wider than it.
async function checkLayout(page, width, height, problems) {
  const [innerWidth, innerHeight] = await page.resize(width, height);
  for (let i = 0; i < 20; ++i) await typeLine(page, String(i + 1));
  const outside = await page.evaluate(async () => {
    await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
    const inside = (id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
    };
    return [
      ...["line", "slots"].filter((id) => !inside(id)),
      ...(document.documentElement.scrollWidth > innerWidth ? ["the page's width"] : []),
    ];
  });
  if (outside.length !== 0) problems.push(`at ${innerWidth}x${innerHeight}, after 20 entries, outside the window: ${outside}`);
  return `${innerWidth}x${innerHeight}`;
}

// The time from a paste of count lines to the screen laid out with the
// program's answer, in ms.
const pasteTime = (page, count) =>
  page.evaluate(async (lines) => {
    const frame = () => new Promise((done) => requestAnimationFrame(done));
    await frame();
    const started = performance.now();
    const data = new DataTransfer();
    data.setData("text/plain", lines);
    const event = new ClipboardEvent("paste", { bubbles: true, cancelable: true });
    Object.defineProperty(event, "clipboardData", { value: data });
    document.getElementById("line").dispatchEvent(event);
    await slotlist.settled();
    slotlist.screen(); // drawn now, as the next frame would
    return performance.now() - started;
  }, "5\n".repeat(count));

// 200 entries after 3,000 take at most twice as long as the first 200,
// each figure the best of five rounds. Other work on the machine can
// slow one round and not the other, so up to three such measures are
// made: a cost that grows with the session fails all three.
async function checkFlatCost(page, problems) {
  const measures = [];
  for (let measure = 0; measure < 3; ++measure) {
    const first = [];
    const later = [];
    for (let round = 0; round < 5; ++round) {
      await restart(page);
      first.push(await pasteTime(page, 200));
      await pasteTime(page, 2800);
      later.push(await pasteTime(page, 200));
    }
    measures.push([Math.min(...first), Math.min(...later)]);
    if (measures.at(-1)[1] <= 2 * measures.at(-1)[0]) break;
  }
  await restart(page);
  const fiveThousand = await pasteTime(page, 5000);
  const said = measures.map(([a, b]) => `${a.toFixed(1)} ms at first, ${b.toFixed(1)} ms after 3,000`).join("; then ");
  const [a, b] = measures.at(-1);
  if (b > 2 * a) problems.push(`200 entries took ${said}`);
  return `200 entries ${said}; 5,000 pasted ${fiveThousand.toFixed(0)} ms`;
}

async function runPage(engine, url) {
  const problems = [];
  const notes = [];
  const page = await engine.open(url);
  await settled(page);
  await checkPolicyAndEnd(page, url, problems);
  await checkKeys(page, problems);
  await restart(page);
  notes.push(await checkPastes(page, problems));
  await restart(page);
  notes.push(await checkLargeSession(page, problems));
  for (const [width, height] of [
    [1280, 800],
    [360, 740],
  ]) {
    await restart(page);
    notes.push(await checkLayout(page, width, height, problems));
  }
  await page.resize(1280, 800);
  notes.push(await checkFlatCost(page, problems));
  problems.push(...(await page.evaluate(() => slotlist.errors)).map((error) => `page: ${error}`));
  await page.close();
  return { what: "the page from file://", problems: problems.flat(), note: notes.join("; ") };
}

// Serves folder on the loopback with Python's own web server, as the
// README does; resolves to the server and its address.
function serve(folder) {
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
let engine;
try {
  engine = await launch(engineName);
} catch (error) {
  if (!(error instanceof Missing)) throw error;
  if (process.env.SLOTLIST_REQUIRE_BROWSER) fail(`${error.message}, and SLOTLIST_REQUIRE_BROWSER is set`);
  console.log(`page_test: ${engineName}: skipped: ${error.message}`);
  process.exit(77);
}
let server = null;
const results = [];
try {
  let origin;
  ({ server, origin } = await serve(resolve(site)));
  const names = readdirSync(sessions)
    .filter((file) => file.endsWith(".in"))
    .map((file) => file.slice(0, -3))
    .sort();
  for (const name of names) results.push(await runSession(engine, origin, name));
  const url = pathToFileURL(resolve(onePage)).href;
  results.push(await runSession(engine, url, "delete_then_append", true));
  results.push(await runPage(engine, url));
} catch (error) {
  results.push({ what: "the test", problems: [error.stack] });
} finally {
  server?.kill();
  await engine.close();
}
for (const { what, problems, note } of results) {
  if (problems.length === 0) console.log(`page_test: ${engineName}: ${what}: passed${note ? `; ${note}` : ""}`);
  else console.log(`page_test: ${engineName}: ${what}: FAILED:\n  ${problems.join("\n  ")}`);
}
const failures = results.filter((result) => result.problems.length !== 0).length;
const seconds = ((performance.now() - started) / 1000).toFixed(1);
console.log(`page_test: ${engineName} ${engine.version}: ${failures} of ${results.length} failed, in ${seconds} s`);
process.exit(failures === 0 ? 0 : 1);
