// After one visit the game plays without a network: the service worker has cached the
// build's files, and a reload with the connection cut still reaches a running game.
import { before, after } from "node:test";
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { evaluate, launchPhone, openGame, serveSite, siteMissing, tapStart, waitFor, waitFrames,
         waitReady } from "./support/harness.mjs";

let server, url;
before(async () => {
  assert.equal(siteMissing(), false);
  ({ server, url } = await serveSite());
});
after(() => server?.close());

test("with the network cut after a first visit, a reload still plays", async () => {
  const phone = await launchPhone();
  try {
    const { page, cdp } = await openGame(phone.context, url);
    assert.equal(await waitReady(cdp), null);
    await waitFor(cdp, `navigator.serviceWorker.ready.then(() => caches.keys()).then(async (names) => {
      const mine = names.filter((n) => n === "pebblemoor-" + window.pebblemoor.version);
      return mine.length === 1 && (await (await caches.open(mine[0])).keys()).length >= 9;
    })`, "the worker's cache of the whole build");

    await phone.context.setOffline(true);
    assert.equal(await evaluate(cdp, "fetch('manifest.webmanifest?probe=' + Date.now())" +
                                     ".then(() => 'online', () => 'offline')"), "offline");
    await page.reload();
    assert.equal(await waitReady(cdp), null);
    await tapStart(page, cdp);
    await waitFrames(cdp, 30);
    assert.equal(await evaluate(cdp, "window.pebblemoor.lastError"), null);
  } finally {
    await phone.close();
  }
});
