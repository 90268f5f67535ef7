// Phone-sized pixels: at a device scale of 3 the drawing buffer has 2 device pixels per CSS
// pixel, and frames that run long draw the world coarser (toward 1) while the HUD keeps the
// buffer's pixels; with room again the world climbs back.
import { before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { PHONE, evaluate, launchPhone, openGame, pixelShare, serveSite, siteMissing, state,
         tapStart, waitFor, waitReady, waitState } from "./support/harness.mjs";

let server, url;
before(async () => {
  assert.equal(siteMissing(), false);
  ({ server, url } = await serveSite());
});
after(() => server?.close());

const scale = (cdp) => evaluate(cdp, "window.pebblemoor.renderScale()");
// Every animation frame first spends `ms` of script, as a slow phone would.
const SLOW_FRAMES = (ms) => `(() => {
  const real = window.realRequestAnimationFrame || window.requestAnimationFrame;
  window.realRequestAnimationFrame = real;
  window.requestAnimationFrame = (fn) => real((t) => {
    const end = performance.now() + ${ms};
    while (performance.now() < end) {}
    fn(t);
  });
})()`;
const FAST_FRAMES = `window.requestAnimationFrame = window.realRequestAnimationFrame`;

test("slow frames draw the world coarser, the HUD stays sharp, and room brings it back",
     async (t) => {
  const phone = await launchPhone();
  try {
    const { page, cdp, problems } = await openGame(phone.context, url + "?seed=7&level=1");
    assert.equal(await waitReady(cdp), null);
    const buffer = await evaluate(cdp, `[document.getElementById("canvas").width,
                                         document.getElementById("canvas").height]`);
    assert.deepEqual(buffer, [PHONE.viewport.width * 2, PHONE.viewport.height * 2],
                     "two device pixels per CSS pixel at a device scale of 3");
    assert.equal((await scale(cdp)).pixelRatio, 2);
    await tapStart(page, cdp);
    await waitState(cdp, (s) => s.level?.index === 1 && s.ui.visible.spellButton1,
                    "the play controls after the intro");

    await evaluate(cdp, SLOW_FRAMES(40));
    await waitFor(cdp, "window.pebblemoor.renderScale().world < 1.5", "the world drawn coarser",
                  20000);
    const slow = await scale(cdp);
    assert.ok(slow.world >= 1, `never below one device pixel per CSS pixel: ${slow.world}`);
    assert.equal(slow.pixelRatio, 2, "the HUD keeps the buffer's pixels");
    assert.deepEqual(await evaluate(cdp, `[document.getElementById("canvas").width,
                                           document.getElementById("canvas").height]`), buffer);
    // The coarser world still fills the screen.
    const floor = await pixelShare(page, "g > 170 && g > r + 40 && g > b + 50");
    assert.ok(floor > 0.015, `floor covers ${(floor * 100).toFixed(1)} % of the screen`);

    await evaluate(cdp, FAST_FRAMES);
    // Room to climb needs a machine that runs the level near 60 fps at the floor.
    const before = await state(cdp);
    const started = Date.now();
    await new Promise((ok) => setTimeout(ok, 3000));
    const fps = ((await state(cdp)).frame - before.frame) / ((Date.now() - started) / 1000);
    if (fps < 57) {
      t.diagnostic(`${fps.toFixed(0)} fps at the floor on this machine: no room to climb`);
    } else {
      await waitFor(cdp, `window.pebblemoor.renderScale().world > ${slow.world}`,
                    "the world climbing back", 30000);
    }
    assert.deepEqual(problems, []);
  } finally {
    await phone.close();
  }
});
