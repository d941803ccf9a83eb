// The page that teaches, checked as a learner meets it: every entry a step
// to go back to, by the buttons and by keys; one voice after each entry;
// and a link that replays the session. Each check adds what went wrong to
// problems.
import {checkAccessibility, paste, restart, screenText, settled, typeLine} from "./driver.mjs";

const frames = (page) => page.evaluate(
    () => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));

// All that the slot view shows of a step: its line, its words, the line of
// changes, the chain as it is read and as it is drawn, and the table.
export const stepView = (page) => page.evaluate(
    () => ({
      step: document.getElementById("step").textContent,
      words: document.getElementById("words").textContent,
      said: document.getElementById("said").textContent,
      chain: document.getElementById("chain").getAttribute("aria-label"),
      boxes: Array.from(
          document.querySelectorAll("#chain g.box"),
          (box) => `${box.textContent}${box.matches(".dead") ? " dead" : ""}`),
      marked: Array.from(
          document.querySelectorAll("#chain .changed + text"), (text) => text.textContent),
      cells: Array.from(
          document.querySelectorAll("#slots tbody td"),
          (cell) => `${cell.firstChild?.textContent}${cell.matches(".changed") ? "*" : ""}`),
    }));

// Adds to problems each way a view differs from wanted, but for the step
// line, which is checked on its own.
function checkView(view, wanted, when, problems) {
  for (const key of Object.keys(wanted)) {
    if (key === "step") continue;
    const [got, want] = [JSON.stringify(view[key]), JSON.stringify(wanted[key])];
    if (got !== want) problems.push(`${when}, ${key}: ${got}, expected ${want}`);
  }
}

// Watches every live region from now on; voices() then names those that
// changed since, which a screen reader would speak.
export const watchVoices = (page) => page.evaluate(() => {
  window.voices = new Set();
  for (const region of document.querySelectorAll(
           "[aria-live], [role=status], [role=log], [role=alert], [role=marquee], [role=timer]")) {
    if (region.getAttribute("aria-live") === "off") continue;
    new MutationObserver(() => voices.add(region.id || region.tagName))
        .observe(region, {subtree: true, childList: true, characterData: true});
  }
});
export const voices = (page) => page.evaluate(() => {
  const spoke = [...voices];
  voices.clear();
  return spoke;
});

// Exactly one live region speaks after an entry, and at the end: the words.
export async function checkOneVoice(page, problems) {
  await restart(page);
  await watchVoices(page);
  for (const entry of ["30", "77", "", "5", ""]) {
    await typeLine(page, entry);
    const spoke = await voices(page);
    if (JSON.stringify(spoke) !== "[\"words\"]")
      problems.push(`after ${JSON.stringify(entry)}, these spoke: ${spoke}`);
  }
  const words = await page.evaluate(() => document.getElementById("words").textContent);
  if (words !== "The append phase ends, and with it slotlist. slotlist exited with status 0.") {
    problems.push(`at the end the words are ${JSON.stringify(words)}`);
  }
}

const Entries = ["30", "77", "10", "", "5", "20", "x"];
const Named = [
  "the fill", "delete 30", "delete 77", "delete 10", "an empty line", "append 5", "append 20",
  "append 0"
];

// Going back through a typed session of seven entries shows each entry's
// step as it was when it was the latest; so do the keys; typing an entry
// goes back to the latest; one step back after a paste of five lines shows
// the fourth line's step.
export async function checkSteps(page, problems) {
  await restart(page);
  const views = [await stepView(page)];
  for (const entry of Entries) {
    await typeLine(page, entry);
    views.push(await stepView(page));
  }
  views.forEach(({step}, k) => {
    if (step !== `Step ${k} of ${k}: ${Named[k]}`)
      problems.push(`after ${k} entries, the step line says ${JSON.stringify(step)}`);
  });
  const last = Entries.length;
  const shows = async (k, how) => {
    const view = await stepView(page);
    checkView(view, views[k], `step ${k}, shown by ${how}`, problems);
    if (view.step !== `Step ${k} of ${last}: ${Named[k]}`)
      problems.push(`${how} to step ${k}: ${JSON.stringify(view.step)}`);
  };
  for (let k = last - 1; k >= 0; --k) {
    await page.click("#back");
    await frames(page);
    await shows(k, "Back");
  }
  await checkAccessibility(page, "after going back to the fill", problems);
  await page.click("#back");
  await shows(0, "Back at the first step");
  for (const [key, k] of [
           ["ArrowRight", 1], ["ArrowRight", 2], ["End", last], ["ArrowLeft", last - 1],
           ["Home", 0]]) {
    await page.press(key, "#chain");
    await frames(page);
    await shows(k, key);
  }
  await page.click("#forward");
  await shows(1, "Forward");
  await page.click("#latest");
  await shows(last, "Latest");
  await page.press("Home", "#chain");
  await typeLine(page, "6");
  const typed = (await stepView(page)).step;
  if (typed !== `Step ${last + 1} of ${last + 1}: append 6`)
    problems.push(`an entry typed at step 0 shows ${JSON.stringify(typed)}`);

  await restart(page);
  for (const entry of ["30", "40", "50", "60"]) await typeLine(page, entry);
  const fourth = await stepView(page);
  await restart(page);
  await paste(page, "30\n40\n50\n60\n70\n");
  await page.click("#back");
  await frames(page);
  const view = await stepView(page);
  checkView(view, fourth, "one step back after a paste of five lines", problems);
  if (view.step !== "Step 4 of 5: delete 60")
    problems.push(`one step back after a paste of five lines: ${JSON.stringify(view.step)}`);
}

const link = (page) => page.evaluate(() => ({
                                       href: document.getElementById("replay").href,
                                       shown: !document.getElementById("replay").hidden,
                                       tooLong: !document.getElementById("long").hidden,
                                     }));

// A link copied after a session, opened in a new page, types each line at
// its prompt: the screen ends the same to the byte, and the slots the same.
// Lines of any characters, and Ctrl-D's pieces, survive it. A session too
// long for a link says so. The page shown is then the link's.
export async function checkReplay(engine, page, problems) {
  await restart(page);
  await paste(page, "1.5~2%#&?=\n\u{1F44D}\u{1F3FD} \u00e9\n");
  await typeLine(page, "30");
  await typeLine(page, "4", "Control+D");
  await typeLine(page, "0");
  await typeLine(page, "");
  await typeLine(page, "-7");
  const before = {
    screen: await screenText(page),
    view: await stepView(page),
    link: await link(page)
  };
  if (!before.link.shown || before.link.tooLong)
    problems.push(`the link is ${JSON.stringify(before.link)}`);
  const copy = await engine.open(before.link.href);
  await settled(copy);
  const after = {
    screen: await screenText(copy),
    view: await stepView(copy),
    link: await link(copy)
  };
  if (after.screen !== before.screen)
    problems.push(`the link replays the screen as ${JSON.stringify(after.screen.slice(-200))}`);
  checkView(after.view, before.view, "the slots replayed", problems);
  if (after.view.step !== before.view.step)
    problems.push(`replayed, the step line says ${JSON.stringify(after.view.step)}`);
  if (after.link.href !== before.link.href)
    problems.push(`the replayed session's link is ${after.link.href}`);
  await paste(copy, "5\n".repeat(4100));
  const long = await link(copy);
  if (long.shown || !long.tooLong)
    problems.push(`after 4,100 lines more the link is ${JSON.stringify(long)}`);
  return copy;
}
