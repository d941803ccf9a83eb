// The slot view, checked as a user meets it: the README's two tables, the
// words for each kind of change, and the chain as drawn. Each check adds
// what went wrong to problems.
import {readChain} from "../web/chain_reading.mjs";

import {checkAccessibility, checkSlots, restart, slotView, typeLine} from "./driver.mjs";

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

// The chain as the page drew it, in the shapes that web/chain.mjs makes,
// read back from the drawing's attributes, for readChain; with the least
// size of its text as shown, in px, and each number whose ink leaves its
// half.
const chainDrawn = (page) => page.evaluate(() => {
  const svg = document.getElementById("chain");
  const number = (element, name) => Number(element.getAttribute(name));
  const box = (rect) => ({
    x: number(rect, "x"),
    y: number(rect, "y"),
    width: number(rect, "width"),
    height: number(rect, "height")
  });
  const outside = [];
  const boxes = Array.from(svg.querySelectorAll("g.box"), (group) => {
    const [numberHalf, numberText, nextHalf, nextText, label] = group.children;
    const half = (rect, text, field) => {
      const [frame, ink] = [rect.getBBox(), text.getBBox()];
      if (ink.x < frame.x || ink.x + ink.width > frame.x + frame.width || ink.y < frame.y ||
          ink.y + ink.height > frame.y + frame.height + 1)
        outside.push(`${label.textContent} ${field}`);
      return {
        field,
        ...box(rect),
        marked: rect.classList.contains("changed"),
        text: text.textContent,
        textX: number(text, "x"),
        textY: number(text, "y"),
      };
    };
    return {
      slot: Number(label.textContent),
      ...box(numberHalf),
      live: !group.classList.contains("dead"),
      halves: [half(numberHalf, numberText, "Number"), half(nextHalf, nextText, "Next")],
      label: {text: label.textContent, x: number(label, "x"), y: number(label, "y")},
    };
  });
  const move = svg.querySelector("path.move:not(.unused)");
  const scale = svg.getScreenCTM().a;
  return {
    shapes: {
      boxes,
      end: box(svg.querySelector("rect.end")),
      links: Array.from(svg.querySelectorAll("path.link:not(.unused)"), (p) => p.getAttribute("d")),
      move: move && move.getAttribute("d"),
    },
    smallest: Math.min(...Array.from(
        svg.querySelectorAll("text"), (t) => parseFloat(getComputedStyle(t).fontSize) * scale)),
    outside,
  };
});

const Links = ["head 0", "0 1", "1 2", "2 3", "3 4", "4 5", "5 6", "6 7", "7 8"];
const Live = [0, 1, 2, 3, 4, 5, 6, 7, 8];

// Typed sessions, and the chain each leaves as a user reads it.
const Drawings = [
  [[], {drawn: [...Live, 9, "-1"], links: [...Links, "8 9", "9 -1"], marked: [], move: null}],
  [
    ["30"], {
      drawn: [...Live, "-1", "(9)"],
      links: [...Links, "8 -1"],
      marked: ["2 Number", "8 Next"],
      move: {from: 9, to: 2, half: "Number", crosses: []}
    }
  ],
  [
    ["30", "10"], {
      drawn: [...Live.slice(0, 8), "-1", "(8)", "(9)"],
      links: [...Links.slice(0, 8), "7 -1"],
      marked: ["0 Number", "7 Next"],
      move: {from: 8, to: 0, half: "Number", crosses: []}
    }
  ],
  [
    ["30", "", "5"], {
      drawn: [...Live, 9, "-1"],
      links: [...Links, "8 9", "9 -1"],
      marked: ["8 Next", "9 Number"],
      move: null
    }
  ],
];

// Each drawing as expected, its numbers inside their halves, its text
// 11 px at the least.
export async function checkChainDrawn(page, problems) {
  for (const [entries, wanted] of Drawings) {
    await restart(page);
    for (const entry of entries) await typeLine(page, entry);
    const {shapes, smallest, outside} = await chainDrawn(page);
    const read = readChain(shapes);
    const when = `after ${JSON.stringify(entries)}`;
    for (const [key, value] of Object.entries(wanted)) {
      if (JSON.stringify(read[key]) !== JSON.stringify(value))
        problems.push(`${when}, the chain's ${key}: ${JSON.stringify(read[key])}`);
    }
    if (outside.length) problems.push(`${when}, outside their halves: ${outside.join(", ")}`);
    if (!(smallest >= 11)) problems.push(`${when}, the chain's text is ${smallest} px`);
  }
}
