// A small player for browser tests: reads the state dump, steps toward the nearest enemy
// with short drags, and with the first spell button held drags a bolt at it from two to six
// cells away, until the level's waves are dead or the player is.
import { drag, elementCenter, evaluate, state, touch, PHONE } from "./harness.mjs";

const RANGE = 6, MIN_RANGE = 2;
const STEP_DRAG = 60, CAST_DRAG = 120;  // CSS pixels
const FIELD = { x: PHONE.viewport.width / 2, y: PHONE.viewport.height * 0.62 };
const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Grid directions as page vectors: up the screen is the way the camera looks.
function screenOf(s, g) {
  const cam = s.camera.position;
  let fx = s.player.cell[0] - cam[0], fz = s.player.cell[1] - cam[2];
  const len = Math.hypot(fx, fz) || 1;
  fx /= len;
  fz /= len;
  const right = [fz, -fx];
  return { x: g[0] * right[0] + g[1] * right[1], y: -(g[0] * fx + g[1] * fz) };
}

function unit(v) {
  const l = Math.hypot(v.x, v.y) || 1;
  return { x: v.x / l, y: v.y / l };
}

// A safety net, not a speed check: software GL on a busy or two-core machine can run the
// level at a fraction of real time.
export const PLAY_TIMEOUT = 900000;
// What a test that plays a level to its end allows itself: the play and the rest of it.
export const PLAYING_TEST_TIMEOUT = PLAY_TIMEOUT + 180000;

export async function playToTheEnd(cdp, { timeout = PLAY_TIMEOUT } = {}) {
  const end = Date.now() + timeout;
  const button = await elementCenter(cdp, "spellButton1");
  let casts = 0;
  for (;;) {
    const s = await state(cdp);
    // A page that shows an error (its graphics gone for good, say) plays no more.
    const error = await evaluate(cdp, "window.pebblemoor.lastError");
    if (error) return { won: false, why: `the page says: ${error}`, s };
    const lvl = s.level;
    if (!lvl) return { won: false, why: "the level is gone", s };
    if (lvl.numberOfEnemiesKilled >= lvl.numberOfEnemies) return { won: true, casts, s };
    if (!s.player || s.player.hp <= 0) return { won: false, why: "the player died", s };
    if (Date.now() > end) return { won: false, why: "out of time", s };
    const p = s.player.cell;
    const foes = s.npcs.filter((n) => !n.isFriend && n.active && n.hp > 0)
      .map((n) => ({ n, d: Math.hypot(n.cell[0] - p[0], n.cell[1] - p[1]) }))
      .sort((a, b) => a.d - b.d);
    if (!foes.length || s.player.isMoving) {
      await pause(100);
      continue;
    }
    const { n, d } = foes[0];
    const g = [n.cell[0] - p[0], n.cell[1] - p[1]];
    if (d >= MIN_RANGE && d <= RANGE) {
      if (s.player.spellCooldowns[0] < 1) {
        await pause(100);
        continue;
      }
      const v = unit(screenOf(s, g));
      const held = { id: 11, ...button };
      await touch(cdp, "touchStart", [held]);
      await pause(50);
      await drag(cdp, FIELD, { x: FIELD.x + v.x * CAST_DRAG, y: FIELD.y + v.y * CAST_DRAG },
                 { held: [held], id: 12, steps: 4 });
      await touch(cdp, "touchEnd", []);
      ++casts;
      await pause(150);
      continue;
    }
    // One cell along the longer axis: toward when far, away when too near.
    const sign = d > RANGE ? 1 : -1;
    const step = Math.abs(g[0]) >= Math.abs(g[1]) ? [Math.sign(g[0]) * sign, 0]
                                                   : [0, Math.sign(g[1]) * sign];
    const v = unit(screenOf(s, step));
    await drag(cdp, FIELD, { x: FIELD.x + v.x * STEP_DRAG, y: FIELD.y + v.y * STEP_DRAG },
               { steps: 3, id: 13 });
    await pause(120);
  }
}
