// A phone may take the GPU away (memory pressure, a driver reset): the game holds while the
// graphics are gone, says so, and draws again when the browser gives them back; if they do
// not come back, the page says that plainly.
import { before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { evaluate, launchPhone, openGame, pixelShare, serveSite, siteMissing, state, tapStart,
         waitFor, waitFrames, waitReady, waitState } from "./support/harness.mjs";

let server, url;
before(async () => {
  assert.equal(siteMissing(), false);
  ({ server, url } = await serveSite());
});
after(() => server?.close());

// The lit grass of the floor, as the first-visit test sees it.
const FLOOR = "g > 170 && g > r + 40 && g > b + 50";
const LOSE = `window.loseContextForTest = document.getElementById("canvas")
  .getContext("webgl2").getExtension("WEBGL_lose_context");
  window.loseContextForTest.loseContext();`;

async function playing(phone) {
  const game = await openGame(phone.context, url + "?seed=7&level=1");
  assert.equal(await waitReady(game.cdp), null);
  await tapStart(game.page, game.cdp);
  await waitState(game.cdp, (s) => s.level?.index === 1 && s.ui.visible.spellButton1,
                  "the play controls after the intro");
  return game;
}

test("lost graphics hold the game and come back drawn", async () => {
  const phone = await launchPhone();
  try {
    const { page, cdp, problems } = await playing(phone);
    assert.ok(await pixelShare(page, FLOOR) > 0.015, "the floor is drawn before");
    await evaluate(cdp, LOSE);
    await waitFor(cdp, "window.pebblemoor.graphics === 'lost'", "the loss noticed");
    assert.equal(await evaluate(cdp, "document.getElementById('graphics').hidden"), false);
    assert.match(await evaluate(cdp, "document.getElementById('graphics').textContent"),
                 /Restoring graphics…/);
    await waitFrames(cdp, 5);
    const held = await state(cdp);
    await waitFrames(cdp, 20);
    const later = await state(cdp);
    assert.equal(later.time, held.time, "game time stands still without graphics");
    assert.equal(later.unscaledTime, held.unscaledTime, "real time too");

    await evaluate(cdp, "window.loseContextForTest.restoreContext()");
    await waitFor(cdp, "window.pebblemoor.graphics === 'restored'", "the graphics back");
    assert.equal(await evaluate(cdp, "document.getElementById('graphics').hidden"), true);
    await waitFrames(cdp, 10);
    assert.ok((await state(cdp)).time > later.time, "the game goes on");
    const floor = await pixelShare(page, FLOOR);
    assert.ok(floor > 0.015, `the floor is drawn again: ${(floor * 100).toFixed(1)} %`);
    assert.equal(await evaluate(cdp, "window.pebblemoor.lastError"), null);
    // The game's warning about the loss is a warning, not an error.
    assert.deepEqual(problems, []);
  } finally {
    await phone.close();
  }
});

test("graphics that do not come back are said on the page", async () => {
  const phone = await launchPhone();
  try {
    const { cdp } = await playing(phone);
    await evaluate(cdp, LOSE);
    await waitFor(cdp, "window.pebblemoor.lastError !== null", "the error screen", 20000);
    assert.match(await evaluate(cdp, "window.pebblemoor.lastError"),
                 /graphics were lost and could not be restored/);
    assert.equal(await evaluate(cdp, "document.getElementById('error').hidden"), false);
  } finally {
    await phone.close();
  }
});
