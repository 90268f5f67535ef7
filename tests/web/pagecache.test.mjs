// Opening the game again in the same tab after playing (an edited address, a link) must start
// at once with the progress kept, whatever the browser does with the page it leaves (a page
// cache freezes it whole); and going back to that page plays on from the store.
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

async function tapElement(page, cdp, name) {
  const c = await evaluate(cdp, `window.pebblemoor.elementCenter(${JSON.stringify(name)})`);
  assert.ok(c, `no UI element is named ${name}`);
  await page.touchscreen.tap(c[0], c[1]);
}

test("the game opened again in the same tab starts within 3 s, progress kept", async () => {
  const phone = await launchPhone();
  try {
    const { page, cdp } = await openGame(phone.context, url + "?level=1");
    assert.equal(await waitReady(cdp), null);
    await tapStart(page, cdp);
    await waitState(cdp, (s) => s.level?.index === 1 && s.ui.visible.menuButton, "the level");
    await tapElement(page, cdp, "Open");
    await waitState(cdp, (s) => s.menu.open, "the menu");
    await tapElement(page, cdp, "SoundMenuButtonTapped");
    await waitState(cdp, (s) => s.muted, "the sound off");
    // The page goes right after the change, while it is being written.
    const started = Date.now();
    await page.goto(url + "?level=1&again=1");
    assert.equal(await waitReady(cdp), null);
    const took = Date.now() - started;
    assert.ok(took < 3000, `the second opening took ${took} ms`);
    assert.equal((await state(cdp)).muted, true, "the change made just before is kept");
    assert.equal(await evaluate(cdp, "window.pebblemoor.storageState()"), "ready");

    // Back to the first page (from the page cache, where the browser keeps one): it must not
    // play on with the older state over the store, nor stand still.
    await tapStart(page, cdp);
    await tapElement(page, cdp, "Open");
    await waitState(cdp, (s) => s.menu.open, "the menu");
    await tapElement(page, cdp, "VibrationMenuButtonTapped");
    await waitState(cdp, (s) => !s.vibration, "the vibration off");
    await evaluate(cdp, "window.pebblemoor.saved()");
    await page.goBack();
    assert.equal(await waitReady(cdp), null);
    await waitFor(cdp, "window.pebblemoor.tabState() === 'active'", "the page playing");
    const s = await state(cdp);
    assert.equal(s.muted, true);
    assert.equal(s.vibration, false, "the page from the cache plays with the newer store");
  } finally {
    await phone.close();
  }
});
