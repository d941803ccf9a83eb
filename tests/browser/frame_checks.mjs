// The one file inside a course's page, as the README shows it: a host page
// from file://, with the README's <iframe> and script below a long text,
// and the page beside it. At load the frame takes no focus and leaves the
// host's scroll as it is; it tells its height, by which the host's script
// sizes it; the lesson in its src is replayed in guess mode; and it is
// used inside. In frames of fixed sizes, all it offers can be reached by
// scrolling inside them. Each check adds what went wrong to problems.
import {copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {basename, join} from "node:path";
import {pathToFileURL} from "node:url";

import {Wait} from "./driver.mjs";
import {withTimeout} from "./engines.mjs";
import {judge, seen} from "./layout_checks.mjs";

// The README's host lines: the first html block of its course section.
function readmeHost(readme) {
  const text = readFileSync(readme, "utf8");
  const section = text.slice(text.indexOf("### Guess first, and in a course's page"));
  return section.match(/```html\n([\s\S]*?)```/)[1];
}

// Resolves once the page in frame has loaded, and then waits for input:
// until it has loaded, the frame may hold the blank page that comes
// before it, or none. A frame out of view may draw no frames, so what it
// shows is read a little later, not at its next frame.
async function frameSettled(frame) {
  const until = Date.now() + Wait;
  while (!(await frame.evaluate(() => Boolean(window.slotlist)).catch(() => false))) {
    if (Date.now() > until) throw new Error(`the framed page: not loaded in ${Wait / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const drawn = frame.evaluate(
      () => slotlist.settled().then(() => new Promise((later) => setTimeout(later, 100))));
  await withTimeout(drawn, Wait, "the framed page's prompt");
}

export async function checkFrame(engine, readme, onePage, problems) {
  const work = mkdtempSync(join(tmpdir(), "slotlist-course-"));
  try {
    copyFileSync(onePage, join(work, basename(onePage)));
    const lines = readmeHost(readme).replace(/slotlist-[\d.]+-web\.html/, basename(onePage));
    const course = (frame) => `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">` +
        `<title>A course</title></head><body><h1>Lists in slots</h1>` +
        `<p style="height: 2400px">Read this first.</p>${frame}<p>The end.</p></body></html>`;
    writeFileSync(join(work, "course.html"), course(lines));
    const host = await engine.open(pathToFileURL(join(work, "course.html")).href);
    const frame = await host.frame("iframe");
    await frameSettled(frame);
    const atLoad = await host.evaluate(
        () => ({
          scroll: scrollY,
          focus: document.activeElement.tagName,
          height: document.querySelector("iframe").getBoundingClientRect().height,
        }));
    const inside =
        await frame.evaluate(() => ({
                               height: document.documentElement.scrollHeight,
                               step: document.getElementById("step").textContent,
                               guess: document.getElementById("guess").checked,
                               header: document.querySelector("header").getClientRects().length,
                               target: document.getElementById("replay").target,
                               focused: document.activeElement !== document.body,
                             }));
    if (atLoad.scroll !== 0 || atLoad.focus !== "BODY" || inside.focused)
      problems.push(`in a course's page, at load: ${JSON.stringify({atLoad, inside})}`);
    if (Math.abs(atLoad.height - inside.height) > 1)
      problems.push(`the frame is ${atLoad.height} px high, its page ${inside.height}`);
    if (inside.step !== "Step 1 of 1: delete 30" || !inside.guess)
      problems.push(`the lesson's fragment replayed: ${JSON.stringify(inside)}`);
    if (inside.header !== 0 || inside.target !== "_blank")
      problems.push(`in a frame, the header and the link: ${JSON.stringify(inside)}`);
    // Used inside: 40 entered, held, and checked with nothing marked.
    await frame.evaluate(() => {
      const line = document.getElementById("line");
      line.value = "40";
      const enter = () => line.dispatchEvent(
          new KeyboardEvent("keydown", {key: "Enter", bubbles: true, cancelable: true}));
      enter();
      enter();
    });
    await frameSettled(frame);
    const words = await frame.evaluate(() => document.getElementById("words").textContent);
    if (!words.startsWith(
            "Not quite: it also changed slot 3's Number and slot 7's Next. Deleted 40"))
      problems.push(`in a frame, a guess of nothing for 40 says ${JSON.stringify(words)}`);

    // Frames of a fixed size, with no script to size them.
    for (const [width, height] of [[800, 520], [390, 520]]) {
      const fixed = `<iframe src="${basename(onePage)}" title="slotlist" ` +
          `style="width: ${width}px; height: ${height}px; border: 0"></iframe>`;
      writeFileSync(join(work, "fixed.html"), course(fixed).replace("2400px", "20px"));
      const page = await engine.open(pathToFileURL(join(work, "fixed.html")).href);
      const inner = await page.frame("iframe");
      await frameSettled(inner);
      judge(await seen(inner), `in a frame of ${width}x${height}`, problems);
      await page.close();
    }
    await host.close();
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}
