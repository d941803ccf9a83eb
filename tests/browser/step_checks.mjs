// The page that teaches, checked as a learner meets it: every entry a step
// to go back to, by the buttons, the slider and by keys, with the console
// telling the same story; one voice after each entry; and a link that
// replays the session. Each check adds what went wrong to problems.
import {checkAccessibility, frames, paste, restart, screenText, settled, typeLine} from "./driver.mjs";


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
  const available = () => page.evaluate(
      () => ["back", "forward", "latest"].map(
          (id) => document.getElementById(id).getAttribute("aria-disabled") === "true" ? "-" : id));
  const expectAvailable = async (wanted, when) => {
    const got = (await available()).join(" ");
    if (got !== wanted) problems.push(`${when}, the buttons that do something: ${got}`);
  };
  await expectAvailable("back - -", "at the latest step");
  for (let k = last - 1; k >= 0; --k) {
    await page.click("#back");
    await frames(page);
    await shows(k, "Back");
  }
  await expectAvailable("- forward latest", "at the first step");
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
  await expectAvailable("back forward latest", "at step 1");
  await page.evaluate(() => {
    const slider = document.getElementById("at");
    slider.value = 5;
    slider.dispatchEvent(new Event("input"));
  });
  await frames(page);
  await shows(5, "the slider");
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

// What the console shows of the steps: the shown step's lines marked, in
// view, and said to be so; the later ones set apart, in a colour of their
// own, and said to be later.
const story = (page) => page.evaluate(() => {
  const console = document.getElementById("console");
  const shown = console.querySelector("#output > .shown");
  const later = shown?.nextElementSibling ?? document.getElementById("open");
  const view = console.getBoundingClientRect();
  const box = shown?.getBoundingClientRect();
  const described = document.getElementById(console.getAttribute("aria-describedby"));
  return {
    back: console.classList.contains("back"),
    lines: shown?.textContent ?? null,
    inView: box ? box.top >= view.top - 1 && box.bottom <= view.bottom + 1 : null,
    apart: shown ? getComputedStyle(later).color !== getComputedStyle(shown).color : null,
    said: described.textContent,
    gone: document.getElementById("output").dataset.gone ?? null,
  };
});

const Prompt = "Key-in An Integer To Delete From List OR <Enter> To Exit): ";

// Going back, the console marks and brings into view the lines of the step
// shown, from its prompt to what the program printed, and sets apart what
// came later; Latest, and typing, join them again.
export async function checkConsoleStory(page, problems) {
  await restart(page);
  await typeLine(page, "30");
  await typeLine(page, "77");
  await paste(page, "40\n50\n");
  await paste(page, "5\n".repeat(60));
  const lines = [
    "10 20 30 40 50 60 70 80 90 100 \n\n\n",
    `${Prompt}30\n10 20 100 40 50 60 70 80 90 \n\n\n`,
    `${Prompt}77\n..... The Number 77 Could Not Be Found In The List .....\n` +
        "10 20 100 40 50 60 70 80 90 \n\n\n",
    `${Prompt}40\n50\n10 20 100 90 50 60 70 80 \n\n\n`,
    `${Prompt}10 20 100 90 80 60 70 \n\n\n`,
  ];
  // Home on the chain, then → step times.
  const goTo = async (step) => {
    await page.press("Home", "#chain");
    for (let i = 0; i < step; ++i) await page.press("ArrowRight", "#chain");
    await frames(page);
  };
  for (const step of [1, 0, 4, 2, 3]) {
    await goTo(step);
    const seen = await story(page);
    const when = `at step ${step}`;
    if (seen.lines !== lines[step])
      problems.push(`${when}, the console marks ${JSON.stringify(seen.lines)}`);
    if (!seen.back || !seen.inView || !seen.apart)
      problems.push(`${when}, the console: ${JSON.stringify(seen)}`);
    if (seen.said !== `The lines of step ${step} are marked; the lines after them came later.`)
      problems.push(`${when}, a screen reader is told ${JSON.stringify(seen.said)}`);
  }
  await page.click("#latest");
  await frames(page);
  let seen = await story(page);
  if (seen.back || seen.lines !== null)
    problems.push(`at Latest, the console: ${JSON.stringify(seen)}`);
  await goTo(1);
  await page.type("3");
  await frames(page);
  seen = await story(page);
  const step = await page.evaluate(() => document.getElementById("step").textContent);
  if (seen.back || !step.startsWith("Step 64 of 64"))
    problems.push(
        `typing at step 1 shows ${JSON.stringify(step)}, the console ${JSON.stringify(seen)}`);
  await page.evaluate(() => (document.getElementById("line").value = ""));
  // A step whose lines have left the console says so.
  await paste(page, "5\n".repeat(400));
  await goTo(1);
  seen = await story(page);
  if (seen.gone === null || seen.lines !== null)
    problems.push(`a step whose lines have gone: ${JSON.stringify(seen)}`);
  await page.click("#latest");
}

// On the slots, a character typed goes to the entry and shows the latest
// step, a Space presses the button it is on, and Tab leaves the chain;
// Ctrl-D's text goes back to the latest step too.
export async function checkSlotKeys(page, problems) {
  await restart(page);
  await typeLine(page, "30");
  await typeLine(page, "40");
  await page.click("#back");
  await page.press("5", "#back");
  let at = await page.evaluate(() => ({
                                 line: document.getElementById("line").value,
                                 focus: document.activeElement.id,
                                 step: document.getElementById("step").textContent,
                               }));
  if (at.line !== "5" || at.focus !== "line" || !at.step.startsWith("Step 2 of 2"))
    problems.push(`5 pressed on Back after Back: ${JSON.stringify(at)}`);
  await page.evaluate(() => (document.getElementById("line").value = ""));
  await page.click("#back");
  await page.press(" ", "#back");
  await frames(page);
  at = await page.evaluate(() => document.getElementById("step").textContent);
  if (!at.startsWith("Step 0 of 2")) problems.push(`Space on Back, twice back, shows ${at}`);
  await page.press("Tab", "#chain");
  at = await page.evaluate(() => [document.activeElement.id, slotlist.errors.length]);
  if (at[0] === "chain" || at[1] !== 0) problems.push(`Tab on the chain: ${JSON.stringify(at)}`);
  await page.type("4");
  await page.click("#back");
  await page.press("Control+D");
  await settled(page);
  at = await page.evaluate(() => document.getElementById("step").textContent);
  if (!at.startsWith("Step 2 of 2")) problems.push(`Ctrl-D with 4 typed, after Back, shows ${at}`);
}
