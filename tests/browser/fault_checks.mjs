// Faults a review and a learner found in the page, each as they met it:
// the entry's width, a link put in the open page's address or broken,
// Ctrl-D on other keyboard layouts, an Enter before the program's first
// read, a paste into the middle of the line, Ctrl-D's text in the link,
// and what the page says of itself to tools and screen readers. Each
// check adds what went wrong to problems.
import {paste, restart, screenText, settled, statusOf, typeLine} from "./driver.mjs";

const Prompt = "Key-in An Integer To Delete From List OR <Enter> To Exit): ";

// A nine-character entry shows every character.
export async function checkEntryWidth(page, problems) {
  await page.type("-12345678");
  const shown = await page.evaluate(() => {
    const line = document.getElementById("line");
    return {left: line.scrollLeft, wide: line.scrollWidth - line.clientWidth};
  });
  if (shown.left !== 0 || shown.wide > 0)
    problems.push(`a nine-character entry is cut: ${JSON.stringify(shown)}`);
  await page.evaluate(() => (document.getElementById("line").value = ""));
}

// A key pressed with Control at the entry, as a layout gives it; whether
// the input ended.
const ctrlKey = async (page, key, code) => {
  await page.evaluate(([pressed, place]) => {
    const line = document.getElementById("line");
    line.focus();
    line.dispatchEvent(new KeyboardEvent(
        "keydown", {key: pressed, code: place, ctrlKey: true, bubbles: true, cancelable: true}));
  }, [key, code]);
  await settled(page);
  return (await statusOf(page)) !== null;
};

// Ctrl-D is the key that types d: Dvorak's e in D's place is no Ctrl-D,
// Dvorak's d is; on a Cyrillic layout, the key in D's place is.
export async function checkLayouts(page, problems) {
  for (const [key, code, ends, layout] of [
           ["e", "KeyD", false, "Dvorak's e, in D's place"], ["d", "KeyH", true, "Dvorak's d"],
           ["в", "KeyD", true, "Cyrillic, in D's place"]]) {
    await restart(page);
    if ((await ctrlKey(page, key, code)) !== ends)
      problems.push(`Ctrl with ${layout} ${ends ? "did not end" : "ended"} the input`);
  }
}

// An Enter at once after Run again, before the program's first read, is
// taken as the first entry.
export async function checkEnterAtOnce(page, problems) {
  await restart(page);
  await page.click("#end");
  await settled(page);
  await page.evaluate(() => {
    document.getElementById("again").click();
    const line = document.getElementById("line");
    line.value = "30";
    line.dispatchEvent(
        new KeyboardEvent("keydown", {key: "Enter", bubbles: true, cancelable: true}));
  });
  await settled(page);
  const seen = await page.evaluate(() => ({
                                     step: document.getElementById("step").textContent,
                                     errors: slotlist.errors.slice(),
                                     status: document.getElementById("status").textContent,
                                   }));
  if (seen.step !== "Step 1 of 1: delete 30" || seen.status !== "")
    problems.push(`an Enter at once after Run again: ${JSON.stringify(seen)}`);
}

// With the caret after the 3 of 35, a paste of 0 and a line end sends 30,
// and keeps 5 on the line.
export async function checkPasteAtCaret(page, problems) {
  await restart(page);
  await page.type("35");
  await page.press("ArrowLeft");
  await paste(page, "0\n");
  const [value, screen] =
      [await page.evaluate(() => document.getElementById("line").value), await screenText(page)];
  if (value !== "5" || !screen.includes(`${Prompt}30\n10 20 100 40`))
    problems.push(
        `a paste of 0 into 3|5 left ${JSON.stringify(value)} and sent what the screen ` +
        `shows: ${JSON.stringify(screen.slice(-160))}`);
  await page.evaluate(() => (document.getElementById("line").value = ""));
}

const linkOf = (page) => page.evaluate(() => document.getElementById("replay").href);

