// A browser that stops answering (a crashed GPU process once hung a whole run) fails the
// test that drives it, saying so, and is killed: the suite goes on instead of hanging.
import { test } from "./support/browserTest.mjs";
import assert from "node:assert/strict";
import { evaluate, launchPhone } from "./support/harness.mjs";

const alive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

test("a browser that stops answering fails in time, saying so, and is killed", async () => {
  const phone = await launchPhone(null, {}, { closeTimeout: 2000 });
  assert.ok(phone.pid, "the browser's process is known");
  const page = await phone.context.newPage();
  const cdp = await phone.context.newCDPSession(page);
  assert.equal(await evaluate(cdp, "6 * 7"), 42);
  // Frozen, as a browser stuck on its GPU process is: it takes the question and never answers.
  process.kill(-phone.pid, "SIGSTOP");
  try {
    await assert.rejects(evaluate(cdp, "6 * 7", { timeout: 1000 }),
                         /the page did not answer within 1000 ms \(crashed or hung\)/);
    const started = Date.now();
    await assert.rejects(phone.close(), /the browser did not close within 2000 ms \(hung\)/);
    assert.ok(Date.now() - started < 5000, "closing gave up in time");
    for (let i = 0; i < 50 && alive(phone.pid); ++i) await new Promise((ok) => setTimeout(ok, 100));
    assert.equal(alive(phone.pid), false, "the hung browser was killed");
  } finally {
    try {
      process.kill(-phone.pid, "SIGKILL");
    } catch {
      // killed by the close, as it should be
    }
  }
});
