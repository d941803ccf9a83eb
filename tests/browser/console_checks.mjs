// The page's console, checked as a user meets it: the keys, the paste,
// what the screen keeps, where the prompt and the entry sit, selecting
// text, and the end of a run and the next one. Each check adds what went
// wrong to problems.
import {difference, frames, paste, restart, screenOf, screenText, sessionFile, settled, slotView, statusOf, typeLine} from "./driver.mjs";

const Scrollback = 1000;  // lines the screen keeps at least (web/scrollback.mjs)
const Ceiling = 1500;     // and at most
const Prompt = "Exit): ";

const said = (page) => page.evaluate(() => document.getElementById("said").textContent);
const label = (page) =>
    page.evaluate(() => document.getElementById("line").getAttribute("aria-label"));
const ListAfter30 = "10 20 100 40 50 60 70 80 90 \n";

// Every key the page is given from here on, as the page left it: which
// key, with Control or not, and whether the page took it as its own.
const watchKeys = (page) => page.evaluate(() => {
  window.keysSeen = [];
  addEventListener(
      "keydown",
      (e) => keysSeen.push(
          `${e.ctrlKey ? "Control+" : ""}${e.key}${e.defaultPrevented ? " taken" : ""}`));
});
const keysSeen = (page) => page.evaluate(() => keysSeen.splice(0));

// Ctrl-D, pressed as one chord, sends what is typed without a line end,
// and on an empty line ends the input; other chords do neither; Enter
// sends the line; the End input button sends what is typed and ends the
// input. The entry's name says the phase.
export async function checkKeys(page, sessions, problems) {
  await watchKeys(page);
  if ((await label(page)) !== "Number to delete")
    problems.push(`the entry is named ${JSON.stringify(await label(page))}`);
  await typeLine(page, "3", "Control+D");
  const afterThree = await screenText(page);
  if (!afterThree.endsWith(`${Prompt}3`))
    problems.push(`after 3 and Ctrl-D the screen ends ${JSON.stringify(afterThree.slice(-20))}`);
  if ((await said(page)) !== "ListCount is 10.")
    problems.push(
        `3 and Ctrl-D, no entry yet, made the slots say ${JSON.stringify(await said(page))}`);
  for (const chord of ["Control+V", "Control+B", "Shift+D"]) {
    await page.press(chord);
    await page.evaluate(() => (document.getElementById("line").value = ""));
  }
  const seen = await keysSeen(page);
  if (JSON.stringify(seen.filter((key) => key.includes("taken"))) !==
      JSON.stringify(["Control+d taken"])) {
    problems.push(
        `the page took these keys as its own: ${JSON.stringify(seen)}, only Control+d expected`);
  }
  if ((await statusOf(page)) !== null || (await screenText(page)) !== afterThree)
    problems.push("Ctrl-V, Ctrl-B or Shift-D did something");
  await typeLine(page, "0");
  if ((await said(page)) !==
      "ListCount is 9, was 10. Changed: slot 2's Number, 30 to 100; slot 8's Next, 9 to -1; slot 9 no longer live.") {
    problems.push(`3, Ctrl-D, 0 and Enter made the slots say ${JSON.stringify(await said(page))}`);
  }
  await typeLine(page, "");
  if ((await label(page)) !== "Number to append")
    problems.push(`then the entry is named ${JSON.stringify(await label(page))}`);
  await page.type("30");
  await page.click("#end");
  await settled(page);
  // As a script's 30, empty line and 30, ended there: up to the end of
  // its fourth prompt, and the line end that ends it.
  const script = sessionFile(sessions, "delete_then_append", "out");
  let wanted = "";
  for (let prompt = 0; prompt < 4; ++prompt)
    wanted = script.slice(0, script.indexOf(Prompt, wanted.length) + Prompt.length);
  const stdout = await page.evaluate(() => slotlist.stdout());
  problems.push(
      ...difference("after 3, Ctrl-D, 0, Enter, Enter, 30 and End input", stdout, `${wanted}\n`));
  problems.push(...difference(
      "their screen", await screenText(page), `${screenOf(wanted, ["30\n", "\n", "30"])}\n`));
  if ((await statusOf(page)) !== 0)
    problems.push(`after End input, status ${await statusOf(page)}`);
}

// An input method's Enter, which ends what it composes, sends nothing.
export async function checkComposition(page, problems) {
  const before = await screenText(page);
  for (const init of [{isComposing: true}, {keyCode: 229}]) {
    const value = await page.evaluate((event) => {
      const line = document.getElementById("line");
      line.value = "\uFF13\uFF10";
      line.dispatchEvent(
          new KeyboardEvent("keydown", {key: "Enter", bubbles: true, cancelable: true, ...event}));
      return line.value;
    }, init);
    await frames(page);
    if (value !== "\uFF13\uFF10" || (await screenText(page)) !== before) {
      problems.push(`an Enter with ${JSON.stringify(init)} sent the line`);
    }
  }
  await page.evaluate(() => (document.getElementById("line").value = ""));
}

