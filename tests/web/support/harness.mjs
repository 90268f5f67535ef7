// What every browser test needs: the built site served on 127.0.0.1, Debian's Chromium as
// an emulated phone, the page's state dump, and touches sent the way a phone sends them.
import { chromium } from "playwright-core";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../../../web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const ROOT = resolve(here, "../../..");
export const SITE = process.env.PEBBLEMOOR_SITE || join(ROOT, "build-web/site");
const CHROMIUM = process.env.PEBBLEMOOR_CHROMIUM || "/usr/bin/chromium";

// SwiftShader gives WebGL 2 without a GPU; the rest keeps Chromium off the network.
const ARGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
              "--no-first-run", "--disable-sync", "--disable-background-networking",
              "--disable-component-update",
              // Headless Chromium lets any page start sound; a phone waits for a tap.
              "--autoplay-policy=document-user-activation-required"];
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                       isMobile: true, hasTouch: true };
const READY_TIMEOUT = 30000;

export function siteMissing() {
  return existsSync(join(SITE, "index.html")) ? false
    : `no site in ${SITE}: build it with scripts/web`;
}

export async function serveSite() {
  return startServer(SITE, 0);
}

// Chromium's launch, and its close after a test, each get this long; a browser that hangs
// (a crashed GPU process has hung one) is killed and the test fails saying so.
const LAUNCH_TIMEOUT = 60000;
const CLOSE_TIMEOUT = 20000;
const LAUNCH = { executablePath: CHROMIUM, args: ARGS, timeout: LAUNCH_TIMEOUT };

// The ids of the processes this one started.
function childPids() {
  const pids = new Set();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      // The parent is the second field after the name, which may hold spaces and brackets.
      if (Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]) === process.pid)
        pids.add(Number(name));
    } catch {
      // gone meanwhile
    }
  }
  return pids;
}

// `close` within `ms`, or the browser's process group killed and an error that says so.
function closing(close, pid, ms) {
  return async () => {
    let timer;
    const late = new Promise((ok) => { timer = setTimeout(() => ok(true), ms); });
    const hung = await Promise.race([close().then(() => false), late])
      .finally(() => clearTimeout(timer));
    if (!hung) return;
    for (const p of pid ? [-pid, pid] : []) {
      try {
        process.kill(p, "SIGKILL");
      } catch {
        // gone already
      }
    }
    throw new Error(`the browser did not close within ${ms} ms (hung); ` +
                    (pid ? `killed its processes (${pid})` : "its process was not found"));
  };
}

// A phone in a fresh profile; `profileDir` keeps one across launches (a browser restart).
// `extra` goes to the browser context (serviceWorkers: "block", say). `pid` is the browser's
// process (its group holds the rest), `close` gives up on it after `closeTimeout` ms.
export async function launchPhone(profileDir = null, extra = {},
                                  { closeTimeout = CLOSE_TIMEOUT } = {}) {
  const options = { ...LAUNCH, ...PHONE, ...extra };
  const before = childPids();
  const started = (context, close) => {
    const pid = [...childPids()].find((p) => !before.has(p)) ?? null;
    return { context, pid, close: closing(close, pid, closeTimeout) };
  };
  if (profileDir) {
    const context = await chromium.launchPersistentContext(profileDir, options);
    return started(context, () => context.close());
  }
  const browser = await chromium.launch(LAUNCH);
  const context = await browser.newContext({ ...PHONE, ...extra });
  return started(context, () => browser.close());
}

