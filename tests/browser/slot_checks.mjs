// The slot view, checked as a user meets it: the README's two tables, the
// words for each kind of change, and the layout with the widest numbers
// at three sizes of window. Each check adds what went wrong to problems.
import {checkAccessibility, checkSlots, paste, restart, settled, slotView, typeLine,} from "./driver.mjs";

// The README's two tables: the slots after the fill, and after deleting 30.
const Filled = {
  numbers: ["10", "20", "30", "40", "50", "60", "70", "80", "90", "100"],
  links: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "-1"],
  live: Array(10).fill("yes"),
  changed: [],
  said: "ListCount is 10.",
};
const Deleted30 = {
  numbers: ["10", "20", "100", "40", "50", "60", "70", "80", "90", "100"],
  links: ["1", "2", "3", "4", "5", "6", "7", "8", "-1", "-1"],
  live: [...Array(9).fill("yes"), "no"],
  changed: ["numbers 2", "links 8", "live 9", "count"],
  said: "ListCount is 9, was 10. Changed: slot 2's Number, 30 to 100; slot 8's Next, 9 to -1; " +
      "slot 9 no longer live.",
};

// The README's session: the slots after the fill and after deleting 30,
// their chain and their words, which screenshot (if given) takes, with no
// fault that axe-core finds at load or after the entry.
export async function checkReadmeSession(page, problems, screenshot) {
  checkSlots(await slotView(page), Filled, "after the fill", problems);
  checkChain(await chainView(page), FilledChain, "after the fill", problems);
  await checkAccessibility(page, "at load", problems);
  await typeLine(page, "30");
  checkSlots(await slotView(page), Deleted30, "after deleting 30", problems);
  checkChain(await chainView(page), Deleted30Chain, "after deleting 30", problems);
  await checkAccessibility(page, "after an entry", problems);
  if (screenshot) {
    await page.screenshot(screenshot);
  }
}

const FilledChain = {
  label:
      "head, slot 0: 10, slot 1: 20, slot 2: 30, slot 3: 40, slot 4: 50, slot 5: 60, slot 6: 70, " +
      "slot 7: 80, slot 8: 90, slot 9: 100, then -1",
  words:
      "The fill appended 10 to 100 in slots 0 to 9, each linked to the next, and ListCount is 10.",
  step: "Step 0 of 0: the fill",
  moves: 0,
  dead: 0,
};
const Deleted30Chain = {
  label:
      "head, slot 0: 10, slot 1: 20, slot 2: 100, slot 3: 40, slot 4: 50, slot 5: 60, slot 6: 70, " +
      "slot 7: 80, slot 8: 90, then -1",
  words:
      "Deleted 30 from slot 2: 100 moved in from slot 9, the last node, so that no hole is left, " +
      "slot 8 became the last, its Next -1, ListCount went from 10 to 9, and slot 9 keeps 100 but is " +
      "no longer live.",
  step: "Step 1 of 1: delete 30",
  moves: 1,
  dead: 1,
};

// The chain as it is read and drawn, the words and the step line.
const chainView = (page) =>
    page.evaluate(() => ({
                    label: document.getElementById("chain").getAttribute("aria-label"),
                    words: document.getElementById("words").textContent,
                    step: document.getElementById("step").textContent,
                    moves: document.querySelectorAll("#chain .move:not(.unused)").length,
                    dead: document.querySelectorAll("#chain g.dead").length,
                  }));

function checkChain(view, wanted, when, problems) {
  for (const [key, value] of Object.entries(wanted)) {
    if (view[key] !== value)
      problems.push(`${when}, the chain's ${key} is ${JSON.stringify(view[key])}`);
  }
}