// A paste is the page's own where it holds a line end, else the browser's;
// its lines follow what was typed before it; only the last entry's changes
// are marked; the console then shows its last line; and an echo longer
// than 2,000 characters is cut at a whole one.
export async function checkPastes(page, problems) {
  await page.type("3");
  if (!(await paste(page, "0\n"))) problems.push("a paste with a line end was left to the browser");
  if (!(await screenText(page)).includes(`${Prompt}30\n${ListAfter30}`))
    problems.push("3 typed, then 0 and a line end pasted, did not delete 30");
  if (await paste(page, "7"))
    problems.push("a paste without a line end was not left to the browser");
  await paste(page, "40\n50\n");
  const view = await slotView(page);
  const wanted =
      "ListCount is 7, was 8. Changed: slot 4's Number, 50 to 80; slot 6's Next, 7 to -1; slot 7 no longer live.";
  if (view.said !== wanted ||
      JSON.stringify(view.changed) !== "[\"numbers 4\",\"links 6\",\"live 7\",\"count\"]") {
    const said = JSON.stringify(view.said);
    problems.push(`after pasting 40 and 50 the slots say ${said} and mark ${view.changed}`);
  }
  await paste(page, "1\n".repeat(200));
  const scrolled = await page.evaluate(() => {
    const console = document.getElementById("console");
    return console.scrollHeight - console.clientHeight - console.scrollTop;
  });
  if (scrolled > 1)
    problems.push(`after a paste of 200 lines the console is ${scrolled} px short of its end`);
  const thumb = "\u{1F44D}\u{1F3FD}";  // one character of four UTF-16 units
  await paste(page, `${"a".repeat(1999)}${thumb}5\n`);
  const echo = `${"a".repeat(1999)}${thumb}… (2001 characters)\n..... The Number 0 Could Not`;
  const screen = await screenText(page);
  if (!screen.includes(`${Prompt}${echo}`)) {
    const shown = screen.slice(screen.lastIndexOf("aaa") - 5).slice(0, 80);
    problems.push(`a line of 2,001 characters is echoed as ${JSON.stringify(shown)}`);
  }
}

// The prompt and the entry are on the screen's last line, the entry after
// the prompt, at each phase's prompt (the append prompt is the longer);
// what is typed is bold, what the program wrote is not.
export async function checkPromptLine(page, problems) {
  for (const phase of ["delete", "append"]) {
    if (phase === "append") await typeLine(page, "");
    const where = await page.evaluate(() => {
      const tail = document.getElementById("tail");
      const last = Array.from(tail.getClientRects()).at(-1);
      const line = document.getElementById("line").getBoundingClientRect();
      const typed = document.querySelector("#output .typed");
      return {
        tail: tail.textContent.slice(-20),
        sameLine:
            Math.abs(line.top + line.height / 2 - (last.top + last.height / 2)) < last.height / 2,
        after: line.left >= last.right - 1,
        typed: typed && getComputedStyle(typed).fontWeight,
        written: getComputedStyle(document.querySelector("#output div")).fontWeight,
      };
    });
    if (!where.tail.endsWith(Prompt))
      problems.push(`at the ${phase} prompt the open line ends ${JSON.stringify(where.tail)}`);
    if (!where.sameLine || !where.after) {
      problems.push(`at the ${phase} prompt the entry is not after it, on its line: ${
          JSON.stringify(where)}`);
    }
    if (!(Number(where.typed) >= 600) || Number(where.written) >= 600)
      problems.push(`the echo's weight is ${where.typed}, the output's ${where.written}`);
  }
}

// A drag over the first line selects its text, and keeps it: the entry
// does not take the focus. A plain click on the console gives it the focus.
export async function checkSelection(page, problems) {
  const [from, to] = await page.evaluate(() => {
    const text = document.querySelector("#output div").firstChild;
    const range = document.createRange();
    range.setStart(text, 0);
    range.setEnd(text, 8);
    const box = range.getBoundingClientRect();
    return [[box.left + 1, box.top + box.height / 2], [box.right - 1, box.top + box.height / 2]];
  });
  await page.drag(from, to);
  await frames(page);
  const selected =
      await page.evaluate(() => [getSelection().toString(), document.activeElement.id]);
  if (!selected[0].startsWith("10 20 3") || selected[1] === "line") {
    const [text, focused] = selected;
    problems.push(
        `a drag over the first line selected ${JSON.stringify(text)}, focused #${focused}`);
  }
  await page.click("#console");
  const focused = await page.evaluate(() => document.activeElement.id);
  if (focused !== "line") problems.push(`after a click on the console the focus is on #${focused}`);
}

