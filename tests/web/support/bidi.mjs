// A small WebDriver BiDi client for Firefox as Debian ships it: starts a headless Firefox on
// a fresh profile with its remote agent on a free port, and offers what the smoke tests need
// (navigate, reload, evaluate, pointer and key actions). Playwright's own BiDi client asks
// for commands that an ESR release may not have yet; this asks only for long-standing ones.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { stopGroup, within } from "./processes.mjs";

// Node 22 has a WebSocket of its own; Node 20 borrows the one Playwright bundles.
function webSocketClass() {
  if (typeof globalThis.WebSocket === "function") return globalThis.WebSocket;
  const require = createRequire(import.meta.url);
  return require("playwright-core/lib/utilsBundle").ws;
}

// A command without an answer in this long means a hung browser.
const ANSWER_MS = 60000;

const KEYS = { ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014",
               ArrowDown: "\uE015", Escape: "\uE00C" };

export class BidiFirefox {
  static async launch(executable, { width = 800, height = 600, display = false } = {}) {
    const profile = mkdtempSync(join(tmpdir(), "pebblemoor-firefox-"));
    // No first-run pages, updates or telemetry: a quiet browser on loopback only.
    writeFileSync(join(profile, "user.js"), [
      'user_pref("browser.shell.checkDefaultBrowser", false);',
      'user_pref("browser.startup.homepage_override.mstone", "ignore");',
      'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
      'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);',
      'user_pref("app.update.disabledForTesting", true);',
      'user_pref("browser.aboutwelcome.enabled", false);',
      // No GPU here: WebGL on Mesa's software rasteriser, which Firefox blocks by default.
      'user_pref("webgl.force-enabled", true);',
    ].join("\n"));
    const args = ["--no-remote", "--profile", profile, "--remote-debugging-port=0",
                  `--width=${width}`, `--height=${height}`, "about:blank"];
    // Headless Firefox has no WebGL without a GPU; in a virtual display it uses Mesa's.
    const child = display
      ? spawn("xvfb-run", ["-a", "-s", "-screen 0 1280x1024x24", executable, ...args],
              { stdio: ["ignore", "pipe", "pipe"], detached: true })
      : spawn(executable, ["--headless", ...args], { stdio: ["ignore", "pipe", "pipe"],
                                                     detached: true });
    let log = "";
    const address = new Promise((ok, fail) => {
      const timer = setTimeout(() => fail(new Error(`Firefox did not start: ${log.trim()}`)), 30000);
      const hear = (d) => {
        log += d;
        const m = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(log);
        if (m) {
          clearTimeout(timer);
          ok(m[1]);
        }
      };
      child.stdout.on("data", hear);
      child.stderr.on("data", hear);
      child.once("exit", () => fail(new Error(`Firefox exited: ${log.trim()}`)));
    });
    const ff = new BidiFirefox(child, profile);
    try {
      await ff.connect((await address).replace(/\/$/, "") + "/session");
      await ff.send("session.new", { capabilities: {} });
      const tree = await ff.send("browsingContext.getTree", {});
      ff.context = tree.contexts[0].context;
      return ff;
    } catch (e) {
      await ff.close();  // a browser that did not start right is not left behind
      throw e;
    }
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();
  }

  connect(address) {
    const WS = webSocketClass();
    return new Promise((ok, fail) => {
      const socket = new WS(address);
      socket.onopen = () => ok();
      socket.onerror = (e) => fail(new Error(`BiDi connection failed: ${e.message || e.type}`));
      socket.onmessage = (e) => {
        const m = JSON.parse(typeof e.data === "string" ? e.data : e.data.toString());
        const w = m.id !== undefined && this.waiting.get(m.id);
        if (!w) return;
        this.waiting.delete(m.id);
        if (m.type === "error") w.fail(new Error(`${w.method}: ${m.error}: ${m.message}`));
        else w.ok(m.result);
      };
      this.socket = socket;
    });
  }

  send(method, params) {
    const id = this.nextId++;
    return within(new Promise((ok, fail) => {
      this.waiting.set(id, { ok, fail, method });
      this.socket.send(JSON.stringify({ id, method, params }));
    }), ANSWER_MS, `Firefox (${method})`).finally(() => this.waiting.delete(id));
  }

  goto(url) {
    return this.send("browsingContext.navigate", { context: this.context, url, wait: "complete" });
  }
  reload() {
    return this.send("browsingContext.reload", { context: this.context, wait: "complete" });
  }

  // The expression's value, through JSON (so any plain value comes back as itself).
  async evaluate(expression) {
    const r = await this.send("script.evaluate", {
      expression: `(async () => JSON.stringify(await (${expression})))()`,
      target: { context: this.context }, awaitPromise: true, resultOwnership: "none" });
    if (r.type === "exception")
      throw new Error(r.exceptionDetails?.text || "the page's script failed");
    const v = r.result;
    return v.type === "string" ? JSON.parse(v.value) : null;
  }

  actions(actions) {
    return this.send("input.performActions", { context: this.context, actions })
      .then(() => this.send("input.releaseActions", { context: this.context }));
  }
  click(x, y) {
    return this.actions([{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
      actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
                { type: "pointerDown", button: 0 }, { type: "pause", duration: 60 },
                { type: "pointerUp", button: 0 }] }]);
  }
  press(key, ms = 150) {
    const value = KEYS[key] || key;
    return this.actions([{ type: "key", id: "keyboard", actions: [
      { type: "keyDown", value }, { type: "pause", duration: ms }, { type: "keyUp", value }] }]);
  }

  async close() {
    try {
      await Promise.race([this.send("browser.close", {}),
                          new Promise((ok) => setTimeout(ok, 3000))]);
    } catch {
      // already closing
    }
    this.socket?.close();
    await stopGroup(this.child);
    rmSync(this.profile, { recursive: true, force: true });
  }
}