// Each kind of change in words, and only what the last entry changed
// marked: a second delete, a refusal, and an append into a slot no longer
// live.
export async function checkWords(page, problems) {
  const steps = [
    [
      "40",
      "ListCount is 8, was 9. Changed: slot 3's Number, 40 to 90; slot 7's Next, 8 to -1; slot 8 no longer live.",
      4
    ],
    ["77", "ListCount is 8. No slot changed.", 0],
    ["", "ListCount is 8. No slot changed.", 0],
    [
      "5",
      "ListCount is 9, was 8. Changed: slot 7's Next, -1 to 8; slot 8's Number, 90 to 5; slot 8 live again.",
      4
    ],
    ["5", "ListCount is 9. No slot changed.", 0],
  ];
  for (const [entry, said, marks] of steps) {
    await typeLine(page, entry);
    const view = await slotView(page);
    if (view.said !== said)
      problems.push(`after ${JSON.stringify(entry)} the slots say ${JSON.stringify(view.said)}`);
    if (view.changed.length !== marks || view.unsaid.length !== 0) {
      const after = `after ${JSON.stringify(entry)}`;
      problems.push(`${after} the slots mark ${view.changed}; unmarked or unsaid: ${view.unsaid}`);
    }
  }
}

// The widest numbers there can be, nine characters each.
const Widest = Array.from({length: 10}, (_, i) => String(-19999990 - i));

// With ten of the widest numbers in the list, after 21 entries pasted: the entry,
// the step buttons, the whole chain with its end marker, and every slot
// inside the window; the page neither wider nor taller
// than it; and the console at least columns wide, its open line whole
// where wholeLine.
async function checkLayoutAt(page, width, height, columns, wholeLine, problems) {
  await restart(page);
  const [innerWidth, innerHeight] = await page.resize(width, height);
  await paste(page, `${[...Filled.numbers, "", ...Widest].join("\n")}\n`);
  const seen = await page.evaluate(async () => {
    const inside = (element) => {
      const box = element.getBoundingClientRect();
      return box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight &&
          box.right <= innerWidth && box.width > 0;
    };
    // Each slot as the table shows it, where it does, and as the chain does.
    const rows = Array.from(document.querySelectorAll("#slots tbody tr"));
    const slots = [
      ...(rows[0].getClientRects().length === 0 ? [] : rows),
      ...document.querySelectorAll("#chain g.box")
    ];
    const shown =
        ["line", "back", "forward", "latest", "chain"].map((id) => document.getElementById(id));
    shown.push(document.querySelector("#chain rect.end"));
    const console = document.getElementById("console");
    const text = document.querySelector("#output div").firstChild;
    const range = document.createRange();
    range.setStart(text, 0);
    range.setEnd(text, 10);
    const style = getComputedStyle(console);
    const room =
        console.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return {
      outside: [
        ...shown.filter((element) => !inside(element))
            .map((element) => element.id || "the end marker"),
        ...slots.flatMap((slot, i) => (inside(slot) ? [] : [`slot ${i % 10}`])),
      ],
      wide: document.documentElement.scrollWidth - innerWidth,
      tall: document.documentElement.scrollHeight - innerHeight,
      columns: Math.floor(room / (range.getBoundingClientRect().width / 10)),
      lineBoxes: document.getElementById("tail").getClientRects().length,
    };
  });
  const at = `at ${innerWidth}x${innerHeight}, with ten numbers of nine characters`;
  if (seen.outside.length !== 0)
    problems.push(`${at}, outside the window: ${seen.outside.join(", ")}`);
  if (seen.wide > 0 || seen.tall > 0)
    problems.push(
        `${at}, the page is ${seen.wide} px wider and ${seen.tall} px taller than the window`);
  if (seen.columns < columns)
    problems.push(`${at}, the console has ${seen.columns} columns, fewer than ${columns}`);
  if (wholeLine && seen.lineBoxes !== 1)
    problems.push(`${at}, the prompt's line takes ${seen.lineBoxes} lines`);
  return `${innerWidth}x${innerHeight}: ${seen.columns} columns`;
}

// On a wide screen, on a phone and on a phone on its side. WebKit's window
// is no narrower than its toolbar, which may be wider than asked.
export async function checkLayout(page, problems) {
  const notes = [];
  for (const [width, height, columns, wholeLine] of [
           [1280, 800, 64, true],
           [360, 740, 36, false],
           [740, 360, 36, false],
  ]) {
    notes.push(await checkLayoutAt(page, width, height, columns, wholeLine, problems));
  }
  await page.resize(1280, 800);
  await settled(page);
  return notes.join(", ");
}
