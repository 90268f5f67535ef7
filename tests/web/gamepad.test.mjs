// A game controller in the browser (the Gamepad API, stubbed in the page) plays as it does
// natively: the left stick moves, A held with the right stick aimed casts the fire bolt on
// release, Start opens the menu. The player's settings survive a browser restart, and the
// first start takes the system's wish for less motion as its default.
import { before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { elementCenter, evaluate, launchPhone, openGame, serveSite, siteMissing, tapStart,
         tempProfile, touch, waitFrames, waitReady, waitState } from "./support/harness.mjs";

let server, url;
before(async () => {
  assert.equal(siteMissing(), false);
  ({ server, url } = await serveSite());
});
after(() => server?.close());

// One standard-layout pad whose buttons and sticks the test sets through window.testPad.
const STUB_PAD = `(() => {
  const pad = { index: 0, id: "Test pad", connected: true, mapping: "standard", timestamp: 0,
                axes: [0, 0, 0, 0],
                buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
  window.testPad = {
    button(i, down) { pad.buttons[i] = { pressed: down, value: down ? 1 : 0 }; pad.timestamp++; },
    axis(i, v) { pad.axes[i] = v; pad.timestamp++; },
  };
  navigator.getGamepads = () => [pad];
})();`;

test("a pad moves the player, casts a fire bolt and opens the menu", async () => {
  const phone = await launchPhone();
  try {
    await phone.context.addInitScript(STUB_PAD);
    const { page, cdp } = await openGame(phone.context, url + "?seed=7&level=1");
    assert.equal(await waitReady(cdp), null);
    await tapStart(page, cdp);
    const s0 = await waitState(cdp, (s) => s.level?.index === 1 && s.ui.visible.spellButton1,
                               "the play controls after the intro");
    const start = s0.player.cell;
    await evaluate(cdp, "window.testPad.axis(0, 1)");  // left stick right
    await waitFrames(cdp, 4);
    await evaluate(cdp, "window.testPad.axis(0, 0)");
    await waitState(cdp, (s) => s.player.cell[0] > start[0] && !s.player.isMoving,
                    "the player moved right");

    await evaluate(cdp, "window.testPad.button(0, true)");  // A: the fire bolt
    await waitFrames(cdp, 2);
    await evaluate(cdp, "window.testPad.axis(3, -1)");  // right stick up
    await waitFrames(cdp, 2);
    await evaluate(cdp, "window.testPad.button(0, false)");
    await waitState(cdp, (s) => s.player.spellCooldowns[0] < 1, "the fire bolt cast");
    await evaluate(cdp, "window.testPad.axis(3, 0)");

    await evaluate(cdp, "window.testPad.button(9, true)");  // Start
    await waitFrames(cdp, 2);
    await evaluate(cdp, "window.testPad.button(9, false)");
    await waitState(cdp, (s) => s.menu.open, "the menu open");
  } finally {
    await phone.close();
  }
});

async function tap(cdp, name) {
  const c = await elementCenter(cdp, name);
  await touch(cdp, "touchStart", [{ id: 1, ...c }]);
  await waitFrames(cdp, 2);
  await touch(cdp, "touchEnd", []);
  await waitFrames(cdp, 2);
}

test("the settings survive a browser restart; less motion is the first start's default",
     async () => {
  const profile = tempProfile();
  try {
    let phone = await launchPhone(profile.dir, { reducedMotion: "reduce" });
    try {
      const { page, cdp } = await openGame(phone.context, url + "?seed=7&level=1");
      assert.equal(await waitReady(cdp), null);
      await tapStart(page, cdp);
      await waitState(cdp, (s) => s.settings?.reducedMotion === true, "calmer effects");
      await waitState(cdp, (s) => s.ui.visible.menuButton, "the menu button");
      await tap(cdp, "menuButton");
      await tap(cdp, "settingsButton");
      await tap(cdp, "LeftHandedMenuButtonTapped");
      await tap(cdp, "UIScaleMenuButtonTapped");
      await waitState(cdp, (s) => s.settings.leftHanded && s.settings.uiScale === 125,
                      "the changed settings");
      await evaluate(cdp, "window.pebblemoor.saved()");
    } finally {
      await phone.close();
    }
    // The system no longer asks for less motion: the stored choice holds.
    phone = await launchPhone(profile.dir, { reducedMotion: "no-preference" });
    try {
      const { page, cdp } = await openGame(phone.context, url);
      assert.equal(await waitReady(cdp), null);
      await tapStart(page, cdp);
      const s = await waitState(cdp, (d) => d.settings, "the settings");
      assert.deepEqual(s.settings, { leftHanded: true, reducedMotion: true, uiScale: 125 });
    } finally {
      await phone.close();
    }
  } finally {
    profile.remove();
  }
});
