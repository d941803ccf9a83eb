// slotlist's web page in a real browser engine (engines.mjs), driven as a
// user drives it and read as a user sees it:
//   node page_test.mjs ENGINE SESSIONS_DIR SITE_DIR PAGE PYTHON [--screenshot PNG]
// ENGINE is chromium, firefox or webkit. Every golden session runs through
// the page in SITE_DIR, served as the README serves it, by PYTHON -m
// http.server (sessions.mjs), each after Run again; then the one-file
// PAGE, from file://, goes through the checks of console_checks.mjs,
// slot_checks.mjs, step_checks.mjs, fault_checks.mjs, layout_checks.mjs,
// guess_checks.mjs and cost_checks.mjs, the README's session first (which
// --screenshot writes to PNG), or those whose names SLOTLIST_PAGE_CHECKS
// matches, and it goes into a course's page (frame_checks.mjs); then the
// served page without its module. Exits 77,
// which CTest counts as skipped, where the engine, its driver or the npm
// packages are missing, unless SLOTLIST_REQUIRE_BROWSER is set.
import {spawn} from "node:child_process";
import {copyFileSync, mkdtempSync, readdirSync, rmSync} from "node:fs";
import {createRequire} from "node:module";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";

import {checkComposition, checkEndAndAgain, checkKeys, checkPastes, checkPolicy, checkPromptLine, checkScrollback, checkSelection,} from "./console_checks.mjs";
import {checkFlatCost, checkLargeSession, checkLongLine, checkMemory, checkPasteCost, checkStepCost,} from "./cost_checks.mjs";
import {checkAccessibility, restart, settled} from "./driver.mjs";
import {launch, Missing} from "./engines.mjs";
import {checkBrokenLink, checkEnterAtOnce, checkEntryWidth, checkLayouts, checkLinks, checkPasteAtCaret, checkSaidOfItself,} from "./fault_checks.mjs";
import {checkFrame} from "./frame_checks.mjs";
import {checkGuessByTouch, checkGuesses} from "./guess_checks.mjs";
import {checkGuessSizes, checkPhone, checkSchemes, checkSizes, Sizes} from "./layout_checks.mjs";
import {runSession} from "./sessions.mjs";
import {checkChainDrawn, checkReadmeSession, checkWords} from "./slot_checks.mjs";
import {checkConsoleStory, checkOneVoice, checkReplay, checkSlotKeys, checkSteps} from "./step_checks.mjs";

const [engineName, sessions, site, onePage, python, ...options] = process.argv.slice(2);
const screenshot = options[0] === "--screenshot" ? options[1] : null;
// Chromium goes through every size; the others through a few, each of
// another kind.
const sizes = engineName === "chromium" ?
    Sizes :
    [[360, 740], [740, 360], [1024, 768], [1280, 560], [1920, 1080]];

// The one file from file://, which keeps its output (?record): each check
// in turn, on one page, each from a new run. A check that throws, as one
// that waits in vain does, ends the run, named with the page's errors.
async function runPage(engine, url) {
  const problems = [];
  const notes = [];
  const page = await engine.open(`${url}?record`);
  const checks = [
    ["the first load", () => settled(page)],
    ["the README's session", () => checkReadmeSession(page, problems, screenshot)],
    ["the words", () => checkWords(page, problems)],
    ["the policy", () => checkPolicy(page, url, problems)],
    ["the chain as drawn", () => checkChainDrawn(page, problems)],
    [
      "selecting text",
      async () => {
        await restart(page);
        await checkSelection(page, problems);
      }
    ],
    ["an input method", () => checkComposition(page, problems)],
    ["the keys", () => checkKeys(page, sessions, problems)],
    [
      "pastes",
      async () => {
        await restart(page);
        await checkPastes(page, problems);
      }
    ],
    ["the prompt's line", () => checkPromptLine(page, problems)],
    [
      "the scrollback",
      async () => {
        await restart(page);
        await checkScrollback(page, problems);
      }
    ],
    [
      "the end and Run again",
      async () => {
        await restart(page);
        await checkEndAndAgain(page, sessions, problems);
      }
    ],
    ["one voice", () => checkOneVoice(page, problems)],
    ["the steps", () => checkSteps(page, problems)],
    ["the console's story", () => checkConsoleStory(page, problems)],
    ["keys on the slots", () => checkSlotKeys(page, problems)],
    ["the entry's width", () => checkEntryWidth(page, problems)],
    ["keyboard layouts", () => checkLayouts(page, problems)],
    ["an Enter at once", () => checkEnterAtOnce(page, problems)],
    ["a paste at the caret", () => checkPasteAtCaret(page, problems)],
    ["links", () => checkLinks(page, problems)],
    ["what the page says of itself", () => checkSaidOfItself(page, problems)],
    ["guessing", () => checkGuesses(page, problems)],
    ["guessing by touch", async () => notes.push(await checkGuessByTouch(page, problems))],
    ["a long line", async () => notes.push(await checkLongLine(page, problems))],
    ["a large session", async () => notes.push(await checkLargeSession(page, problems))],
    ["accessibility", () => checkAccessibility(page, "at the end", problems)],
    ["the colour schemes", async () => notes.push(await checkSchemes(page, problems))],
    ["a phone", () => checkPhone(page, problems)],
    ["the window sizes", async () => notes.push(await checkSizes(page, sizes, problems))],
    ["the window sizes, with a guess open", () => checkGuessSizes(page, sizes, problems)],
    [
      "the cost of 200 entries",
      async () => {
        await page.resize(1280, 800);
        notes.push(await checkFlatCost(page, problems));
      }
    ],
    [
      "the cost of a paste",
      async () => notes.push(await checkPasteCost(page, engineName, problems))
    ],
    ["the cost of a step", async () => notes.push(await checkStepCost(page, engineName, problems))],
  ];
  // SLOTLIST_PAGE_CHECKS, a regular expression, picks the checks to run.
  const picked = new RegExp(process.env.SLOTLIST_PAGE_CHECKS ?? "");
  for (const [name, check] of checks.filter(([name], i) => i === 0 || picked.test(name))) {
    try {
      await check();
    } catch (error) {
      const errors = await page.evaluate(() => slotlist.errors).catch((e) => [String(e)]);
      problems.push(`${name}: ${error.message}; the page's errors: ${JSON.stringify(errors)}`);
      await page.close();
      return {what: "the page from file://", problems, note: notes.join("; ")};
    }
  }
  problems.push(...(await page.evaluate(() => slotlist.errors)).map((error) => `page: ${error}`));
  const copy = await checkReplay(engine, page, problems);
  problems.push(
      ...(await copy.evaluate(() => slotlist.errors)).map((error) => `replayed page: ${error}`));
  await copy.close();
  await page.close();
  const memory = await checkMemory(engine, url, problems);
  if (memory) notes.push(memory);
  await checkBrokenLink(engine, url, problems);
  await checkFrame(
      engine, fileURLToPath(new URL("../../README.md", import.meta.url)), onePage, problems);
  return {what: "the page from file://", problems, note: notes.filter(Boolean).join("; ")};
}