export function tempProfile() {
  const dir = mkdtempSync(join(tmpdir(), "pebblemoor-profile-"));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// Opens the game and collects what the page complains about. Nothing here evaluates script
// in the page through Playwright before the first tap: Chromium counts that as a user
// gesture, which would unlock the audio and hide a broken unlock.
// `beforeNavigation(cdp)` runs first (to slow the CPU, say).
export async function openGame(context, url, { beforeNavigation = null } = {}) {
  const page = await context.newPage();
  const problems = [];
  const warnings = [];
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console: ${m.text()}`);
    if (m.type() === "warning") warnings.push(m.text());
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("crash", () => problems.push("the page crashed"));
  const cdp = await context.newCDPSession(page);
  if (beforeNavigation) await beforeNavigation(cdp);
  await page.goto(url);
  return { page, cdp, problems, warnings };
}

// A page that does not answer a question in this long has crashed or hung; the test says so
// rather than wait for ever.
const ANSWER_TIMEOUT = 60000;

// Evaluates `expression` without a user gesture (raw CDP) and returns its value.
export async function evaluate(cdp, expression, { timeout = ANSWER_TIMEOUT } = {}) {
  let timer;
  const silence = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`the page did not answer within ${timeout} ms` +
                                            ` (crashed or hung): ${expression.slice(0, 80)}`)),
                       timeout);
  });
  const r = await Promise.race([
    cdp.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true,
                                   userGesture: false }),
    silence]).finally(() => clearTimeout(timer));
  if (r.exceptionDetails)
    throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
  return r.result.value;
}

// Waits for the first frame; the page's own message when it shows one instead.
export async function waitReady(cdp) {
  return evaluate(cdp, `Promise.race([
    window.pebblemoor.ready.then(() => null, (e) => String(e.message || e)),
    new Promise((ok) => setTimeout(() => ok("not ready after ${READY_TIMEOUT} ms"), ${READY_TIMEOUT}))
  ])`);
}

export async function waitFor(cdp, expression, what, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await evaluate(cdp, expression)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

export async function state(cdp) {
  const text = await evaluate(cdp, "window.pebblemoor.dumpState()");
  if (!text) throw new Error("the page has no state to dump");
  return JSON.parse(text);
}

// Waits until the game has run `frames` more frames.
export async function waitFrames(cdp, frames) {
  const start = (await state(cdp)).frame;
  await waitFor(cdp, `JSON.parse(window.pebblemoor.dumpState()).frame >= ${start + frames}`,
                `${frames} frames`);
}

export async function waitState(cdp, predicate, what, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await state(cdp);
    if (predicate(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

export async function tapStart(page, cdp) {
  await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
  await waitFor(cdp, "window.pebblemoor.started()", "the start tap");
}

export async function elementCenter(cdp, name) {
  const c = await evaluate(cdp, `window.pebblemoor.elementCenter(${JSON.stringify(name)})`);
  if (!c) throw new Error(`no UI element is named ${name}`);
  return { x: c[0], y: c[1] };
}

// Touches through CDP, as a phone's touch screen delivers them (CSS pixels). Each finger is
// {id, x, y}; a touchEnd lists the fingers still down.
export function touch(cdp, type, fingers) {
  return cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: fingers.map((f) => ({ x: f.x, y: f.y, id: f.id, radiusX: 2, radiusY: 2,
                                             force: 1 })) });
}

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

// One finger from `from` to `to` in `steps` moves, a frame or so apart; `held` fingers stay
// down throughout and are listed with every event.
export async function drag(cdp, from, to, { steps = 8, held = [], id = 1 } = {}) {
  const at = (t) => ({ id, x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
  await touch(cdp, "touchStart", [...held, at(0)]);
  await pause(40);
  for (let i = 1; i <= steps; ++i) {
    await touch(cdp, "touchMove", [...held, at(i / steps)]);
    await pause(25);
  }
  await pause(40);
  await touch(cdp, "touchEnd", held);
}

// Samples a screenshot of `page` in a blank page of the same browser and returns the share
// of sampled pixels that `test(r, g, b)` accepts.
export async function pixelShare(page, test) {
  const png = (await page.screenshot({ type: "png" })).toString("base64");
  const scratch = await page.context().newPage();
  try {
    return await scratch.evaluate(async ({ png, test }) => {
      const img = new Image();
      img.src = "data:image/png;base64," + png;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const accept = new Function("r", "g", "b", "return " + test);
      let hit = 0, all = 0;
      for (let i = 0; i < d.length; i += 4 * 97) {  // every 97th pixel is plenty
        ++all;
        if (accept(d[i], d[i + 1], d[i + 2])) ++hit;
      }
      return hit / all;
    }, { png, test });
  } finally {
    await scratch.close();
  }
}
