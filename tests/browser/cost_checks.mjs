// What the page costs: the same for an entry after 3,000 as for the first,
// a paste in proportion to its lines, memory that stays bounded however
// long the session, a pasted line of a megabyte at once, and a large
// session fed at once given whole. Each check adds what went wrong to
// problems and returns what it measured.
import {difference, paste, restart, screenText, settled, statusOf} from "./driver.mjs";

const Scrollback = 1000;  // lines the screen keeps at least (web/scrollback.mjs)
const MiB = 1024 * 1024;

// The time that a paste of count lines costs, in ms: from the paste to
// the program's answer, then the frame that draws it, and the layout of
// the screen; not the wait for that frame.
const pasteTime = (page, count) => page.evaluate(async (lines) => {
  await new Promise((frame) => requestAnimationFrame(frame));
  const started = performance.now();
  const data = new DataTransfer();
  data.setData("text/plain", lines);
  const event = new ClipboardEvent("paste", {bubbles: true, cancelable: true});
  Object.defineProperty(event, "clipboardData", {value: data});
  document.getElementById("line").dispatchEvent(event);
  await slotlist.settled();
  const answered = performance.now() - started;
  // The frame that draws the answer was asked for first, so it runs
  // first: this callback of the same frame starts once it has drawn.
  const drawn = await new Promise(
      (frame) => requestAnimationFrame((frameStart) => frame(performance.now() - frameStart)));
  const laidOut = performance.now();
  void document.getElementById("console").scrollHeight;
  return answered + drawn + (performance.now() - laidOut);
}, "5\n".repeat(count));

// Measures up to three times, until measure's figures keep to kept: other
// work on the machine can slow one measure and not the next, but a cost
// that is truly too high fails all three. Returns the last figures, and
// what every measure found, in words.
async function measured(measure, kept, said) {
  const found = [];
  let figures;
  for (let i = 0; i < 3; ++i) {
    figures = await measure();
    found.push(said(figures));
    if (kept(figures)) return {kept: true, said: found.join("; then ")};
  }
  return {kept: false, said: found.join("; then ")};
}

// 200 entries after 3,000 take at most twice as long as the first 200,
// each figure the best of three rounds.
export async function checkFlatCost(page, problems) {
  const {kept, said} = await measured(
      async () => {
        const [first, later] = [[], []];
        for (let round = 0; round < 3; ++round) {
          await restart(page);
          first.push(await pasteTime(page, 200));
          await pasteTime(page, 2800);
          later.push(await pasteTime(page, 200));
        }
        return [Math.min(...first), Math.min(...later)];
      },
      ([first, later]) => later <= 2 * first,
      ([first, later]) => `${first.toFixed(1)} ms at first, ${later.toFixed(1)} ms after 3,000`);
  if (!kept) problems.push(`200 entries took ${said}`);
  return `200 entries ${said}`;
}

// A paste of 100,000 lines takes at most 7 times as long as one of
// 20,000, and in Chromium at most 4 s.
export async function checkPasteCost(page, engineName, problems) {
  const {kept, said} = await measured(
      async () => {
        await restart(page);
        const few = await pasteTime(page, 20000);
        await restart(page);
        return [few, await pasteTime(page, 100000)];
      },
      ([few, many]) => many <= 7 * few && (engineName !== "chromium" || many <= 4000),
      ([few, many]) => `${few.toFixed(0)} and ${many.toFixed(0)} ms`);
  await restart(page);
  if (!kept) problems.push(`pastes of 20,000 and 100,000 lines took ${said}`);
  return `pastes of 20,000 and 100,000 lines ${said}`;
}

// 150,000 entries more add at most 8 MiB to the renderer's memory, where
// the engine tells it (Chromium on Linux). The page at url keeps nothing of
// the output but its screen. The first 30,000 entries let the renderer's
// heaps grow to what such a session needs.
export async function checkMemory(engine, url, problems) {
  const page = await engine.open(url);
  await settled(page);
  for (let i = 0; i < 3; ++i) await paste(page, "5\n".repeat(10000));
  const before = await page.memory();
  if (before === null) {
    await page.close();
    return null;
  }
  for (let i = 0; i < 15; ++i) await paste(page, "5\n".repeat(10000));
  const after = await page.memory();
  await page.close();
  const grown = `${((after - before) / MiB).toFixed(1)} MiB`;
  if (after - before > 8 * MiB)
    problems.push(`150,000 entries more took ${grown} more of the renderer's memory`);
  return `150,000 entries more took ${grown} of the renderer's memory`;
}