// The link holds what Ctrl-D sent; put in the address of the open page,
// or clicked there, a link replays its session; a broken one is said to
// be.
export async function checkLinks(page, problems) {
  await restart(page);
  await typeLine(page, "30", "Control+D");
  if (!(await linkOf(page)).endsWith("#replay=30~"))
    problems.push(`after 30 and Ctrl-D the link is ${await linkOf(page)}`);
  await restart(page);
  await page.evaluate(() => (location.hash = "#replay=40..5."));
  await settled(page);
  let step = await page.evaluate(() => document.getElementById("step").textContent);
  if (step !== "Step 3 of 3: append 5") problems.push(`a link put in the address shows ${step}`);
  await typeLine(page, "7");
  await page.click("#replay");
  await settled(page);
  step = await page.evaluate(() => document.getElementById("step").textContent);
  const screen = await screenText(page);
  if (step !== "Step 4 of 4: append 7" || screen.split(Prompt).length !== 3)
    problems.push(`the page's link, clicked, shows ${step}`);
  await page.evaluate(() => (location.hash = "#replay=%E0."));
  await settled(page);
  const said = await page.evaluate(() => document.getElementById("status").textContent);
  if (!said.includes("could not be replayed"))
    problems.push(`a broken link put in the address says ${JSON.stringify(said)}`);
}

// A broken link opened says that it could not be replayed. The page is
// opened anew, which in WebKit's one window leaves the page before it.
export async function checkBrokenLink(engine, url, problems) {
  const page = await engine.open(`${url}#replay=%E0.`);
  await settled(page);
  const said = await page.evaluate(() => document.getElementById("status").textContent);
  if (!said.includes("could not be replayed"))
    problems.push(`a broken link says ${JSON.stringify(said)}`);
  await page.close();
}

// What the page says of itself: a description, its own background, the
// console named as a group, the console before the slots in the page's
// order as on the screen, and the legend's words as the chain draws the
// slots no longer live; nothing said only to a screen reader shown.
export async function checkSaidOfItself(page, problems) {
  await restart(page);
  await typeLine(page, "30");
  const seen = await page.evaluate(() => {
    const console = document.getElementById("console");
    const slots = document.getElementById("slots-section");
    const dead = document.querySelector("#chain g.dead");
    const [rect, text] = [dead.querySelector("rect"), dead.querySelector("text")];
    const shown = document.querySelector("#chain g.box:not(.dead) rect");
    return {
      description: document.querySelector("meta[name=description]")?.content ?? "",
      background: getComputedStyle(document.documentElement).backgroundColor,
      role: console.getAttribute("role"),
      name: document.getElementById(console.getAttribute("aria-labelledby") ?? "")?.textContent,
      order: Boolean(console.compareDocumentPosition(slots) & Node.DOCUMENT_POSITION_FOLLOWING),
      leftOrAbove: console.getBoundingClientRect().left < slots.getBoundingClientRect().left ||
          console.getBoundingClientRect().bottom <= slots.getBoundingClientRect().top,
      dashed: getComputedStyle(rect).strokeDasharray !== "none",
      grey: getComputedStyle(rect).stroke !== getComputedStyle(shown).stroke &&
          getComputedStyle(text).fill !== getComputedStyle(shown.nextElementSibling).fill,
      slanted: getComputedStyle(text).fontStyle === "italic",
      legend: document.getElementById("view-keys").textContent.replace(/\s+/g, " "),
      unseen: Array.from(document.querySelectorAll(".unseen"))
                  .map((element) => element.getBoundingClientRect())
                  .filter((box) => box.width > 1 || box.height > 1)
                  .length,
    };
  });
  const wanted = {
    role: "group",
    name: "Console",
    order: true,
    leftOrAbove: true,
    dashed: true,
    grey: true,
    slanted: true,
    unseen: 0
  };
  for (const [key, value] of Object.entries(wanted)) {
    if (seen[key] !== value) problems.push(`said of itself, ${key}: ${JSON.stringify(seen[key])}`);
  }
  if (seen.description.length < 40) problems.push(`the page's description: ${seen.description}`);
  if (/rgba\(0, 0, 0, 0\)|transparent/.test(seen.background))
    problems.push(`the page's background is ${seen.background}`);
  for (const word of ["Dashed, grey and slanted", "Home", "End", "slider"]) {
    if (!seen.legend.includes(word)) problems.push(`the legend does not say ${word}`);
  }
}
