// A small W3C WebDriver client, enough to drive a browser that only speaks WebDriver
// (WebKitGTK's MiniBrowser through WebKitWebDriver): a session, navigation, scripts, and
// pointer and key actions. The driver runs under Xvfb, since MiniBrowser needs a display.
import { spawn } from "node:child_process";
import { stopGroup, within } from "./processes.mjs";
import { createServer } from "node:net";

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));
const ANSWER_MS = 60000;

function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer();
    s.once("error", fail);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

// WebDriver's key codes for the keys the smoke tests press.
export const KEYS = { ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014",
                      ArrowDown: "\uE015", Escape: "\uE00C" };

export class WebDriver {
  // Starts `driver` (under xvfb-run when `display` is set) and waits until it answers.
  static async start(driver, { display = true } = {}) {
    const port = await freePort();
    const args = [`--port=${port}`];
    const child = display
      ? spawn("xvfb-run", ["-a", "-s", "-screen 0 1280x1024x24", driver, ...args],
              { stdio: ["ignore", "pipe", "pipe"], detached: true })
      : spawn(driver, args, { stdio: ["ignore", "pipe", "pipe"], detached: true });
    let log = "";
    child.stdout.on("data", (d) => { log += d; });
    child.stderr.on("data", (d) => { log += d; });
    const wd = new WebDriver(`http://127.0.0.1:${port}`, child, () => log);
    for (let i = 0; i < 100; ++i) {
      try {
        const status = await wd.call("GET", "/status");
        if (status.ready !== false) return wd;
      } catch {
        // not listening yet
      }
      if (child.exitCode !== null) break;
      await pause(100);
    }
    await wd.stop();
    throw new Error(`${driver} did not start: ${log.trim()}`);
  }

  constructor(base, child, log) {
    this.base = base;
    this.child = child;
    this.log = log;
    this.session = null;
  }

  // Every command gets an answer within ANSWER_MS, or fails saying so: a hung browser
  // would otherwise hold the request, and the test, for ever.
  async call(method, path, body) {
    const json = await within((async () => {
      const r = await fetch(this.base + path, {
        method, headers: { "Content-Type": "application/json" },
        body: body === undefined ? undefined : JSON.stringify(body) });
      return r.json();
    })(), ANSWER_MS, `the WebDriver (${method} ${path})`);
    if (json.value && json.value.error)
      throw new Error(`${method} ${path}: ${json.value.error}: ${json.value.message}`);
    return json.value;
  }

  async newSession(alwaysMatch) {
    const value = await this.call("POST", "/session", { capabilities: { alwaysMatch } });
    this.session = value.sessionId;
    return value.capabilities;
  }

  cmd(method, path, body) {
    return this.call(method, `/session/${this.session}${path}`, body);
  }

  goto(url) { return this.cmd("POST", "/url", { url }); }
  refresh() { return this.cmd("POST", "/refresh", {}); }
  setWindow(width, height) { return this.cmd("POST", "/window/rect", { width, height }); }

  // Evaluates an expression in the page; a promise is waited for (within the script limit).
  evaluate(expression) {
    return this.cmd("POST", "/execute/async", {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve().then(() => (${expression})).then(
                 (v) => done({ ok: v === undefined ? null : v }),
                 (e) => done({ error: String(e && e.message || e) }));`,
      args: [] }).then((r) => {
      if (r && r.error !== undefined) throw new Error(r.error);
      return r ? r.ok : null;
    });
  }

  // A mouse press and release at CSS pixel (x, y) of the viewport.
  click(x, y) {
    return this.cmd("POST", "/actions", { actions: [{
      type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
      actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
                { type: "pointerDown", button: 0 }, { type: "pause", duration: 60 },
                { type: "pointerUp", button: 0 }] }] })
      .then(() => this.cmd("DELETE", "/actions"));
  }

  // Holds a key for `ms`.
  press(key, ms = 150) {
    return this.cmd("POST", "/actions", { actions: [{
      type: "key", id: "keyboard",
      actions: [{ type: "keyDown", value: KEYS[key] || key }, { type: "pause", duration: ms },
                { type: "keyUp", value: KEYS[key] || key }] }] })
      .then(() => this.cmd("DELETE", "/actions"));
  }

  async stop() {
    if (this.session) {
      try {
        await this.cmd("DELETE", "");
      } catch {
        // the browser may be gone already
      }
      this.session = null;
    }
    await stopGroup(this.child);  // its own process group: xvfb-run and all
  }
}
