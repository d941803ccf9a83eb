// A session in a link (web/replay.mjs): any text survives it, an Enter's
// or a paste's lines and Ctrl-D's text are told apart, and what is not
// such a link is none.
import assert from "node:assert/strict";
import {test} from "node:test";

import {fragmentOf, linesSent, linkFor, MaxLength, Prefix, sendsOf, textPushed} from "../../web/replay.mjs";

test("sends of any characters come back from the link as they went in", () => {
  const sends = [
    {lines: ["30"]},
    {lines: [""]},
    {pushed: "3"},
    {lines: ["1.5~2%20#&?=+ ,<>\"'\\/", "\u{1F44D}\u{1F3FD} \u00e9\u4e2d\r\t", ""]},
    {pushed: "\uFFFD"},
    {pushed: ""},
  ];
  const fragment = Prefix +
      sends.map((send) => send.lines ? linesSent(send.lines) : textPushed(send.pushed)).join("");
  assert.deepEqual(sendsOf(fragment), sends);
  assert.match(fragment.slice(Prefix.length), /^[A-Za-z0-9%!'()*_.~,-]*$/);
});

test("a link reads plainly where its lines are numbers", () => {
  const fragment = linesSent(["30"]) + linesSent([""]) + linesSent(["5", "-7"]) + textPushed("");
  assert.equal(fragment, "30..5,-7.~");
});

test("a fragment that is not a link of sends gives none", () => {
  for (const fragment of ["", "#", "#other=1.", `${Prefix}30`, `${Prefix}%E0%A4.`]) {
    assert.equal(sendsOf(fragment), null, fragment);
  }
  assert.deepEqual(sendsOf(Prefix), []);
});

test("the link is offered up to its longest, and replaces the page's own fragment", () => {
  const page = "file:///x/slotlist-web.html?record#replay=1.";
  assert.equal(linkFor(page, "30.~"), "file:///x/slotlist-web.html?record#replay=30.~");
  const longest = "5.".repeat(MaxLength / 2);
  assert.equal(linkFor(page, longest)?.length, page.length - 2 + longest.length);
  assert.equal(linkFor(page, `${longest}.`), null);
});

test("a fragment asks for guess mode, a session, both or neither", () => {
  const cases = [
    ["", {guess: false, sends: undefined}],
    ["#guess", {guess: true, sends: undefined}],
    ["#guess&replay=30.", {guess: true, sends: [{lines: ["30"]}]}],
    ["#replay=30.&guess", {guess: true, sends: [{lines: ["30"]}]}],
    ["#replay=", {guess: false, sends: []}],
    ["#replay=%E0.", {guess: false, sends: null}],
    ["#replay=a%26b.", {guess: false, sends: [{lines: ["a&b"]}]}],
  ];
  for (const [fragment, parts] of cases) assert.deepEqual(fragmentOf(fragment), parts, fragment);
  assert.equal(linkFor("x.html#a", "30.", true), "x.html#guess&replay=30.");
  assert.deepEqual(fragmentOf("#guess&replay=30.").sends, sendsOf(`${Prefix}30.`));
});
