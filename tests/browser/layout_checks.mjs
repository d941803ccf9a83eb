// The page at the window sizes people use, in portrait and landscape, and
// in both colour schemes: no two parts overlap, each can be scrolled to,
// nothing scrolls sideways, the chain's text is readable in as few rows as
// its room allows, the console shows three lines at least, and on a phone
// it keeps its place as the learner types and steps. Each check adds what
// went wrong to problems.
import {checkAccessibility, frames, paste, restart, settled, typeLine} from "./driver.mjs";

// Phones upright and on their side, tablets, laptops and desktops.
export const Sizes = [
  [320, 480],  [320, 568],  [360, 560],  [360, 640],   [360, 740],   [375, 667],
  [390, 844],  [412, 480],  [412, 915],  [480, 320],   [568, 320],   [600, 740],
  [640, 360],  [667, 375],  [740, 360],  [768, 1024],  [800, 600],   [844, 390],
  [900, 740],  [960, 740],  [1024, 768], [1280, 560],  [1280, 640],  [1280, 800],
  [1366, 768], [1440, 900], [1536, 864], [1920, 1080], [2560, 1440],
];

// The widest numbers there can be, nine characters each.
const Widest = Array.from({length: 10}, (_, i) => String(-19999990 - i));
const Ten = ["10", "20", "30", "40", "50", "60", "70", "80", "90", "100"];

// What the page shows at its size, read in the page: which parts overlap,
// at the top and scrolled to the end; which cannot be scrolled into the
// window; how much wider the page is than the window; the chain's least
// text size, its rows, and the rows its room allows; any number outside
// its box; and the lines the console shows.
export const seen = (page) => page.evaluate(() => {
  const parts = {
    "the steps' controls": ".steps",
    "the chain": "#chain",
    "the table": ".slots",
    "the words": "#told .words",
    "the console": "#console",
    "End input": "#end",
    "the link": "#replay",
    "the top": "header",
    "Check": "#check",
  };
  const shown = Object.entries(parts)
                    .map(([name, selector]) => [name, document.querySelector(selector)])
                    .filter(([, element]) => element?.getClientRects().length);
  const boxOf = (element) => {
    const box = element.getBoundingClientRect();
    return {left: box.left, right: box.right, top: box.top + scrollY, bottom: box.bottom + scrollY};
  };
  const overlaps = () => {
    const found = [];
    shown.forEach(([a, one], i) => shown.slice(i + 1).forEach(([b, other]) => {
      const [p, q] = [boxOf(one), boxOf(other)];
      const across = Math.min(p.right, q.right) - Math.max(p.left, q.left);
      const down = Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top);
      if (across > 0.5 && down > 0.5) found.push(`${a} and ${b}`);
    }));
    return found;
  };
  const atTop = overlaps();
  scrollTo(0, document.documentElement.scrollHeight);
  const atEnd = overlaps();
  // A part is in the window, or below it where the page scrolls: the user
  // can scroll the page only where neither html nor body hides what
  // overflows.
  const hidden = (element) => /hidden|clip/.test(getComputedStyle(element).overflowY);
  const scrolls = !hidden(document.documentElement) && !hidden(document.body);
  const height = document.documentElement.scrollHeight;
  scrollTo(0, 0);
  const unreachable = shown.flatMap(([name, element]) => {
    const box = boxOf(element);
    const out = box.left < 0 || box.right > innerWidth || box.top < -0.5 ||
        box.bottom > height + 0.5 || (box.bottom > innerHeight + 0.5 && !scrolls);
    return out ? [`${name} (${[box.left, box.top, box.right, box.bottom].map(Math.round)})`] : [];
  });
  scrollTo(0, 0);
  const svg = document.getElementById("chain");
  const scale = svg.getScreenCTM().a;
  const texts = Array.from(svg.querySelectorAll("text")).filter((t) => t.getBBox().width > 0);
  const smallest = Math.min(...texts.map((t) => parseFloat(getComputedStyle(t).fontSize) * scale));
  const boxes = Array.from(svg.querySelectorAll("g.box"));
  // The end marker is level with the boxes' Next halves.
  const end = svg.querySelector("rect.end");
  const rows = new Set([
                 ...boxes.map((g) => Number(g.firstElementChild.getAttribute("y"))),
                 Number(end.getAttribute("y")) - Number(end.getAttribute("height"))
               ]).size;
  const room = svg.parentElement.clientWidth;
  const pitch = Number(boxes[0].firstElementChild.getAttribute("width")) + 24;
  // As many columns as fit beside "head" (52 px) and the room after the
  // end marker (12), in the fewest rows that take them.
  const fit = Math.max(1, Math.min(11, Math.floor((room - 64) / pitch)));
  const outside = boxes.flatMap((g, slot) => {
    const [numberHalf, number, nextHalf, next] = g.children;
    return [[numberHalf, number], [nextHalf, next]].flatMap(([half, text]) => {
      const [box, ink] = [half.getBBox(), text.getBBox()];
      const inside = ink.x >= box.x && ink.x + ink.width <= box.x + box.width && ink.y >= box.y &&
          ink.y + ink.height <= box.y + box.height + 1;
      return inside ? [] : [`slot ${slot}'s ${text.textContent}`];
    });
  });
  const console = document.getElementById("console");
  const style = getComputedStyle(console);
  const inner =
      console.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
  return {
    overlaps: [...new Set([...atTop, ...atEnd])],
    unreachable,
    wide: document.documentElement.scrollWidth - innerWidth,
    smallest,
    rows,
    allowed: Math.ceil(11 / fit),
    outside,
    overflow: svg.getBoundingClientRect().width - room,
    lines: inner / parseFloat(style.lineHeight),
  };
});