// A pasted line of a megabyte is one entry, answered at once.
export async function checkLongLine(page, problems) {
  await restart(page);
  const started = performance.now();
  await paste(page, `${"1".repeat(1 << 20)}\n`);
  const answered = performance.now() - started;
  const entries = (await page.evaluate(() => slotlist.stdout()))
                      .split("..... The Number 111111111 Could Not Be Found")
                      .length -
      1;
  if (entries !== 1) problems.push(`a pasted line of a megabyte made ${entries} entries`);
  if (answered > 2000) problems.push(`a pasted line of a megabyte took ${answered.toFixed(0)} ms`);
  return `a pasted megabyte answered in ${answered.toFixed(0)} ms`;
}

// 80 kB fed at once, 14,000 entries to delete and 2,000 to append to a
// full list, more than 8 KiB written at once: standard output must be what
// the dialogue writes for it, and the screen its last lines, from a line's
// start.
export async function checkLargeSession(page, problems) {
  await restart(page);
  const entries = Array.from({length: 14000}, (_, i) => 1000 + ((i * 7919) % 9000));
  const full = "10 20 30 40 50 60 70 80 90 100 \n\n";
  const deleting = "\nKey-in An Integer To Delete From List OR <Enter> To Exit): ";
  const appending = "\nKey-in An Integer To Append In The List OR <Enter> To Exit): ";
  const input = `${entries.join("\n")}\n\n${entries.slice(0, 2000).join("\n")}\n\n`;
  let wanted = full + deleting;
  for (const entry of entries)
    wanted += `..... The Number ${entry} Could Not Be Found In The List .....\n${full}${deleting}`;
  wanted += full + appending;
  for (let i = 0; i < 2000; ++i) wanted += `\n..... The List Is Full .....\n${full}${appending}`;

  await page.evaluate((bytes) => slotlist.feed(bytes), input);
  await settled(page);
  const stdout = await page.evaluate(() => slotlist.stdout());
  const screen = await screenText(page);
  problems.push(
      ...difference(`standard output of ${input.length} bytes fed at once`, stdout, wanted));
  const lines = screen.split("\n").length - 1;
  problems.push(
      ...difference(`the screen of its last ${lines} lines`, screen, wanted.slice(-screen.length)));
  if (lines !== Scrollback) problems.push(`the screen keeps ${lines} lines`);
  if (wanted.at(-screen.length - 1) !== "\n")
    problems.push("the screen does not start at a line's start");
  if ((await statusOf(page)) !== 0)
    problems.push(`after a large session, status ${await statusOf(page)}`);
  return `${input.length} bytes in, ${stdout.length} out`;
}

// Recording a step and drawing it take at most 2 ms each in Chromium:
// recording, as the cost of a paste of 1,000 entries, each a step; drawing,
// as the fifth fastest of Back pressed 51 times, each step drawn and laid
// out: on a machine busy with other work, as CI's two cores are, the
// slower draws are those that waited for a core.
export async function checkStepCost(page, engineName, problems) {
  const {kept, said} = await measured(
      async () => {
        await restart(page);
        const recorded = (await pasteTime(page, 1000)) / 1000;
        const drawn = await page.evaluate(() => {
          const back = document.getElementById("back");
          const times = [];
          for (let i = 0; i < 51; ++i) {
            const started = performance.now();
            back.click();
            void document.getElementById("slots-section").offsetHeight;
            times.push(performance.now() - started);
          }
          return times.sort((a, b) => a - b)[4];
        });
        return [recorded, drawn];
      },
      ([recorded, drawn]) => engineName !== "chromium" || (recorded <= 2 && drawn <= 2),
      ([recorded, drawn]) =>
          `a step recorded in ${recorded.toFixed(2)} ms, drawn in ${drawn.toFixed(2)} ms`);
  await restart(page);
  if (!kept) problems.push(said);
  return said;
}
