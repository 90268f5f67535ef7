// The game in the other engines phones and desktops use: WebKit (every iPhone browser), here
// WebKitGTK's MiniBrowser through WebKitWebDriver under Xvfb, and Firefox ESR through its own
// WebDriver BiDi, in a virtual display (headless Firefox has no WebGL without a GPU). Each gets the same smoke test: the first frame, a tap that starts play, a
// key that moves the player, a reload that keeps the save, and the game opened again in the
// same tab after playing, which must start within 3 s (WebKit's page cache once froze it).
// A browser that is not installed is skipped, saying so.
import { describe, before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { serveSite, siteMissing } from "./support/harness.mjs";
import { BidiFirefox } from "./support/bidi.mjs";
import { WebDriver } from "./support/webdriver.mjs";

const MINIBROWSER = process.env.PEBBLEMOOR_MINIBROWSER ||
  "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const WEBKIT_DRIVER = process.env.PEBBLEMOOR_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";
const FIREFOX = process.env.PEBBLEMOOR_FIREFOX || "/usr/bin/firefox-esr";
const REOPEN_LIMIT_MS = 3000;
const READY_MS = 60000;  // software GL in a loaded machine starts slowly
const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

let server, url;
before(async () => {
  assert.equal(siteMissing(), false);
  ({ server, url } = await serveSite());
});
after(() => server?.close());

const READY = `Promise.race([
  window.pebblemoor.ready.then(() => null, (e) => String(e.message || e)),
  new Promise((ok) => setTimeout(() => ok("not ready after ${READY_MS} ms"), ${READY_MS}))])`;

async function until(browser, expression, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await browser.evaluate(expression)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await pause(100);
  }
}

const dump = async (browser) => JSON.parse(await browser.evaluate("window.pebblemoor.dumpState()"));

async function tapElement(browser, name) {
  const c = await browser.evaluate(`window.pebblemoor.elementCenter(${JSON.stringify(name)})`);
  assert.ok(c, `no UI element is named ${name}`);
  await browser.click(c[0], c[1]);
}

// The same steps in every engine; `browser` offers goto, reload, evaluate, click and press.
async function smoke(browser) {
  await browser.goto(url + "?seed=7&level=1");
  assert.equal(await browser.evaluate(READY), null, "the first frame");
  assert.equal(await browser.evaluate("window.pebblemoor.lastError"), null);
  assert.equal(await browser.evaluate("window.pebblemoor.storageState()"), "ready");
  const size = await browser.evaluate("[innerWidth, innerHeight]");
  await browser.click(size[0] / 2, size[1] / 2);
  await until(browser, "window.pebblemoor.started()", "the start tap");
  await until(browser, "JSON.parse(window.pebblemoor.dumpState()).ui.visible.spellButton1",
              "the play controls after the intro", 30000);

  const before = (await dump(browser)).player.cell;
  const room = (await dump(browser)).level.width > before[0] + 1;
  await browser.press(room ? "ArrowRight" : "ArrowLeft");
  await until(browser, `JSON.parse(window.pebblemoor.dumpState()).player.cell[0] !== ${before[0]}`,
              "the player moved by a key");

  await tapElement(browser, "Open");
  await until(browser, "JSON.parse(window.pebblemoor.dumpState()).menu.open", "the menu");
  await tapElement(browser, "SoundMenuButtonTapped");
  await until(browser, "JSON.parse(window.pebblemoor.dumpState()).muted", "the sound off");
  await browser.evaluate("window.pebblemoor.saved()");

  await browser.reload();
  assert.equal(await browser.evaluate(READY), null, "the first frame after the reload");
  assert.equal((await dump(browser)).muted, true, "the reload kept the save");

  // Played a little more, then opened again in the same tab (as an edited address would).
  await browser.click(size[0] / 2, size[1] / 2);
  await until(browser, "window.pebblemoor.started()", "the start tap after the reload");
  await pause(1500);
  const started = Date.now();
  await browser.goto(url + "?seed=7&level=1&again=1");
  assert.equal(await browser.evaluate(READY), null, "the first frame when opened again");
  const took = Date.now() - started;
  assert.ok(took < REOPEN_LIMIT_MS, `opening again took ${took} ms`);
  assert.equal((await dump(browser)).muted, true);
  assert.equal(await browser.evaluate("window.pebblemoor.storageState()"), "ready");
}

function missing(...paths) {
  const gone = paths.filter((p) => !existsSync(p));
  return gone.length ? `${gone.join(" and ")} not installed (scripts/bootstrap web installs it)`
                     : false;
}

describe("other engines", () => {
  const webkitMissing = missing(WEBKIT_DRIVER, MINIBROWSER) ||
                        (existsSync("/usr/bin/xvfb-run") ? false : "xvfb-run not installed");
  test("WebKit (MiniBrowser through WebKitWebDriver)", { skip: webkitMissing }, async () => {
    const driver = await WebDriver.start(WEBKIT_DRIVER);
    try {
      await driver.newSession({ browserName: "MiniBrowser", "webkitgtk:browserOptions": {
        binary: MINIBROWSER, args: ["--automation"] } });
      await driver.setWindow(800, 600);
      await smoke({
        goto: (u) => driver.goto(u),
        reload: () => driver.refresh(),
        evaluate: (e) => driver.evaluate(e),
        click: (x, y) => driver.click(x, y),
        press: (key) => driver.press(key),
      });
    } finally {
      await driver.stop();
    }
  });

  const firefoxMissing = missing(FIREFOX) ||
                         (existsSync("/usr/bin/xvfb-run") ? false : "xvfb-run not installed");
  test("Firefox ESR (WebDriver BiDi)", { skip: firefoxMissing }, async () => {
    const ff = await BidiFirefox.launch(FIREFOX, { width: 800, height: 600, display: true });
    try {
      await smoke(ff);
    } finally {
      await ff.close();
    }
  });
});
