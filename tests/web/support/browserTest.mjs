// node:test's `test`, with a time limit on every browser test that names none: a browser that
// hangs (a crashed GPU process once hung a whole run) fails its test, saying how long it
// waited, and the file goes on. WEB_TEST_TIMEOUT (seconds) changes the default.
import { test as nodeTest } from "node:test";

export const TEST_TIMEOUT = Number(process.env.WEB_TEST_TIMEOUT || 300) * 1000;

export function test(name, options, fn) {
  if (typeof options === "function") [options, fn] = [{}, options];
  return nodeTest(name, { timeout: TEST_TIMEOUT, ...options }, fn);
}
