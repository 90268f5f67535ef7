// Ends a browser or driver started in a process group of its own (detached): asks politely,
// and kills the whole group when it has not gone within `graceMs` (a hung browser ignores a
// polite word).
const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

export async function stopGroup(child, graceMs = 3000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((ok) => child.once("exit", ok));
  const signal = (name) => {
    try {
      process.kill(-child.pid, name);
    } catch {
      // gone already
    }
  };
  signal("SIGTERM");
  if (await Promise.race([gone.then(() => true), pause(graceMs).then(() => false)])) return;
  signal("SIGKILL");
  await Promise.race([gone, pause(graceMs)]);
}

// `promise`, or an error saying who did not answer what within `ms`.
export function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`${what} did not answer within ${ms} ms (hung?)`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}
