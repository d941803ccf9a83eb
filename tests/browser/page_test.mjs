// slotlist's web page in a real browser engine (engines.mjs), driven as a
// user drives it and read as a user sees it:
//   node page_test.mjs ENGINE SESSIONS_DIR SITE_DIR PAGE PYTHON [--screenshot PNG]
// ENGINE is chromium, firefox or webkit. Every golden session runs through
// the page in SITE_DIR, served as the README serves it, by PYTHON -m
// http.server (sessions.mjs), each after Run again; then the one-file
// PAGE, from file://, goes through the checks of console_checks.mjs,
// slot_checks.mjs, step_checks.mjs and cost_checks.mjs, the README's
// session first (which --screenshot writes to PNG). Exits 77, which CTest counts as skipped, where
// the engine, its driver or the npm packages are missing, unless SLOTLIST_REQUIRE_BROWSER is set.
import {spawn} from "node:child_process";
import {readdirSync} from "node:fs";
import {createRequire} from "node:module";
import {resolve} from "node:path";
import {pathToFileURL} from "node:url";

import {checkComposition, checkEndAndAgain, checkKeys, checkPastes, checkPolicy, checkPromptLine, checkScrollback, checkSelection,} from "./console_checks.mjs";
import {checkFlatCost, checkLargeSession, checkLongLine, checkMemory, checkPasteCost, checkStepCost,} from "./cost_checks.mjs";
import {checkAccessibility, restart, settled} from "./driver.mjs";
import {launch, Missing} from "./engines.mjs";
import {runSession} from "./sessions.mjs";
import {checkLayout, checkReadmeSession, checkWords} from "./slot_checks.mjs";
import {checkOneVoice, checkReplay, checkSteps} from "./step_checks.mjs";

const [engineName, sessions, site, onePage, python, ...options] = process.argv.slice(2);
const screenshot = options[0] === "--screenshot" ? options[1] : null;

// The one file from file://, which keeps its output (?record): each check
// in turn, on one page, each from a new run.
async function runPage(engine, url) {
  const problems = [];
  const notes = [];
  const page = await engine.open(`${url}?record`);
  await settled(page);
  await checkReadmeSession(page, problems, screenshot);
  await checkWords(page, problems);
  await checkPolicy(page, url, problems);
  await restart(page);
  await checkSelection(page, problems);
  await checkComposition(page, problems);
  await checkKeys(page, sessions, problems);
  await restart(page);
  await checkPastes(page, problems);
  await checkPromptLine(page, problems);
  await restart(page);
  await checkScrollback(page, problems);
  await restart(page);
  await checkEndAndAgain(page, sessions, problems);
  await checkOneVoice(page, problems);
  await checkSteps(page, problems);
  notes.push(await checkLongLine(page, problems));
  notes.push(await checkLargeSession(page, problems));
  await checkAccessibility(page, "at the end", problems);
  notes.push(await checkLayout(page, problems));
  notes.push(await checkFlatCost(page, problems));
  notes.push(await checkPasteCost(page, engineName, problems));
  notes.push(await checkStepCost(page, engineName, problems));
  problems.push(...(await page.evaluate(() => slotlist.errors)).map((error) => `page: ${error}`));
  const copy = await checkReplay(engine, page, problems);
  problems.push(
      ...(await copy.evaluate(() => slotlist.errors)).map((error) => `replayed page: ${error}`));
  await copy.close();
  await page.close();
  const memory = await checkMemory(engine, url, problems);
  if (memory) notes.push(memory);
  return {what: "the page from file://", problems, note: notes.join("; ")};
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
} catch (error) {
  results.push({what: "the test", problems: [error.stack]});
} finally {
  server?.kill();
  await engine.close();
}
for (const {what, problems, note} of results) {
  if (problems.length === 0)
    console.log(`page_test: ${engineName}: ${what}: passed${note ? `; ${note}` : ""}`);
  else
    console.log(`page_test: ${engineName}: ${what}: FAILED:\n  ${problems.join("\n  ")}`);
}
const failures = results.filter((result) => result.problems.length !== 0).length;
const seconds = ((performance.now() - started) / 1000).toFixed(1);
const summary = `${failures} of ${results.length} failed, in ${seconds} s`;
console.log(`page_test: ${engineName} ${engine.version}: ${summary}`);
process.exit(failures === 0 ? 0 : 1);
