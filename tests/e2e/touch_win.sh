#!/usr/bin/env bash
# Level 1 won by touches alone: the recorded script (drags to jump, a held spell button and
# drags to cast) replayed by the real binary, headless and in a window. With a script every
# frame is one fixed step in both, so both runs repeat frame for frame and must end won.
# The script comes from the flow test TouchWinFlowTest; after a change to the game that moves
# the enemies, record it anew with
#   PEBBLEMOOR_RECORD=1 build/tests/pebblemoor_tests --gtest_filter='*TouchWin*Replay*'
set -u
bin="$1"; src="$2"
script="$src/tests/e2e/data/level1_touch_win.json"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; tail -20 "$tmp/out" 2>/dev/null; exit 1; }
source "$src/tests/e2e/lib/check_shot.sh"

[ -s "$script" ] || fail "the recorded script $script is missing"
# Two seconds after the last touch: the last bolt lands. The seed and clock are the ones the
# flow test recorded with.
frames=$(python3 -c 'import json,sys; print(max(e["frame"] for e in json.load(open(sys.argv[1]))) + 121)' "$script") \
  || fail "the recorded script is not readable JSON"
flags=(--level 1 --seed 20261223 --clock 2026-12-23T10:00:00 --window 1280x720 --frames "$frames"
       --script "$script")

"$bin" --headless "${flags[@]}" --data-dir "$tmp/headless" --dump-state "$tmp/headless.json" \
  >"$tmp/out" 2>&1 || fail "headless replay exited $?"
python3 - "$tmp/headless.json" <<'PY' || fail "the headless replay did not win level 1 (re-record the script?)"
import json, sys
d = json.load(open(sys.argv[1]))
level, player = d["level"], d["player"]
assert level and level["index"] == 1, level
assert level["numberOfEnemies"] > 0, level
assert level["numberOfEnemiesKilled"] == level["numberOfEnemies"], level
assert level["finishTime"] > 0, level
assert player and player["hp"] > 0, player
assert d["input"]["touches"] == [], d["input"]   # every finger lifted
print(f"headless: won at {level['finishTime']:.2f} s of game time, {player['hp']:.0f} hp left")
PY

command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: windowed replay skipped"; exit 0; }
# Frame 400 is past the intro, with the first enemies about.
xvfb-run -a -s "-screen 0 1400x1000x24" "$bin" "${flags[@]}" --data-dir "$tmp/window" \
  --dump-state "$tmp/window.json" --screenshot "400:$tmp/shot.png" >"$tmp/out" 2>&1 \
  || fail "windowed replay exited $?"
check_shot "$tmp/shot.png" 1280x720
python3 - "$tmp/window.json" <<'PY' || fail "the windowed replay did not win level 1"
import json, sys
d = json.load(open(sys.argv[1]))
level, player = d["level"], d["player"]
assert level and level["index"] == 1, level
assert level["numberOfEnemies"] > 0, level
assert level["numberOfEnemiesKilled"] == level["numberOfEnemies"], level
assert player and player["hp"] > 0, player
print(f"window: won at {level['finishTime']:.2f} s of game time")
PY
echo ok
