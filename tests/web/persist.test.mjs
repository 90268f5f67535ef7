// Progress survives the browser: a level won with touches writes its stars to the browser's
// storage, and after the browser is closed and opened again on the same profile the level
// selector shows them.
import { before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { evaluate, launchPhone, openGame, serveSite, siteMissing, tapStart, tempProfile, waitReady,
         waitState } from "./support/harness.mjs";
import { PLAYING_TEST_TIMEOUT, playToTheEnd } from "./support/bot.mjs";

let server, url, profile;
before(async () => {
  assert.equal(siteMissing(), false);
  ({ server, url } = await serveSite());
  profile = tempProfile();
});
after(() => {
  server?.close();
  profile?.remove();
});

test("a won level's stars are on the selector after a browser restart",
     { timeout: PLAYING_TEST_TIMEOUT }, async () => {
  let phone = await launchPhone(profile.dir);
  let won;
  try {
    const { page, cdp } = await openGame(phone.context, url + "?seed=7&level=1");
    assert.equal(await waitReady(cdp), null);
    await tapStart(page, cdp);
    await waitState(cdp, (s) => s.level?.index === 1 && s.ui.visible.spellButton1,
                    "the play controls after the intro");
    const result = await playToTheEnd(cdp);
    assert.ok(result.won, `the bot did not win: ${result.why}`);
    // The results come a few seconds after the last kill; they store the stars.
    const s = await waitState(cdp, (d) => d.results && d.progress.levels.some((l) => l.id === 1),
                              "the stored result", 20000);
    // The stars depend on how fast the bot wins, which a busy machine slows; any result will do.
    won = s.progress.levels.find((l) => l.id === 1);
    // The save reaches the browser's storage a moment after the game writes it.
    await evaluate(cdp, "window.pebblemoor.saved()");
  } finally {
    await phone.close();
  }
  if (!won) return;

  phone = await launchPhone(profile.dir);
  try {
    const { page, cdp } = await openGame(phone.context, url);
    assert.equal(await waitReady(cdp), null);
    await tapStart(page, cdp);
    const s = await waitState(cdp, (d) => d.selector?.levelButtons?.length > 0, "the selector");
    assert.deepEqual(s.progress.levels.find((l) => l.id === 1), won);
    // The tutorial has no button on the selector: level 1 is the first one.
    const button = s.selector.levelButtons[0];
    assert.equal(button.stars, won.stars);
    if (won.stars > 0) assert.equal(button.showStars, true);
  } finally {
    await phone.close();
  }
});
