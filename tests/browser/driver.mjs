// What the page's checks share: waiting for the page, reading what it
// shows as a user sees it, and typing, pasting and restarting as a user
// does. Every wait gives up after Wait, so that a check that cannot pass
// fails rather than hangs.
import {readFileSync} from "node:fs";
import {createRequire} from "node:module";
import {join} from "node:path";

import {withTimeout} from "./engines.mjs";

export const Wait = 20000;  // ms for a prompt or the end, at most

// The golden sessions' files, and the README's session.
export const sessionFile = (sessions, name, suffix) =>
    readFileSync(join(sessions, `${name}.${suffix}`), "latin1");

// Resolves once the program waits for input or has exited, and the page
// has drawn two frames since: what it shows is then what a user sees.
export async function settled(page) {
  const drawn = page.evaluate(
      () => slotlist.settled().then(
          () => new Promise((frame) => requestAnimationFrame(() => requestAnimationFrame(frame)))));
  await withTimeout(drawn, Wait, "the page's next prompt or end");
}

// Resolves once the page has drawn two frames from now.
export const frames = (page) => page.evaluate(
    () => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));

// What the console shows, read from the page as it stands.
export const screenText = (page) =>
    page.evaluate(() => document.getElementById("console").textContent);

export const statusOf = (page) => page.evaluate(() => slotlist.status);

// Types text as keys, then presses key (Enter unless told), and waits.
export async function typeLine(page, text, key = "Enter") {
  if (text !== "") await page.type(text);
  await page.press(key);
  await settled(page);
}

// Pastes text into the entry, as a browser does on Ctrl-V, and waits;
// resolves to whether the page took the paste as its own (prevented the
// browser's). Firefox makes an event's clipboard anew, so the test sets
// its own.
export async function paste(page, text) {
  const taken = await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    const event = new ClipboardEvent("paste", {bubbles: true, cancelable: true});
    Object.defineProperty(event, "clipboardData", {value: data});
    return !document.getElementById("line").dispatchEvent(event);
  }, text);
  await settled(page);
  return taken;
}

// Ends the run where it still goes on, as a user does with End input, and
// starts a new one with Run again.
export async function restart(page) {
  if ((await statusOf(page)) === null) {
    await page.click("#end");
    await settled(page);
  }
  await page.click("#again");
  await settled(page);
}

// The slot view as it is shown: each slot's row of the table, what is
// marked, and the line under the slots.
export function slotView(page) {
  return page.evaluate(() => {
    const rows = Array.from(document.querySelectorAll("#slots tbody tr"));
    // What a cell shows, without what only a screen reader says.
    const shown = (cell) => cell.firstChild?.textContent ?? "";
    const changed = [];
    const unsaid = [];
    rows.forEach((row, slot) => {
      ["numbers", "links", "live"].forEach((field, i) => {
        const cell = row.cells[1 + i];
        const marked = cell.classList.contains("changed");
        if (marked) changed.push(`${field} ${slot}`);
        if (marked !== cell.textContent.endsWith(" (changed)")) unsaid.push(`${field} ${slot}`);
      });
    });
    const count = document.getElementById("count");
    if (count.classList.contains("changed")) changed.push("count");
    return {
      numbers: rows.map((row) => shown(row.cells[1])),
      links: rows.map((row) => shown(row.cells[2])),
      live: rows.map((row) => shown(row.cells[3])),
      greyed: rows.map((row) => row.cells[1].classList.contains("dead")),
      changed,
      unsaid,
      said: document.getElementById("said").textContent,
    };
  });
}

// Adds to problems each way the slot view differs from wanted (numbers,
// links, live, changed and said; greyed follows live).
export function checkSlots(view, wanted, when, problems) {
  const expected = {...wanted, greyed: wanted.live.map((live) => live === "no"), unsaid: []};
  for (const key of Object.keys(expected)) {
    const [got, want] = [JSON.stringify(view[key]), JSON.stringify(expected[key])];
    if (got !== want) problems.push(`the slots ${when}, ${key}: ${got}, expected ${want}`);
  }
}

// Nothing when actual is wanted; else their sizes, where they first
// differ, and a few characters of each from there.
export function difference(what, actual, wanted) {
  let at = 0;
  while (at < actual.length && at < wanted.length && actual[at] === wanted[at]) ++at;
  if (at === actual.length && at === wanted.length) return [];
  const excerpt = (text) => JSON.stringify(text.slice(Math.max(0, at - 20), at + 40));
  return [
    `${what}: ${actual.length} characters, ${wanted.length} expected; they differ from ${at}:\n` +
        `    got      ${excerpt(actual)}\n    expected ${excerpt(wanted)}`,
  ];
}

// The screen of a session whose lines were typed each at its prompt: the
// output with each line after its prompt.
export function screenOf(output, typed) {
  let rest = output;
  let screen = "";
  for (const line of typed) {
    const at = rest.indexOf("Exit): ") + "Exit): ".length;
    screen += rest.slice(0, at) + line;
    rest = rest.slice(at);
  }
  return screen + rest;
}

// axe-core's whole check of the page as it stands, each violation as its
// rule and where. The page's policy would refuse axe as a script of its
// own; the driver's evaluation is not the page's. axe-core is loaded on
// the first check, so that a missing package is told as the engines are.
let axeSource = null;
export async function checkAccessibility(page, when, problems) {
  axeSource ??= readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
  if (!(await page.evaluate(() => "axe" in window))) await page.inject(axeSource);
  const violations = await page.evaluate(async () => {
    const {violations} = await axe.run(document, {resultTypes: ["violations"]});
    return violations.map(
        (v) =>
            `${v.id} (${v.impact}) at ${v.nodes.map((node) => node.target.join(" ")).join(", ")}`);
  });
  for (const violation of violations) problems.push(`accessibility, ${when}: ${violation}`);
}
