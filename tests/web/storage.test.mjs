// Storage that is missing, refused or stuck never stops the game: it starts on memory alone
// within the storage's time limit, and one short notice says in plain words why progress will
// not be kept; a tap sends it away and it goes by itself.
import { describe, before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { evaluate, launchPhone, openGame, serveSite, siteMissing, tapStart, tempProfile,
         waitFor, waitReady, waitState } from "./support/harness.mjs";
import { PLAYING_TEST_TIMEOUT, playToTheEnd } from "./support/bot.mjs";

let server, url;
before(async () => {
  assert.equal(siteMissing(), false);
  ({ server, url } = await serveSite());
});
after(() => server?.close());

const noticeText = (cdp) => evaluate(cdp, "document.getElementById('notice').textContent");
const noticeShown = (cdp) => evaluate(cdp, "!document.getElementById('notice').hidden");

// What a player must read: words, never the name of an object the script saw.
function assertPlainWords(text) {
  assert.match(text, /^Progress cannot be kept in this browser: .+\. The game still plays\.$/);
  assert.doesNotMatch(text, /\[object|HTML\w*Element|DOMException|undefined|null/);
}

// Each way the browser's storage can let the game down, set up before the page's scripts run.
const BROKEN = [
  { name: "no IndexedDB at all", words: /has no IndexedDB/,
    init: () => Object.defineProperty(window, "indexedDB", { value: undefined }) },
  { name: "opening refused outright", words: /does not let this site keep data/,
    init: () => {
      IDBFactory.prototype.open = function () { throw new DOMException("blocked", "SecurityError"); };
    } },
  { name: "opening failing later", words: /storage failed \(The disk is on fire\)/,
    init: () => {
      IDBFactory.prototype.open = function () {
        const request = new EventTarget();
        setTimeout(() => {
          Object.defineProperty(request, "error",
                                { value: new DOMException("The disk is on fire.", "UnknownError") });
          const e = new Event("error", { cancelable: true });
          request.onerror?.(e);
        }, 10);
        return request;
      };
    } },
  { name: "opening that never answers", words: /did not answer within 4 seconds while opening/,
    init: () => { IDBFactory.prototype.open = function () { return new EventTarget(); }; } },
  { name: "reading that never finishes", words: /did not answer within 4 seconds while reading/,
    init: () => {
      IDBDatabase.prototype.transaction = function () {
        const store = { getAllKeys: () => ({}), getAll: () => ({}) };
        return { objectStore: () => store, abort() {} };
      };
    } },
];

describe("broken storage leaves the game on memory alone, with one plain notice", () => {
  for (const c of BROKEN) {
    test(c.name, async () => {
      const phone = await launchPhone(null, { serviceWorkers: "block" });
      try {
        await phone.context.addInitScript(c.init);
        const { page, cdp, problems } = await openGame(phone.context, url);
        const started = Date.now();
        assert.equal(await waitReady(cdp), null);
        // The time limit is 4 s a step; the game must not wait much past it.
        assert.ok(Date.now() - started < 12000, `started after ${Date.now() - started} ms`);
        assert.equal(await noticeShown(cdp), true);
        const text = await noticeText(cdp);
        assertPlainWords(text);
        assert.match(text, c.words);
        assert.equal(await evaluate(cdp, "window.pebblemoor.storageState()"), "memory");
        assert.equal(await evaluate(cdp, "window.pebblemoor.lastError"), null);
        await tapStart(page, cdp);
        await waitState(cdp, (s) => s.frame > 30, "the game running");
        // A tap sends the notice away and goes no further.
        const box = await page.locator("#notice").boundingBox();
        if (box) {
          await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
          await waitFor(cdp, "document.getElementById('notice').hidden", "the notice tapped away");
        }
        assert.deepEqual(problems, []);
      } finally {
        await phone.close();
      }
    });
  }
});

test("without IndexedDB a level is played and won, and the notice goes by itself",
     { timeout: PLAYING_TEST_TIMEOUT }, async () => {
  const phone = await launchPhone(null, { serviceWorkers: "block" });
  try {
    await phone.context.addInitScript(() =>
      Object.defineProperty(window, "indexedDB", { value: undefined }));
    const { page, cdp } = await openGame(phone.context, url + "?seed=7&level=1");
    assert.equal(await waitReady(cdp), null);
    const shownAt = Date.now();
    assert.equal(await noticeShown(cdp), true);
    await tapStart(page, cdp);
    await waitFor(cdp, "document.getElementById('notice').hidden", "the notice to go", 12000);
    assert.ok(Date.now() - shownAt >= 7000, "the notice stays a few seconds to be read");
    await waitState(cdp, (s) => s.level?.index === 1 && s.ui.visible.spellButton1,
                    "the play controls after the intro");
    const result = await playToTheEnd(cdp);
    assert.ok(result.won, `the bot did not win: ${result.why}`);
    // Kept in memory for the visit: the selector knows the result.
    await waitState(cdp, (d) => d.results && d.progress.levels.some((l) => l.id === 1),
                    "the result kept in memory", 20000);
    assert.equal(await evaluate(cdp, "window.pebblemoor.lastError"), null);
  } finally {
    await phone.close();
  }
});

test("site data blocked in the browser's settings is said in plain words", async () => {
  const profile = tempProfile();
  try {
    // What "Block sites from saving data" writes into a profile.
    mkdirSync(join(profile.dir, "Default"), { recursive: true });
    writeFileSync(join(profile.dir, "Default", "Preferences"), JSON.stringify({
      profile: { default_content_setting_values: { cookies: 2 } } }));
    const phone = await launchPhone(profile.dir, { serviceWorkers: "block" });
    try {
      const { page, cdp } = await openGame(phone.context, url);
      assert.equal(await waitReady(cdp), null);
      assert.equal(await noticeShown(cdp), true);
      assertPlainWords(await noticeText(cdp));
      assert.equal(await evaluate(cdp, "window.pebblemoor.storageState()"), "memory");
      await tapStart(page, cdp);
      await waitState(cdp, (s) => s.frame > 30, "the game running");
    } finally {
      await phone.close();
    }
  } finally {
    profile.remove();
  }
});

test("a store held for ever by another page does not hold the game", async () => {
  const phone = await launchPhone(null, { serviceWorkers: "block" });
  try {
    // A first visit makes the store; then a page of the site keeps a write open on it, as a
    // page frozen in a page cache mid-write does.
    const first = await openGame(phone.context, url);
    assert.equal(await waitReady(first.cdp), null);
    await evaluate(first.cdp, "window.pebblemoor.saved()");
    await first.page.goto(url + "manifest.webmanifest");
    await first.page.evaluate(() => new Promise((held) => {
      const open = indexedDB.open("/data", 21);
      open.onsuccess = () => {
        const store = open.result.transaction(["FILE_DATA"], "readwrite").objectStore("FILE_DATA");
        const spin = () => { store.get("/data/nothing").onsuccess = spin; };
        spin();
        held();
      };
    }));
    const { page, cdp } = await openGame(phone.context, url);
    const started = Date.now();
    assert.equal(await waitReady(cdp), null);
    assert.ok(Date.now() - started < 12000, `started after ${Date.now() - started} ms`);
    assert.match(await noticeText(cdp), /did not answer within 4 seconds while reading/);
    await tapStart(page, cdp);
    await waitState(cdp, (s) => s.frame > 30, "the game running");
  } finally {
    await phone.close();
  }
});

test("a save that fails during play leaves the game on memory alone and says why", async () => {
  const phone = await launchPhone(null, { serviceWorkers: "block" });
  try {
    const { page, cdp } = await openGame(phone.context, url + "?level=1");
    assert.equal(await waitReady(cdp), null);
    assert.equal(await evaluate(cdp, "window.pebblemoor.storageState()"), "ready");
    await tapStart(page, cdp);
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException("no room", "QuotaExceededError");
      };
    });
    // The sound setting is written at once.
    await waitState(cdp, (s) => s.level?.index === 1, "the level");
    const sound = await evaluate(cdp, "window.pebblemoor.elementCenter('Open')");
    await page.touchscreen.tap(sound[0], sound[1]);
    await waitState(cdp, (s) => s.menu.open, "the menu");
    const toggle = await evaluate(cdp, "window.pebblemoor.elementCenter('SoundMenuButtonTapped')");
    await page.touchscreen.tap(toggle[0], toggle[1]);
    await waitFor(cdp, "window.pebblemoor.storageState() === 'memory'", "the failed save");
    const text = await noticeText(cdp);
    assertPlainWords(text);
    assert.match(text, /saving failed: the browser's storage for this site is full \(no room\)/);
    assert.equal(await evaluate(cdp, "window.pebblemoor.lastError"), null);
  } finally {
    await phone.close();
  }
});
