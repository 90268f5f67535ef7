// Playing with touches in the phone's browser, read back through the same state dump as
// --dump-state: a drag jumps the player, a held spell button turns a drag into a bolt, a
// pinch zooms the camera, and a page that loses focus holds the game.
import { before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { PHONE, drag, elementCenter, evaluate, launchPhone, openGame, serveSite, siteMissing,
         state, tapStart, touch, waitFrames, waitReady, waitState } from "./support/harness.mjs";

const W = PHONE.viewport.width, H = PHONE.viewport.height;
let server, phone, page, cdp, problems;

// One level for every case: level 1 at a fixed seed, played once its intro is over.
before(async () => {
  assert.equal(siteMissing(), false);
  let url;
  ({ server, url } = await serveSite());
  phone = await launchPhone();
  ({ page, cdp, problems } = await openGame(phone.context, url + "?seed=7&level=1"));
  assert.equal(await waitReady(cdp), null);
  await tapStart(page, cdp);
  await waitState(cdp, (s) => s.level?.index === 1 && s.ui.visible.spellButton1,
                  "the play controls after the intro");
});
after(async () => {
  await phone?.close();
  server?.close();
});

test("a drag across the screen jumps the player that way", async () => {
  const before = (await state(cdp)).player.cell;
  // Left or right, whichever has room on this level's grid.
  const s = await state(cdp);
  const dir = before[0] + 1 < s.level.width ? 1 : -1;
  await drag(cdp, { x: W / 2, y: H * 0.7 }, { x: W / 2 + dir * 60, y: H * 0.7 });
  // The stick keeps jumping while the finger is held, so it may be more than one cell.
  const after = await waitState(cdp, (d) => d.player.cell[0] !== before[0] && !d.player.isMoving,
                                "the jump");
  assert.equal(Math.sign(after.player.cell[0] - before[0]), dir);
  assert.equal(after.player.cell[1], before[1]);
});

test("a held spell button turns a drag into a fire bolt", async () => {
  const button = await elementCenter(cdp, "spellButton1");
  const fired = (await state(cdp)).player.firedSpells;
  const held = { id: 5, ...button };
  await touch(cdp, "touchStart", [held]);
  await waitFrames(cdp, 3);  // the button is held before the drag begins
  await drag(cdp, { x: W / 2, y: H * 0.45 }, { x: W / 2, y: H * 0.3 }, { held: [held], id: 6 });
  await touch(cdp, "touchEnd", []);
  // The player's own cast: a bolt may reach the arena's edge and be gone, and the spell
  // recharged, before a slow page is asked, and an enemy's bolt proves nothing.
  const s = await waitState(cdp, (d) => d.player.firedSpells > fired, "the player's bolt");
  assert.ok(s.player.firedSpells > fired);
});

test("two fingers pinching together zoom the camera out, apart zoom it in", async () => {
  const sizeOf = async () => (await state(cdp)).camera.orthographicSize;
  const pinch = async (from, to) => {
    const at = (t) => [{ id: 1, x: W / 2 - (from + (to - from) * t), y: H / 2 },
                       { id: 2, x: W / 2 + (from + (to - from) * t), y: H / 2 }];
    await touch(cdp, "touchStart", at(0));
    for (let i = 1; i <= 10; ++i) {
      await new Promise((ok) => setTimeout(ok, 25));
      await touch(cdp, "touchMove", at(i / 10));
    }
    await new Promise((ok) => setTimeout(ok, 60));
    await touch(cdp, "touchEnd", []);
    await new Promise((ok) => setTimeout(ok, 60));
  };
  const start = await sizeOf();
  await pinch(120, 60);
  const out = await sizeOf();
  assert.ok(out > start, `pinching in: size ${start} -> ${out}`);
  await pinch(40, 140);
  const back = await sizeOf();
  assert.ok(back < out, `pinching out: size ${out} -> ${back}`);
  assert.deepEqual(problems, []);
});

test("a page that loses focus holds the game and its sound until it comes back", async () => {
  await evaluate(cdp, "window.dispatchEvent(new FocusEvent('blur'))");
  await waitFrames(cdp, 5);
  const away = await state(cdp);
  await waitFrames(cdp, 20);
  const later = await state(cdp);
  assert.equal(later.time, away.time, "game time stood still while away");
  assert.equal(later.unscaledTime, away.unscaledTime, "real time too");
  await evaluate(cdp, "window.dispatchEvent(new FocusEvent('focus'))");
  await waitFrames(cdp, 20);
  assert.ok((await state(cdp)).time > later.time, "the game goes on when the page is back");
});