// Adds to problems each way the page falls short at its size, as seen.
export function judge(view, at, problems) {
  if (view.overlaps.length) problems.push(`${at}, these overlap: ${view.overlaps.join("; ")}`);
  if (view.unreachable.length)
    problems.push(
        `${at}, these cannot be scrolled into the window: ${view.unreachable.join(", ")}`);
  if (view.wide > 0) problems.push(`${at}, the page is ${view.wide} px wider than the window`);
  if (!(view.smallest >= 11)) problems.push(`${at}, the chain's text is ${view.smallest} px`);
  if (view.rows !== view.allowed)
    problems.push(`${at}, the chain takes ${view.rows} rows where its room allows ${view.allowed}`);
  if (view.outside.length) problems.push(`${at}, outside their boxes: ${view.outside.join(", ")}`);
  if (view.overflow > 0.5)
    problems.push(`${at}, the chain is ${view.overflow} px wider than its room`);
}

// Each size of sizes, with the slots as the fill left them and with ten of
// the widest numbers, after 21 entries pasted at the first size; the chain
// is drawn again for each size by itself, with no entry.
export async function checkSizes(page, sizes, problems) {
  await restart(page);
  await page.resize(...sizes[0]);
  await paste(page, `${[...Ten, "", ...Widest].join("\n")}\n`);
  // The fill's step, by Home on the chain, or the latest, by End.
  const shownAt = async (key) => {
    await page.press(key, "#chain");
    await frames(page);
  };
  for (const [width, height] of sizes) {
    const [innerWidth, innerHeight] = await page.resize(width, height);
    for (const [key, numbers] of [
             ["Home", "the fill's numbers"], ["End", "ten of nine characters"]]) {
      await shownAt(key);
      const view = await seen(page);
      judge(view, `at ${innerWidth}x${innerHeight}, with ${numbers}`, problems);
      if (innerHeight >= 480 && view.lines < 3)
        problems.push(`at ${innerWidth}x${innerHeight}, the console shows ${view.lines} lines`);
    }
  }
  return `${sizes.length} sizes, from ${sizes[0].join("x")}`;
}

// With a guess open, at each size of sizes.
export async function checkGuessSizes(page, sizes, problems) {
  await restart(page);
  await page.click("#guess");
  await page.type("30");
  await page.press("Enter");
  await settled(page);
  for (const [width, height] of sizes) {
    const [innerWidth, innerHeight] = await page.resize(width, height);
    await frames(page);
    judge(await seen(page), `at ${innerWidth}x${innerHeight}, with a guess open`, problems);
  }
  await page.click("#skip");
  await page.click("#guess");
  await settled(page);
}

// On a phone, the console keeps its place and its size while the learner
// types and steps, with words of every length.
export async function checkPhone(page, problems) {
  await restart(page);
  await page.resize(360, 740);
  await settled(page);
  const place = () => page.evaluate(() => {
    const box = document.getElementById("console").getBoundingClientRect();
    return `${box.left},${box.top + scrollY} ${box.width}x${box.height}`;
  });
  const first = await place();
  const moved = [];
  const steps = [
    () => typeLine(page, "30"), () => typeLine(page, "77"), () => typeLine(page, "12345"),
    () => page.click("#back"), () => page.click("#back"), () => page.click("#latest"),
    () => typeLine(page, "")
  ];
  for (const [i, step] of steps.entries()) {
    await step();
    await settled(page);
    const now = await place();
    if (now !== first) moved.push(`after step ${i + 1}, ${now}`);
  }
  if (moved.length) problems.push(`at 360x740 the console was at ${first}; ${moved.join("; ")}`);
}

// The relative luminance of a CSS rgb() colour, and the contrast of two.
const luminance = (rgb) => {
  const [r, g, b] = rgb.match(/[\d.]+/g).slice(0, 3).map((c) => {
    const v = Number(c) / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
};
const contrast = (a, b) => {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
};

// In each colour scheme the engine can be put in: each focus ring shown by
// the keyboard at least 3:1 against the page's background, which the page
// sets, and axe-core silent.
export async function checkSchemes(page, problems) {
  const checked = [];
  await restart(page);
  for (const scheme of ["dark", "light"]) {
    if (!(await page.scheme(scheme))) continue;
    checked.push(scheme);
    await page.resize(1280, 800);
    // Each is reached by the keyboard, from the element before it.
    for (const [from, key, to] of [
             ["#line", "Shift+Tab", "console"], ["#console", "Tab", "line"],
             ["#guess", "Tab", "chain"], ["#replay", "Tab", "back"]]) {
      await page.press(key, from);
      const ring = await page.evaluate(() => {
        const focused = document.activeElement;
        const style = getComputedStyle(focused);
        return {
          id: focused.id,
          style: style.outlineStyle,
          width: parseFloat(style.outlineWidth),
          color: style.outlineColor,
          background: getComputedStyle(document.documentElement).backgroundColor,
        };
      });
      const ratio = contrast(ring.color, ring.background);
      if (ring.id !== to || ring.style === "none" || ring.width < 2 || !(ratio >= 3)) {
        problems.push(
            `in the ${scheme} scheme, ${key} from ${from} focused #${ring.id} with a ` +
            `ring ${ring.style} ${ring.width} px ${ring.color} on ${ring.background}, ` +
            `${ratio.toFixed(2)}:1`);
      }
    }
    await typeLine(page, "30");
    await page.click("#back");
    await checkAccessibility(page, `in the ${scheme} scheme, a step back`, problems);
    await page.click("#latest");
  }
  return checked.length ? `focus rings in the ${checked.join(" and ")} schemes` : "";
}
