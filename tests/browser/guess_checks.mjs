// Guess first, as a learner meets it: the entry held while the learner
// marks the cells it will change, by the mouse on the chain and the table,
// by keys alone, or by touch on a phone; the verdict in the words, right,
// wrong, of nothing, or skipped; each step keeping its verdict; the tally;
// and the link that opens in guess mode. Each check adds what went wrong
// to problems.
import {checkAccessibility, frames, restart, settled} from "./driver.mjs";


// What the page shows of the guess: its words, the step line, the tally,
// whether Check shows, the cells marked as guessed and as changed, and
// where the focus is.
const guessView = (page) => page.evaluate(() => {
  const cells = (selector) =>
      Array.from(document.querySelectorAll(selector), (element) => element.dataset.cell).join(", ");
  return {
    words: document.getElementById("words").textContent,
    step: document.getElementById("step").textContent,
    tally: document.getElementById("tally").textContent,
    open: !document.getElementById("check").hidden,
    guessed: cells("#chain rect.guessed"),
    ringed: cells("#slots td.guessed"),
    changed: cells("#chain rect.changed"),
    focus: document.activeElement.id || document.activeElement.dataset?.cell || "",
    link: document.getElementById("replay").href,
  };
});

// Types a line at the entry, and Enter.
async function enter(page, line) {
  if (line !== "") await page.type(line);
  await page.press("Enter");
  await settled(page);
  await frames(page);
}

function expect(view, wanted, when, problems) {
  for (const [key, value] of Object.entries(wanted)) {
    const matches = value instanceof RegExp ? value.test(view[key]) : view[key] === value;
    if (!matches) problems.push(`${when}, ${key}: ${JSON.stringify(view[key])}`);
  }
}

// With guess mode on: a right guess by the mouse on the chain, a wrong one
// on the table, one of nothing by Enter at once, an entry skipped by Esc,
// an empty line not held; Back shows each step with its verdict; axe-core
// is silent with a guess open. Where keys, each cell is reached by the
// arrow keys alone.
export async function checkGuesses(page, problems) {
  await restart(page);
  await page.click("#guess");
  await enter(page, "30");
  let view = await guessView(page);
  expect(
      view, {
        words:
            "Guess which cells deleting \"30\" will change: mark them on the slots, then Check; " +
            "or Skip.",
        step: "Step 0 of 0: the fill",
        open: true,
        focus: "0 Number",
        link: /#guess&replay=30\.$/,
      },
      "with 30 held", problems);
  await checkAccessibility(page, "with a guess open", problems);
  await page.click("#chain [data-cell=\"2 Number\"]");
  await page.click("#chain [data-cell=\"8 Next\"]");
  view = await guessView(page);
  expect(
      view, {guessed: "2 Number, 8 Next", ringed: "2 Number, 8 Next"}, "two cells marked",
      problems);
  await page.click("#check");
  await settled(page);
  expect(
      await guessView(page), {
        words: /^Right: Deleted 30 from slot 2/,
        step: "Step 1 of 1: delete 30",
        tally: "1 of 1 right",
        open: false,
        guessed: "2 Number, 8 Next",
        changed: "2 Number, 8 Next",
        focus: "line",
      },
      "after a right guess", problems);

  await enter(page, "40");
  await page.click("#slots [data-cell=\"3 Number\"]");
  await page.click("#slots [data-cell=\"4 Number\"]");
  await page.click("#check");
  await settled(page);
  expect(
      await guessView(page), {
        words:
            /^Not quite: it also changed slot 7's Next; slot 4's Number did not change\. Deleted 40/,
        tally: "1 of 2 right",
      },
      "after a wrong guess", problems);

  await enter(page, "77");
  await page.press("Enter", "#chain [data-cell=\"0 Number\"]");
  await settled(page);
  expect(
      await guessView(page), {words: /^Right: 77 is not in the list/, tally: "2 of 3 right"},
      "after a guess of nothing, Enter at once", problems);

  await enter(page, "50");
  await page.press("Escape", "#chain [data-cell=\"0 Number\"]");
  await settled(page);
  expect(
      await guessView(page), {words: /^Deleted 50 from slot 4/, tally: "2 of 3 right", guessed: ""},
      "after Esc", problems);

  await enter(page, "");
  expect(
      await guessView(page), {open: false, step: "Step 5 of 5: an empty line"},
      "after an empty line", problems);

  for (const [step, words, guessed] of [
           [4, /^Deleted 50/, ""], [3, /^Right: 77 is not in the list/, ""],
           [2, /^Not quite: it also changed/, "3 Number, 4 Number"],
           [1, /^Right: Deleted 30/, "2 Number, 8 Next"]]) {
    await page.click("#back");
    await frames(page);
    expect(await guessView(page), {words, guessed}, `back at step ${step}`, problems);
  }
  await page.click("#latest");

  // By keys alone: 10, from the head, changes slot 0's Number and slot 8's
  // Next.
  await restart(page);
  await enter(page, "10");
  const keys = [" ", ...Array(8).fill("ArrowRight"), "ArrowDown", " ", "Enter"];
  for (const key of keys) {
    const focused = await page.evaluate(() => document.activeElement.dataset?.cell);
    await page.press(key, `#chain [data-cell="${focused}"]`);
  }
  await settled(page);
  expect(
      await guessView(page), {words: /^Right: Deleted 10 from slot 0/, tally: "1 of 1 right"},
      "a guess by keys alone", problems);
  await page.click("#guess");
}

// At a phone's size, by touch on the chain, where the engine can touch.
export async function checkGuessByTouch(page, problems) {
  await restart(page);
  await page.resize(390, 844);
  await page.click("#guess");
  await enter(page, "30");
  if (!(await page.tap("#chain [data-cell=\"2 Number\"]"))) {
    await page.click("#guess");
    return "";
  }
  await page.tap("#chain [data-cell=\"8 Next\"]");
  const small = await page.evaluate(
      () => Array
                .from(
                    document.querySelectorAll("#chain [data-cell], #check, #skip, #guess"),
                    (target) => [target.id || target.dataset.cell, target.getBoundingClientRect()])
                .filter(([, box]) => box.width < 24 || box.height < 24)
                .map(([name]) => name));
  if (small.length)
    problems.push(`at 390x844, these targets of the guess are under 24x24 px: ${small.join(", ")}`);
  await page.tap("#check");
  await settled(page);
  expect(
      await guessView(page), {words: /^Right: Deleted 30/, tally: "1 of 1 right"},
      "a guess by touch at 390x844", problems);
  await page.click("#guess");
  await page.resize(1280, 800);
  return "a guess by touch";
}
