// The page a new player opens: it loads cleanly, waits for the tap that unlocks sound, shows
// the tutorial on the moor, and says plainly what is wrong when it cannot run.
import { describe, before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { evaluate, launchPhone, openGame, pixelShare, serveSite, siteMissing, tapStart,
         waitFrames, waitReady, waitState } from "./support/harness.mjs";

let server, url;
before(async () => {
  assert.equal(siteMissing(), false);
  ({ server, url } = await serveSite());
});
after(() => server?.close());

test("a first visit loads cleanly, unlocks audio on the tap and shows the tutorial", async () => {
  const phone = await launchPhone();
  try {
    const { page, cdp, problems, warnings } = await openGame(phone.context, url);
    assert.equal(await waitReady(cdp), null);
    // Browsers keep sound suspended until a gesture; the game must not pretend otherwise.
    assert.equal(await evaluate(cdp, "window.pebblemoor.audioState()"), "suspended");
    assert.equal(await evaluate(cdp, "document.getElementById('start').hidden"), false);
    // One title on the first screen: the start veil hides the game's own title card.
    assert.equal(await evaluate(cdp,
      "getComputedStyle(document.getElementById('start')).backgroundColor"), "rgb(29, 42, 28)");
    await tapStart(page, cdp);
    await waitFrames(cdp, 30);
    assert.equal(await evaluate(cdp, "window.pebblemoor.audioState()"), "running");

    // The tutorial takes over once the intro's zoom has played.
    const s = await waitState(cdp, (d) => d.tutorial.state !== "IDLE", "the tutorial's first step");
    assert.equal(s.level?.index, 0, "a first run starts in the tutorial level");
    assert.ok(s.player, "the player stands on the grid");
    // The lit grass of the floor and the darker moor around it are both on screen.
    const floor = await pixelShare(page, "g > 170 && g > r + 40 && g > b + 50");
    const moor = await pixelShare(page, "g > 80 && g < 130 && r < 100 && b < 100");
    assert.ok(floor > 0.015, `floor covers ${(floor * 100).toFixed(1)} % of the screen`);
    assert.ok(moor > 0.1, `moor covers ${(moor * 100).toFixed(1)} % of the screen`);
    assert.equal(await evaluate(cdp, "window.pebblemoor.lastError"), null);
    assert.deepEqual(problems, []);
    // The game's ordinary log lines (the first frame's time, say) are information. (The
    // browser's own word on the audio waiting for a gesture is not the game's.)
    assert.deepEqual(warnings.filter((w) => w.startsWith("pebblemoor:")), [],
                     "a visit that goes well warns of nothing");
  } finally {
    await phone.close();
  }
});

// Each way the page cannot run, and the words the player must see instead of a blank canvas.
const FAILURES = [
  { name: "a missing asset pack", expect: /asset pack is missing/,
    setup: (ctx) => ctx.route(/game\.data/, (r) => r.fulfill({ status: 404, body: "gone" })) },
  { name: "a damaged asset pack", expect: /asset pack is damaged/,
    setup: (ctx) => ctx.route(/game\.data/, async (r) => {
      const real = await r.fetch();
      const body = await real.body();
      await r.fulfill({ response: real, body: body.subarray(0, body.length - 1000) });
    }) },
  { name: "a browser without WebGL 2", expect: /WebGL 2 is not available/,
    setup: (ctx) => ctx.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : real.call(this, kind, ...rest);
      };
    }) },
  { name: "a bad seed in the query string", query: "?seed=abc", expect: /bad value for seed[\s\S]*Usage: the address/ },
  { name: "a level past the last one", query: "?level=999", expect: /level 999/ },
  { name: "a bad clock", query: "?clock=yesterday", expect: /clock[\s\S]*Usage: the address/ },
];

describe("the page explains why it cannot run", () => {
  for (const f of FAILURES) {
    test(f.name, async () => {
      // No worker: its own download of the pack would bypass what the case breaks.
      const phone = await launchPhone(null, { serviceWorkers: "block" });
      try {
        if (f.setup) await f.setup(phone.context);
        const { cdp } = await openGame(phone.context, url + (f.query || ""));
        const why = await waitReady(cdp);
        assert.match(why ?? "", f.expect);
        assert.match(await evaluate(cdp, "window.pebblemoor.lastError"), f.expect);
        assert.equal(await evaluate(cdp, "document.getElementById('error').hidden"), false);
        assert.match(await evaluate(cdp, "document.getElementById('errorText').textContent"),
                     f.expect);
      } finally {
        await phone.close();
      }
    });
  }
});

test("storage that cannot keep progress is said on the page, and the game still plays",
     async () => {
  const phone = await launchPhone();
  try {
    await phone.context.addInitScript(() => {
      IDBFactory.prototype.open = function () { throw new DOMException("blocked", "SecurityError"); };
    });
    const { page, cdp } = await openGame(phone.context, url);
    assert.equal(await waitReady(cdp), null);
    assert.equal(await evaluate(cdp, "document.getElementById('notice').hidden"), false);
    assert.match(await evaluate(cdp, "document.getElementById('notice').textContent"),
                 /Progress cannot be kept/);
    await tapStart(page, cdp);
    await waitFrames(cdp, 10);
  } finally {
    await phone.close();
  }
});
