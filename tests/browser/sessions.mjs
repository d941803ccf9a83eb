// Every golden session through the page, each in a run of its own. A
// session whose lines are all printable is typed, a line once its prompt
// has come, each character as a key; any other is fed as raw bytes in
// small random pieces, as a pipe gives them. Its standard output must be
// the session's .out byte for byte, with one line end more where the input
// ended at a prompt (a terminal's rule), with nothing on standard error,
// status 0 and no error in the page; the screen, as drawn, must show each
// typed line after its prompt.
import {difference, restart, screenOf, screenText, sessionFile, settled, statusOf, typeLine,} from "./driver.mjs";

const printable = (line) => /^[\x20-\x7e]*$/.test(line);

// Sizes of 1 to 7 bytes, the same for the same seed.
function* pieceSizes(seed) {
  for (let state = seed;;) {
    state = (state * 1103515245 + 12345) % 2147483648;
    yield 1 + (state % 7);
  }
}

// Whether the input has the append phase's empty entry: else the program
// stops at a prompt when the input ends, and ends that prompt's line.
export function endsTheDialogue(input) {
  const lines = input.split("\n");
  if (lines.at(-1) === "") lines.pop();
  return lines.filter((line) => line === "" || line === "\r").length >= 2;
}

// Types each line once its prompt has come, then ends the input with
// Ctrl-D on an empty line, after a last line with no line end, which
// Ctrl-D sends in two parts. Returns what was typed, as echoed.
async function typeSession(page, lines) {
  const last = lines.pop();
  const typed = [];
  for (const line of lines) {
    if ((await statusOf(page)) !== null) return typed;
    await typeLine(page, line);
    typed.push(`${line}\n`);
  }
  if ((await statusOf(page)) !== null) return typed;
  if (last.length !== 0) {
    const half = Math.ceil(last.length / 2);
    await typeLine(page, last.slice(0, half), "Control+D");
    await typeLine(page, last.slice(half), "Control+D");
    typed.push(last);
  }
  await typeLine(page, "", "Control+D");
  return typed;
}

async function feedSession(page, input) {
  const sizes = pieceSizes(input.length);
  for (let at = 0; at < input.length;) {
    const size = sizes.next().value;
    await page.evaluate((bytes) => slotlist.feed(bytes), input.slice(at, at + size));
    at += size;
  }
  await page.click("#end");
  await settled(page);
}

// Runs the session name on page, which keeps the output, from a run anew
// (Run again, unless it is the page's first); returns what went wrong.
export async function runSession(page, sessions, name) {
  if ((await statusOf(page)) !== null) await restart(page);
  const errorsBefore = (await page.evaluate(() => slotlist.errors)).length;
  const input = sessionFile(sessions, name, "in");
  const lines = input.split("\n");
  const how = lines.every(printable) ? "typed" : "fed as bytes";
  const typed =
      how === "typed" ? await typeSession(page, lines) : (await feedSession(page, input), []);
  const run = await page.evaluate(() => ({
                                    status: slotlist.status,
                                    stdout: slotlist.stdout(),
                                    stderr: slotlist.stderr(),
                                    errors: slotlist.errors,
                                  }));
  const screen = await screenText(page);
  const wanted = sessionFile(sessions, name, "out") + (endsTheDialogue(input) ? "" : "\n");
  const problems = [
    ...difference("standard output", run.stdout, wanted),
    ...(run.stderr !== "" ? [`standard error: ${JSON.stringify(run.stderr)}`] : []),
    ...(run.status !== 0 ? [`exit status ${run.status}`] : []),
    ...run.errors.slice(errorsBefore).map((error) => `page: ${error}`),
    ...difference("the screen", screen, screenOf(run.stdout, typed)),
  ];
  return {what: `${name}: ${how}`, problems};
}
