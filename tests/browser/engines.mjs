// The three browser engines behind one small interface, for page_test.mjs:
//   const engine = await launch(name)  // "chromium", "firefox" or "webkit"
//   const page = await engine.open(url)
//   page.evaluate(fn, ...args)  // fn's value in the page, awaited
//   page.inject(source)         // a script run as the driver's
//   page.type(text)             // each character as a key, at #line
//   page.press(key, selector)   // "Enter", or a chord such as "Control+D", at selector (#line)
//   page.click(selector)
//   page.drag(from, to)         // the mouse pressed at [x, y] and let go at [x, y]
//   page.resize(width, height)  // the window's inner size it got
//   page.scheme(name)           // "light" or "dark": whether the engine can be told
//   page.tap(selector)          // a touch at its middle: whether the engine can touch
//   page.frame(selector)        // the page in that frame, for evaluate
//   page.screenshot(path)       // of the window
//   page.memory()               // bytes the page's script holds, after a collection; or null
//   page.close(); engine.close()
// page.scheme, page.tap and page.memory do their work in Chromium only.
// Chromium (Debian's chromium) and Gecko (Debian's firefox-esr) are driven
// by the npm package puppeteer-core, over the DevTools protocol and
// WebDriver BiDi; WebKit (Debian's webkit2gtk-driver) over plain W3C
// WebDriver, in a display of its own (xvfb-run). None downloads a browser.
// Each throws Missing where its engine or driver is not installed.
import {spawn} from "node:child_process";
import {readdirSync, readFileSync, statSync, writeFileSync} from "node:fs";
import {createRequire} from "node:module";
import {createServer} from "node:net";
import {delimiter, join} from "node:path";

export class Missing extends Error {}

const Launch = 30000;  // ms for a browser to start, at most
// How WebDriver names an element.
const ElementKey = "element-6066-11e4-a52e-4f735466cecf";
// The keys WebDriver names by code points of its own.
const WebDriverKeys = {
  Enter: "\uE007",
  Tab: "\uE004",
  Space: "\uE00D",
  Control: "\uE009",
  Shift: "\uE008",
  Alt: "\uE00A",
  End: "\uE010",
  Home: "\uE011",
  Escape: "\uE00C",
  ArrowLeft: "\uE012",
  ArrowUp: "\uE013",
  ArrowRight: "\uE014",
  ArrowDown: "\uE015",
};

function onPath(program) {
  return (process.env.PATH || "")
      .split(delimiter)
      .map((folder) => join(folder, program))
      .find((path) => statSync(path, {throwIfNoEntry: false})?.isFile());
}

function found(variable, program, install) {
  const path = process.env[variable] || onPath(program);
  if (!path)
    throw new Missing(
        `no ${program} on the path (Debian: apt-get install ${install}), nor ${variable}`);
  return path;
}

