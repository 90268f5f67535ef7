// Two tabs of one browser profile share one store of saves, so one plays at a time: a second
// tab says the game is open in another tab and offers to play here; handing over keeps what
// both tabs did; and a tab never writes over what another tab saved after it last looked.
import { before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { evaluate, launchPhone, openGame, serveSite, siteMissing, state, tapStart, waitFor,
         waitReady, waitState } from "./support/harness.mjs";

let server, url;
before(async () => {
  assert.equal(siteMissing(), false);
  ({ server, url } = await serveSite());
});
after(() => server?.close());

async function tapElement(tab, name) {
  const c = await evaluate(tab.cdp, `window.pebblemoor.elementCenter(${JSON.stringify(name)})`);
  assert.ok(c, `no UI element is named ${name}`);
  await tab.page.bringToFront();
  await tab.page.touchscreen.tap(c[0], c[1]);
}

// Turns a menu setting over and waits until the store has it.
async function toggle(tab, operation, key) {
  const before = (await state(tab.cdp))[key];
  await tapElement(tab, "Open");
  await waitState(tab.cdp, (s) => s.menu.open, "the menu");
  await tapElement(tab, operation);
  await waitState(tab.cdp, (s) => s[key] !== before, `${key} turned over`);
  await evaluate(tab.cdp, "window.pebblemoor.saved()");
  return !before;
}

const tabsVeil = (tab) => evaluate(tab.cdp, `({
  shown: !document.getElementById("tabs").hidden,
  text: document.getElementById("tabs").innerText,
  state: window.pebblemoor.tabState() })`);

async function startPlaying(tab) {
  assert.equal(await waitReady(tab.cdp), null);
  await tapStart(tab.page, tab.cdp);
  await waitState(tab.cdp, (s) => s.level?.index === 1 && s.ui.visible.menuButton,
                  "the level's controls");
}

test("a second tab waits, takes over on a tap, and handing back keeps both tabs' changes",
     async () => {
  const phone = await launchPhone(null, { serviceWorkers: "block" });
  try {
    const a = await openGame(phone.context, url + "?level=1");
    await startPlaying(a);
    const muted = await toggle(a, "SoundMenuButtonTapped", "muted");

    const b = await openGame(phone.context, url + "?level=1");
    await waitFor(b.cdp, "!document.getElementById('tabs').hidden", "the other-tab notice");
    let veil = await tabsVeil(b);
    assert.match(veil.text, /Pebblemoor is open in another tab/);
    assert.equal(veil.state, "waiting");
    assert.equal(await evaluate(b.cdp, `Promise.race([window.pebblemoor.ready.then(() => "ready"),
      new Promise((ok) => setTimeout(() => ok("waiting"), 500))])`), "waiting",
                 "the waiting tab has not started its game");

    // Play here: the first tab saves, stops and says so; the second starts from its save.
    await b.page.bringToFront();
    await b.page.locator("#playHere").click();
    await startPlaying(b);
    assert.equal((await state(b.cdp)).muted, muted, "the first tab's change came along");
    veil = await tabsVeil(a);
    assert.equal(veil.shown, true);
    assert.equal(veil.state, "stopped");
    assert.match(veil.text, /open in another tab[\s\S]*saved its progress and stopped/);
    const frame = (await state(a.cdp)).frame;
    await new Promise((ok) => setTimeout(ok, 500));
    assert.equal((await state(a.cdp)).frame, frame, "the stopped tab runs no frames");

    const vibration = await toggle(b, "VibrationMenuButtonTapped", "vibration");

    // And back: the first tab starts again from the store, with both changes.
    await a.page.bringToFront();
    await a.page.locator("#playHere").click();
    // The first tab reloads to start again from the store: between the two pages it has no
    // window.pebblemoor to ask.
    await waitFor(b.cdp, "window.pebblemoor?.tabState() === 'stopped'", "the second tab stopping");
    await waitFor(a.cdp, "window.pebblemoor?.tabState() === 'active'", "the first tab playing",
                  20000);
    assert.equal(await waitReady(a.cdp), null);
    const s = await state(a.cdp);
    assert.equal(s.muted, muted);
    assert.equal(s.vibration, vibration);
  } finally {
    await phone.close();
  }
});

test("without Web Locks the tabs agree over their channel alone", async () => {
  const phone = await launchPhone(null, { serviceWorkers: "block" });
  try {
    await phone.context.addInitScript(() =>
      Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined }));
    const a = await openGame(phone.context, url + "?level=1");
    await startPlaying(a);
    const muted = await toggle(a, "SoundMenuButtonTapped", "muted");
    const b = await openGame(phone.context, url + "?level=1");
    await waitFor(b.cdp, "window.pebblemoor.tabState() === 'waiting'", "the second tab waiting");
    assert.equal((await tabsVeil(b)).shown, true);
    await b.page.bringToFront();
    await b.page.locator("#playHere").click();
    await startPlaying(b);
    assert.equal((await state(b.cdp)).muted, muted);
    assert.equal((await tabsVeil(a)).state, "stopped");
  } finally {
    await phone.close();
  }
});

test("a tab never writes over a save another tab made after it looked", async () => {
  const phone = await launchPhone(null, { serviceWorkers: "block" });
  try {
    const a = await openGame(phone.context, url + "?level=1");
    await startPlaying(a);
    await toggle(a, "SoundMenuButtonTapped", "muted");
    // Another writer (a tab of an older build, or one that lost its lock) saves the settings.
    const theirs = '{"Muted":0,"Vibration":1,"written":"elsewhere"}';
    await a.page.evaluate((text) => new Promise((done, fail) => {
      const open = indexedDB.open("/data", 21);
      open.onsuccess = () => {
        const tx = open.result.transaction(["FILE_DATA"], "readwrite");
        tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 33206, stamp: "other:1",
                                          contents: new TextEncoder().encode(text) },
                                        "/data/settings.json");
        tx.oncomplete = () => { open.result.close(); done(); };
        tx.onabort = () => fail(tx.error);
      };
    }), theirs);
    await tapElement(a, "SoundMenuButtonTapped");
    await waitFor(a.cdp, "window.pebblemoor.tabState() === 'stopped'", "the tab giving up");
    assert.equal((await tabsVeil(a)).shown, true);
    const stored = await a.page.evaluate(() => new Promise((done) => {
      const open = indexedDB.open("/data", 21);
      open.onsuccess = () => {
        const get = open.result.transaction(["FILE_DATA"]).objectStore("FILE_DATA")
          .get("/data/settings.json");
        get.onsuccess = () => done(new TextDecoder().decode(get.result.contents));
      };
    }));
    assert.equal(stored, theirs);
  } finally {
    await phone.close();
  }
});
