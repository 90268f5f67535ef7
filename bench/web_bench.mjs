// Figures of the web build, measured in Debian's headless Chromium as an emulated phone on
// loopback: download sizes raw and compressed, the time from navigation to the first frame
// and to a game that answers its first tap, and the frame rate of the busiest level while
// bolts fly. The start is timed twice: at full speed, and with the CPU slowed 4x as a
// mid-range phone runs. Run after scripts/web and scripts/test-web (which installs
// playwright-core):
//     node bench/web_bench.mjs [RUNS]
// PEBBLEMOOR_SITE=DIR measures another build of the site (an older one, say).
import { readdirSync, statSync, existsSync } from "node:fs";
import { join } from "node:path";
import { SITE, evaluate, launchPhone, openGame, serveSite, state, tapStart, touch, drag,
         elementCenter, waitReady, waitState, PHONE } from "../tests/web/support/harness.mjs";

const RUNS = Number(process.argv[2] || 5);
const BUSY_LEVEL = 16;
const FPS_SECONDS = 15;
const SLOW_CPU = 4;
const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

function sizes() {
  const rows = [];
  const walk = (dir, prefix = "") => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path, prefix + name + "/");
      else if (!name.endsWith(".gz")) {
        const gz = existsSync(path + ".gz") ? statSync(path + ".gz").size : statSync(path).size;
        rows.push({ file: prefix + name, raw: statSync(path).size, gzip: gz });
      }
    }
  };
  walk(SITE);
  return rows;
}

const kb = (n) => (n / 1024).toFixed(1).padStart(8) + " KiB";
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function startTimes(url, cpuSlowdown = 1) {
  const phone = await launchPhone();
  try {
    const slow = cpuSlowdown > 1 ? (cdp) => cdp.send("Emulation.setCPUThrottlingRate",
                                                     { rate: cpuSlowdown }) : null;
    const { page, cdp } = await openGame(phone.context, url, { beforeNavigation: slow });
    assert(await waitReady(cdp) === null, "the page did not start");
    // The page notes when it drew; an older page that does not is asked at once.
    const firstFrame = await evaluate(cdp, "window.pebblemoor.firstFrameAt ?? performance.now()");
    const framesBefore = (await state(cdp)).frame;
    await page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2);
    await waitState(cdp, (s) => s.frame > framesBefore, "a frame after the tap", 10000);
    const interactive = await evaluate(cdp, "performance.now()");
    return { firstFrame, interactive };
  } finally {
    await phone.close();
  }
}

function assert(ok, what) {
  if (!ok) throw new Error(what);
}

async function busyFrameRate(url) {
  const phone = await launchPhone();
  try {
    const { page, cdp } = await openGame(phone.context, url + `?seed=16&level=${BUSY_LEVEL}`);
    assert(await waitReady(cdp) === null, "the page did not start");
    await tapStart(page, cdp);
    await waitState(cdp, (s) => s.ui.visible.spellButton1, "the play controls", 20000);
    const button = await elementCenter(cdp, "spellButton1");
    const field = { x: PHONE.viewport.width / 2, y: PHONE.viewport.height * 0.6 };
    const s0 = await state(cdp);
    const t0 = Date.now();
    let maxBolts = 0, maxNpcs = 0, casts = 0, angle = 0;
    // The rate of each whole second, so a hitch or a warm-up second weighs as one of many.
    const perSecond = [];
    let mark = { t: t0, frame: s0.frame };
    while (Date.now() - t0 < FPS_SECONDS * 1000) {
      const s = await state(cdp);
      const now = Date.now();
      if (now - mark.t >= 1000) {
        perSecond.push((s.frame - mark.frame) * 1000 / (now - mark.t));
        mark = { t: now, frame: s.frame };
      }
      maxBolts = Math.max(maxBolts, s.spells.bolts);
      maxNpcs = Math.max(maxNpcs, s.npcs.filter((n) => n.active).length);
      if (s.player && s.player.hp > 0 && s.player.spellCooldowns[0] === 1) {
        // A fan of bolts around the player, one each time the spell is charged.
        angle += 0.7;
        const held = { id: 21, ...button };
        await touch(cdp, "touchStart", [held]);
        await pause(40);
        await drag(cdp, field, { x: field.x + Math.cos(angle) * 120,
                                 y: field.y + Math.sin(angle) * 120 },
                   { held: [held], id: 22, steps: 3 });
        await touch(cdp, "touchEnd", []);
        ++casts;
      }
      await pause(50);
    }
    const s1 = await state(cdp);
    const seconds = (Date.now() - t0) / 1000;
    const scale = await evaluate(cdp, "window.pebblemoor.renderScale ? " +
                                      "window.pebblemoor.renderScale() : null");
    return { fps: (s1.frame - s0.frame) / seconds, medianFps: median(perSecond), maxBolts,
             maxNpcs, casts, playerAlive: !!(s1.player && s1.player.hp > 0), scale };
  } finally {
    await phone.close();
  }
}

const { server, url } = await serveSite();
try {
  const rows = sizes();
  let raw = 0, gzip = 0;
  console.log("file                           raw            gzip");
  for (const r of rows) {
    console.log(r.file.padEnd(24) + kb(r.raw) + kb(r.gzip));
    // The maskable and the large icon are fetched only when installed; the worker caches them.
    raw += r.raw;
    gzip += r.gzip;
  }
  console.log("everything".padEnd(24) + kb(raw) + kb(gzip));

  for (const slowdown of [1, SLOW_CPU]) {
    const times = [];
    for (let i = 0; i < RUNS; ++i) times.push(await startTimes(url, slowdown));
    const cpu = slowdown > 1 ? `, CPU ${slowdown}x slower` : "";
    const list = (key) => times.map((t) => t[key].toFixed(0)).join(", ");
    console.log(`first frame after navigation${cpu}: median ` +
                `${median(times.map((t) => t.firstFrame)).toFixed(0)} ms (${list("firstFrame")})`);
    console.log(`interactive (first tap answered)${cpu}: median ` +
                `${median(times.map((t) => t.interactive)).toFixed(0)} ms (${list("interactive")})`);
  }

  const busy = await busyFrameRate(url);
  console.log(`level ${BUSY_LEVEL} at device scale ${PHONE.deviceScaleFactor} for ${FPS_SECONDS} s ` +
              `with ${busy.casts} casts: median ${busy.medianFps.toFixed(1)} fps a second ` +
              `(${busy.fps.toFixed(1)} over the run), ` +
              (busy.scale ? `render scale ${busy.scale.world.toFixed(2)} of ` +
                            `${busy.scale.pixelRatio.toFixed(2)} at the end, ` : "") +
              `up to ${busy.maxBolts} bolts and ${busy.maxNpcs} enemies at once` +
              (busy.playerAlive ? "" : " (the player died during the run)"));
} finally {
  server.close();
}