// The served page without its module says so on its status line.
async function runWithoutModule(engine, origin) {
  const problems = [];
  const page = await engine.open(`${origin}?record`);
  const said =
      await page.evaluate(() => new Promise((done) => {
                            const status = document.getElementById("status");
                            const told = () => status.textContent && done(status.textContent);
                            new MutationObserver(told).observe(
                                status, {childList: true, characterData: true, subtree: true});
                            told();
                            setTimeout(() => done("nothing"), 10000);
                          }));
  if (!/slotlist\.wasm: 404/.test(said))
    problems.push(`without slotlist.wasm the page says ${said}`);
  await page.close();
  return {what: "the served page without its module", problems};
}

// Serves folder on the loopback with Python's own web server, as the
// README does; resolves to the server and its address.
function serve(folder) {
  const server = spawn(
      python, ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder, "0"], {
        stdio: ["ignore", "pipe", "ignore"],
      });
  return new Promise((ready, failed) => {
    let said = "";
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const found = said.match(/port (\d+)/);
      if (found) ready({server, origin: `http://127.0.0.1:${found[1]}/`});
    });
    server.on("exit", () => failed(new Error(`${python} -m http.server ended: ${said}`)));
  });
}

// The engine, or the reason it is missing: its browser, its driver, or the
// npm packages (axe-core among them), which npm ci installs.
async function launchOrSkip() {
  try {
    try {
      createRequire(import.meta.url).resolve("axe-core/axe.min.js");
    } catch {
      throw new Missing("axe-core is not installed (npm ci --prefix tests/browser)");
    }
    return await launch(engineName);
  } catch (error) {
    if (!(error instanceof Missing)) throw error;
    if (process.env.SLOTLIST_REQUIRE_BROWSER) {
      console.error(
          `page_test: ${engineName}: ${error.message}, and SLOTLIST_REQUIRE_BROWSER is set`);
      process.exit(1);
    }
    console.log(`page_test: ${engineName}: skipped: ${error.message}`);
    process.exit(77);
  }
}

const started = performance.now();
const engine = await launchOrSkip();
let server = null;
let bareServer = null;
let bare = null;
const results = [];
try {
  let origin;
  ({server, origin} = await serve(resolve(site)));
  const names = readdirSync(sessions)
                    .filter((file) => file.endsWith(".in"))
                    .map((file) => file.slice(0, -3))
                    .sort();
  const served = await engine.open(`${origin}?record`);
  await settled(served);
  for (const name of names) results.push(await runSession(served, sessions, name));
  await served.close();
  results.push(await runPage(engine, pathToFileURL(resolve(onePage)).href));
  // The same folder, but for the module.
  bare = mkdtempSync(join(tmpdir(), "slotlist-page-"));
  for (const file of ["index.html", "page.css", "page.js"])
    copyFileSync(join(site, file), join(bare, file));
  ({server: bareServer, origin} = await serve(bare));
  results.push(await runWithoutModule(engine, origin));
} catch (error) {
  results.push({what: "the test", problems: [error.stack]});
} finally {
  server?.kill();
  bareServer?.kill();
  if (bare) rmSync(bare, {recursive: true, force: true});
  await engine.close();
}
for (const {what, problems, note} of results) {
  if (problems.length === 0)
    console.log(`page_test: ${engineName}: ${what}: passed${note ? `; ${note}` : ""}`);
  else
    console.log(`page_test: ${engineName}: ${what}: FAILED:\n  ${problems.join("\n  ")}`);
}
if (screenshot)
  console.log(`page_test: ${engineName}: the README's screenshot is ${resolve(screenshot)}`);
const failures = results.filter((result) => result.problems.length !== 0).length;
const seconds = ((performance.now() - started) / 1000).toFixed(1);
const summary = `${failures} of ${results.length} failed, in ${seconds} s`;
console.log(`page_test: ${engineName} ${engine.version}: ${summary}`);
process.exit(failures === 0 ? 0 : 1);