// The screen's lines: how many the rule keeps after frames that add
// added lines to lines.
const kept = (lines, added) => (lines + added > Ceiling ? Scrollback : lines + added);

// The screen keeps its lines as the rule says: a paste of 3,000 entries
// leaves the last 1,000, from a line's start; then pastes of 25 entries,
// each drawn in a frame of its own, each add 125 lines, and every frame
// past the ceiling drops back to 1,000.
export async function checkScrollback(page, problems) {
  const output =
      "..... The Number 5 Could Not Be Found In The List .....\n10 20 30 40 50 60 70 80 90 100 \n\n\nKey-in An Integer To Delete From List OR <Enter> To Exit): ";
  await paste(page, "5\n".repeat(3000));
  let screen = await screenText(page);
  const all = `${"5\n".repeat(3000)}${output.repeat(3000)}`;
  let lines = screen.split("\n").length - 1;
  if (lines !== Scrollback || !all.endsWith(screen) || all.at(-screen.length - 1) !== "\n") {
    const from = JSON.stringify(screen.slice(0, 30));
    problems.push(`after a paste of 3,000 lines the screen keeps ${lines} lines, from ${from}`);
  }
  let wanted = lines;
  for (let frame = 0; frame < 20; ++frame) {
    await paste(page, "5\n".repeat(25));
    wanted = kept(wanted, 125);
    screen = await screenText(page);
    lines = screen.split("\n").length - 1;
    if (lines !== wanted) {
      const pastes = frame + 1;
      problems.push(`after ${pastes} pastes of 25 lines more, ${lines} lines, ${wanted} expected`);
      return;
    }
  }
  if (!screen.endsWith(`5\n`.repeat(25) + output.repeat(25)))
    problems.push("the screen does not end with the last paste's lines");
}

// At the end the page says how the program ended, and offers Run again,
// which starts a new run as the first: with its status line, buttons,
// focus and slots anew.
export async function checkEndAndAgain(page, sessions, problems) {
  await typeLine(page, "");
  await typeLine(page, "");
  checkControls(
      await controls(page), {
        status: "slotlist exited with status 0.",
        again: true,
        end: false,
        line: false,
        focus: "again"
      },
      "at the end", problems);
  if ((await said(page)) !== "ListCount is 10. No slot changed.")
    problems.push(`at the end the slots say ${JSON.stringify(await said(page))}`);
  await page.click("#again");
  await settled(page);
  checkControls(
      await controls(page), {status: "", again: false, end: true, line: true, focus: "line"},
      "after Run again", problems);
  if ((await said(page)) !== "ListCount is 10.")
    problems.push(`after Run again the slots say ${JSON.stringify(await said(page))}`);
  if ((await statusOf(page)) !== null)
    problems.push(`after Run again the status is ${await statusOf(page)}`);
  problems.push(...difference(
      "the screen after Run again", await screenText(page),
      sessionFile(sessions, "no_input", "out")));
  await typeLine(page, "", "Control+D");
  if ((await statusOf(page)) !== 0)
    problems.push(`Ctrl-D on an empty line ended the run with ${await statusOf(page)}`);
  await restart(page);
}

// The status line, which buttons and the entry are there to use, and
// where the focus is.
const controls = (page) => page.evaluate(() => ({
                                           status: document.getElementById("status").textContent,
                                           again: !document.getElementById("again").hidden,
                                           end: !document.getElementById("end").disabled,
                                           line: !document.getElementById("line").disabled,
                                           focus: document.activeElement.id,
                                         }));

function checkControls(seen, wanted, when, problems) {
  for (const [key, value] of Object.entries(wanted)) {
    if (seen[key] !== value)
      problems.push(
          `${when}, ${key} is ${JSON.stringify(seen[key])}, expected ${JSON.stringify(value)}`);
  }
}

// The page loads nothing from elsewhere, and its policy refuses a request
// there.
export async function checkPolicy(page, origin, problems) {
  const refused = await page.evaluate(
      () => new Promise((done) => {
        document.addEventListener(
            "securitypolicyviolation", (event) => done(event.effectiveDirective));
        fetch("https://example.org/").catch(() => {});
        setTimeout(() => done("no refusal"), 5000);
      }),
  );
  if (refused !== "connect-src") problems.push(`a request elsewhere met ${refused}`);
  const elsewhere = await page.evaluate(
      (here) => performance.getEntriesByType("resource")
                    .map((entry) => entry.name)
                    .filter((name) => !name.startsWith(here)),
      origin,
  );
  if (elsewhere.length !== 0) problems.push(`loaded from elsewhere: ${elsewhere.join(", ")}`);
}