export function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`${what}: no answer in ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

function puppeteer() {
  try {
    return createRequire(import.meta.url)("puppeteer-core");
  } catch {
    throw new Missing("puppeteer-core is not installed (npm ci --prefix tests/browser)");
  }
}

// Chromium or Firefox, through puppeteer-core.
async function launchPuppeteer(name) {
  const executablePath = name === "chromium" ?
      found("SLOTLIST_CHROMIUM", "chromium", "chromium") :
      found("SLOTLIST_FIREFOX", "firefox-esr", "firefox-esr");
  const options = name === "chromium" ? {
    browser: "chrome",
    // Nothing in the background, as the network may be closed; and
    // Chromium's sandbox, which cannot start as root, for all but root.
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
    ],
  } :
                                        {browser: "firefox"};
  const browser = await withTimeout(
      puppeteer().launch({
        ...options,
        executablePath,
        headless: true,
        defaultViewport: {width: 1280, height: 800}
      }),
      Launch,
      `starting ${executablePath}`,
  );
  return {
    version: await browser.version(),
    close: () => browser.close(),
    async open(url) {
      const page = await browser.newPage();
      await page.goto(url);
      return {
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        inject: (source) => page.evaluate(source),
        async type(text) {
          await page.focus("#line");
          await page.keyboard.type(text);
        },
        // A chord's keys are pressed in turn and let go in the other order.
        async press(key, selector = "#line") {
          await page.evaluate((focused) => document.querySelector(focused).focus(), selector);
          const keys = key.split("+").map(
              (name) => /^[A-Z]$/i.test(name) ? `Key${name.toUpperCase()}` :
                  /^\d$/.test(name) ? `Digit${name}` :
                                      name);
          for (const name of keys.slice(0, -1)) await page.keyboard.down(name);
          await page.keyboard.press(keys.at(-1));
          for (const name of keys.slice(0, -1).reverse()) await page.keyboard.up(name);
        },
        async drag([fromX, fromY], [toX, toY]) {
          await page.mouse.move(fromX, fromY);
          await page.mouse.down();
          await page.mouse.move(toX, toY, {steps: 5});
          await page.mouse.up();
        },
        // What the renderer holds once it has collected its garbage and
        // let go of what it can spare, as Linux counts its private pages.
        async memory() {
          if (name !== "chromium") return null;
          const session = await page.createCDPSession();
          await session.send("HeapProfiler.collectGarbage");
          await session.send("Memory.simulatePressureNotification", {level: "critical"});
          await session.send("HeapProfiler.collectGarbage");
          await session.detach();
          await new Promise((resolve) => setTimeout(resolve, 300));
          return renderersMemory(browser.process().pid);
        },
        click: (selector) => page.click(selector),
        // A touch where the element is, brought into view first.
        async tap(selector) {
          if (name !== "chromium") return false;
          const [x, y] = await page.evaluate((target) => {
            const element = document.querySelector(target);
            element.scrollIntoView({block: "center"});
            const box = element.getBoundingClientRect();
            return [box.x + box.width / 2, box.y + box.height / 2];
          }, selector);
          await page.touchscreen.tap(x, y);
          return true;
        },
        async frame(selector) {
          const frame = await (await page.$(selector)).contentFrame();
          return {evaluate: (fn, ...args) => frame.evaluate(fn, ...args)};
        },
        async scheme(value) {
          if (name !== "chromium") return false;
          await page.emulateMediaFeatures([{name: "prefers-color-scheme", value}]);
          return true;
        },
        async resize(width, height) {
          await page.setViewport({width, height});
          return page.evaluate(() => [innerWidth, innerHeight]);
        },
        screenshot: (path) => page.screenshot({path}),
        close: () => page.close(),
      };
    },
  };
}

// The private memory of the renderers that browser (a process ID) started,
// in bytes, where /proc tells it (Linux); else null.
function renderersMemory(browser) {
  const read = (path) => readFileSync(path, "utf8");
  let processes;
  try {
    processes = readdirSync("/proc").filter((entry) => /^\d+$/.test(entry));
  } catch {
    return null;
  }
  const parents = new Map();
  const renderers = [];
  for (const pid of processes) {
    try {
      parents.set(pid, read(`/proc/${pid}/status`).match(/^PPid:\s+(\d+)/m)[1]);
      if (read(`/proc/${pid}/cmdline`).includes("--type=renderer")) renderers.push(pid);
    } catch {
    }  // a process that has ended
  }
  const startedBy = (pid) => {
    for (let at = pid; at && at !== "0"; at = parents.get(at)) {
      if (at === String(browser)) return true;
    }
    return false;
  };
  let bytes = 0;
  for (const pid of renderers.filter(startedBy)) {
    try {
      bytes +=
          1024 * Number(read(`/proc/${pid}/smaps_rollup`).match(/^Private_Dirty:\s+(\d+)/m)[1]);
    } catch {
    }
  }
  return bytes;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer().listen(0, "127.0.0.1", () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

// WebKitGTK's MiniBrowser, through WebKitWebDriver, in a display of its
// own where xvfb-run is installed, else in the one DISPLAY names.
async function launchWebKit() {
  const driver = found("SLOTLIST_WEBKIT_DRIVER", "WebKitWebDriver", "webkit2gtk-driver");
  const xvfb = onPath("xvfb-run");
  if (!xvfb && !process.env.DISPLAY)
    throw new Missing(
        "no xvfb-run on the path (Debian: apt-get install xvfb xauth), nor a DISPLAY");
  const port = await freePort();
  const command = xvfb ? [xvfb, "-a", driver, `--port=${port}`] : [driver, `--port=${port}`];
  const child = spawn(command[0], command.slice(1), {stdio: "ignore", detached: true});
  const stop = () => {
    try {
      process.kill(-child.pid, "SIGTERM");
    } catch {
    }
  };
  process.on("exit", stop);
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const response = await fetch(base + path, {
      method,
      headers: {"content-type": "application/json"},
      body: body && JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok)
      throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }
  const started = async () => {
    for (;;) {
      try {
        return await call("GET", "/status");
      } catch {
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    }
  };
  // Without a display the session never starts, and says nothing.
  const session = await withTimeout(
      started().then(
          () => call(
              "POST", "/session", {capabilities: {alwaysMatch: {browserName: "MiniBrowser"}}})),
      Launch,
      `starting ${driver}`,
  );
  const at = `/session/${session.sessionId}`;
  await call("POST", `${at}/timeouts`, {script: 120000});
  const element = async (selector) =>
      (await call("POST", `${at}/element`, {using: "css selector", value: selector}))[ElementKey];
  // A WebDriver script is the driver's, not the page's: the page's policy
  // lets it run.
  const script = `const done = arguments[arguments.length - 1];
    const args = Array.prototype.slice.call(arguments, 0, -1);
    Promise.resolve().then(() => (FN).apply(null, args))
      .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`;
  return {
    version: session.capabilities.browserVersion,
    async close() {
      await call("DELETE", at).catch(() => {});
      stop();
    },
    // One window, each page loaded anew in it.
    async open(url) {
      await call("POST", `${at}/url`, {url});
      return {
        async evaluate(fn, ...args) {
          const result = await call("POST", `${at}/execute/async`, {
            script: script.replace("FN", () => fn.toString()),
            args,
          });
          if (result.error) throw new Error(result.error);
          return result.value;
        },
        inject: (source) =>
            call("POST", `${at}/execute/sync`, {script: `${source};\nreturn true;`, args: []}),
        async type(text) {
          await call("POST", `${at}/element/${await element("#line")}/value`, {text});
        },
        // A chord's keys are pressed in turn and let go in the other order.
        async press(key, selector = "#line") {
          await this.evaluate((focused) => document.querySelector(focused).focus(), selector);
          const keys = key.split("+").map((name) => WebDriverKeys[name] ?? name.toLowerCase());
          const actions = [
            ...keys.map((value) => ({type: "keyDown", value})),
            ...keys.reverse().map((value) => ({type: "keyUp", value})),
          ];
          await call("POST", `${at}/actions`, {actions: [{type: "key", id: "keyboard", actions}]});
          await call("DELETE", `${at}/actions`);
        },
        async drag([fromX, fromY], [toX, toY]) {
          const move = (x, y) => ({
            type: "pointerMove",
            x: Math.round(x),
            y: Math.round(y),
            origin: "viewport",
            duration: 50
          });
          const actions = [
            move(fromX, fromY), {type: "pointerDown", button: 0}, move(toX, toY),
            {type: "pointerUp", button: 0}
          ];
          await call("POST", `${at}/actions`, {
            actions: [{type: "pointer", id: "mouse", parameters: {pointerType: "mouse"}, actions}],
          });
          await call("DELETE", `${at}/actions`);
        },
        memory: async () => null,
        scheme: async () => false,
        tap: async () => false,
        // Each evaluation goes into the frame and out again.
        async frame(selector) {
          const page = this;
          const inner = {[ElementKey]: await element(selector)};
          return {
            async evaluate(fn, ...args) {
              await call("POST", `${at}/frame`, {id: inner});
              try {
                return await page.evaluate(fn, ...args);
              } finally {
                await call("POST", `${at}/frame/parent`, {});
              }
            },
          };
        },
        click: async (selector) =>
            call("POST", `${at}/element/${await element(selector)}/click`, {}),
        async resize(width, height) {
          // The window is larger than its inner part by its frame; WebKit's
          // is no narrower than its toolbar, which may be wider than asked.
          const [innerWidth, innerHeight] = await this.evaluate(() => [innerWidth, innerHeight]);
          const rect = await call("GET", `${at}/window/rect`);
          await call("POST", `${at}/window/rect`, {
            width: width + rect.width - innerWidth,
            height: height + rect.height - innerHeight,
          });
          return this.evaluate(() => [innerWidth, innerHeight]);
        },
        screenshot: async (path) =>
            writeFileSync(path, Buffer.from(await call("GET", `${at}/screenshot`), "base64")),
        close: async () => {},
      };
    },
  };
}

export function launch(name) {
  if (name === "chromium" || name === "firefox") return launchPuppeteer(name);
  if (name === "webkit") return launchWebKit();
  throw new Error(`no engine ${name}: chromium, firefox or webkit`);
}
