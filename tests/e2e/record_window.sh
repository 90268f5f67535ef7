#!/usr/bin/env bash
# A recording holds the window's size and focus changes and the wheel, and replays to the
# same state; a run killed mid-way leaves a recording that still replays, and --verify says
# there is nothing to compare it with.
set -u
bin="$1"
tmp=$(mktemp -d)
runner=""
trap '[ -n "$runner" ] && kill -KILL "$runner" 2>/dev/null; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; cat "$tmp/out" 2>/dev/null; exit 1; }

# A drag on a landscape screen, the phone turned upright, a drag there, a wheel turn, the
# app away for 30 frames and back.
cat >"$tmp/input.json" <<'JSON'
[{"frame": 10, "touch": "down", "finger": 0, "x": 640, "y": 400},
 {"frame": 14, "touch": "move", "finger": 0, "x": 720, "y": 400},
 {"frame": 30, "touch": "up", "finger": 0, "x": 720, "y": 400},
 {"frame": 40, "resize": [390, 844]},
 {"frame": 50, "touch": "down", "finger": 0, "x": 200, "y": 500},
 {"frame": 54, "touch": "move", "finger": 0, "x": 200, "y": 380},
 {"frame": 62, "touch": "up", "finger": 0, "x": 200, "y": 380},
 {"frame": 64, "wheel": [0, -2]},
 {"frame": 70, "focus": "lost"},
 {"frame": 100, "focus": "gained"}]
JSON
"$bin" --headless --data-dir "$tmp/d1" --level 1:0 --frames 160 --script "$tmp/input.json" \
  --record "$tmp/rec.json" --dump-state "$tmp/first.json" >"$tmp/out" 2>&1 || fail "record run exited $?"
python3 - "$tmp/rec.json" "$tmp/first.json" <<'PY' || fail "the recording is not what was played"
import json, sys
rec = json.load(open(sys.argv[1]))
state = json.load(open(sys.argv[2]))
events = rec[1:-1]
def find(kind):
    return [e for e in events if kind in e]
assert find("resize") == [{"frame": 40, "resize": [390, 844]}], find("resize")
assert find("focus") == [{"frame": 70, "focus": "lost"}, {"frame": 100, "focus": "gained"}], find("focus")
assert find("wheel") == [{"frame": 64, "wheel": [0.0, -2.0]}], find("wheel")
# Away for 30 of 160 frames: the clocks stood still.
assert abs(state["unscaledTime"] - 130 / 60) < 1e-3, state["unscaledTime"]
PY

"$bin" --script "$tmp/rec.json" --verify --data-dir "$tmp/d2" --dump-state "$tmp/again.json" \
  >"$tmp/out" 2>&1 || fail "verify of the recording exited $?"
cmp -s "$tmp/first.json" "$tmp/again.json" || fail "the replay's dump differs from the recorded run's"

# Each change matters to the state: a replay without it drifts.
for kind in resize focus; do
  grep -v "\"$kind\"" "$tmp/rec.json" >"$tmp/no-$kind.json"
  "$bin" --script "$tmp/no-$kind.json" --verify --data-dir "$tmp/d3" >"$tmp/out" 2>&1
  [ $? -eq 1 ] || fail "a replay without its $kind changes must drift"
  grep -q "differs at /" "$tmp/out" || fail "the drift without $kind must name a field"
done

# The same script in a window: the scripted resize resizes the real window, the recording
# holds what the game saw, and it replays headless to the same state.
xvfb-run -a -s "-screen 0 1600x1000x24" "$bin" --window 1280x720 --data-dir "$tmp/w1" --level 1:0 \
  --frames 160 --script "$tmp/input.json" --record "$tmp/win.json" \
  --screenshot "80:$tmp/upright.png" >"$tmp/out" 2>&1 || fail "windowed record run exited $?"
grep -q '"resize":\[390,844\]' "$tmp/win.json" || fail "the windowed recording lacks the resize"
python3 - "$tmp/upright.png" <<'PY' || fail "the window did not take the scripted size"
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
assert struct.unpack(">II", head[16:24]) == (390, 844), struct.unpack(">II", head[16:24])
PY
"$bin" --script "$tmp/win.json" --verify --data-dir "$tmp/w2" >"$tmp/out" 2>&1 ||
  fail "the windowed recording does not replay headless to its state"

# A run killed while it plays: wait until its recording holds the last scripted input, then
# kill it without warning. No --frames: it would run on forever.
"$bin" --headless --data-dir "$tmp/d4" --level 1:0 --script "$tmp/input.json" \
  --record "$tmp/killed.json" >"$tmp/out" 2>&1 &
runner=$!
for _ in $(seq 600); do
  grep -q '"focus":"gained"' "$tmp/killed.json" 2>/dev/null && break
  kill -0 "$runner" 2>/dev/null || fail "the run to be killed ended by itself"
  sleep 0.1
done
grep -q '"focus":"gained"' "$tmp/killed.json" || fail "the recording never got its last input"
kill -KILL "$runner"
wait "$runner" 2>/dev/null
runner=""
grep -q '"final"' "$tmp/killed.json" && fail "a killed run cannot have written its end"

"$bin" --headless --script "$tmp/killed.json" --data-dir "$tmp/d5" --dump-state "$tmp/killed-state.json" \
  >"$tmp/out" 2>&1 || fail "a cut recording must replay, exited $?"
grep -q "did not end cleanly" "$tmp/out" || fail "the replay must say the recording is cut"
python3 - "$tmp/killed-state.json" <<'PY' || fail "the cut recording did not replay to its last input"
import json, sys
state = json.load(open(sys.argv[1]))
assert state["frame"] == 101, state["frame"]
PY
"$bin" --script "$tmp/killed.json" --verify --data-dir "$tmp/d6" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "verify of a cut recording must exit 1"
grep -q "no final state to compare with" "$tmp/out" || fail "verify must say there is nothing to compare"
echo ok
