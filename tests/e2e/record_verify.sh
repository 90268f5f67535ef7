#!/usr/bin/env bash
# A recorded run replays to the same final state; a replay that drifts names the first field.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; cat "$tmp/out" 2>/dev/null; exit 1; }

# Walk, hold the fire spell and drag a bolt, then walk with the keyboard.
cat >"$tmp/input.json" <<'JSON'
[{"frame": 10, "touch": "down", "finger": 0, "x": 640, "y": 400},
 {"frame": 14, "touch": "move", "finger": 0, "x": 720, "y": 400},
 {"frame": 30, "touch": "up", "finger": 0, "x": 720, "y": 400},
 {"frame": 40, "key": "down", "name": "Left"},
 {"frame": 75, "key": "up", "name": "Left"},
 {"frame": 80, "press": "spellButton1"},
 {"frame": 82, "touch": "down", "finger": 1, "x": 600, "y": 300},
 {"frame": 90, "touch": "move", "finger": 1, "x": 900, "y": 300},
 {"frame": 95, "touch": "up", "finger": 1, "x": 900, "y": 300},
 {"frame": 96, "release": "spellButton1"}]
JSON
"$bin" --headless --data-dir "$tmp/d1" --level 1:0 --frames 160 --script "$tmp/input.json" \
  --record "$tmp/rec.json" --dump-state "$tmp/first.json" >"$tmp/out" 2>&1 || fail "record run exited $?"
python3 - "$tmp/rec.json" "$tmp/first.json" <<'PY' || fail "the recording is not what was played"
import json, sys
rec = json.load(open(sys.argv[1]))
state = json.load(open(sys.argv[2]))
head, events, final = rec[0]["header"], rec[1:-1], rec[-1]["final"]
for key in ("seed", "clock", "configHash", "version", "window", "level"):
    assert head.get(key) is not None, key
assert head["level"] == [1, 0] and head["window"] == [1280, 720], head
kinds = [next(k for k in ("touch", "key", "press", "release") if k in e) for e in events]
assert kinds == ["touch"] * 3 + ["key"] * 2 + ["press"] + ["touch"] * 3 + ["release"], kinds
assert events[1] == {"frame": 14, "touch": "move", "finger": 0, "x": 720, "y": 400}, events[1]
assert final["frames"] == 160 and final["state"] == state, "the final part is the dumped state"
assert len(final["hash"]) == 16
PY

# The header brings seed, clock, level and frames: no other flag is needed.
"$bin" --script "$tmp/rec.json" --verify --data-dir "$tmp/d2" --dump-state "$tmp/again.json" \
  >"$tmp/out" 2>&1 || fail "verify of an unchanged recording exited $?"
cmp -s "$tmp/first.json" "$tmp/again.json" || fail "the replay's dump differs from the recorded run's"

# Without the keyboard walk the player ends elsewhere: the message names where (the camera
# follows the player and sorts first, so either may be the first field named).
grep -v '"key"' "$tmp/rec.json" >"$tmp/drift.json"
"$bin" --script "$tmp/drift.json" --verify --data-dir "$tmp/d3" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "a drifted replay must exit 1"
grep -qE "differs at /(camera|player)/" "$tmp/out" || fail "the message must name the first differing field"

# A plain script has no recorded state to verify against; --verify needs a script.
"$bin" --script "$tmp/input.json" --verify --frames 5 --data-dir "$tmp/d4" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "verify of a script with no final state must exit 1"
grep -q "no final state" "$tmp/out" || fail "the message must say the final state is missing"
"$bin" --verify --headless --data-dir "$tmp/d4" >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "--verify without --script is a usage error"

# A windowed run records too, and its recording replays headless to the same state.
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --window 1280x720 --data-dir "$tmp/d5" --level 1:0 \
  --frames 120 --script "$tmp/input.json" --record "$tmp/win.json" >"$tmp/out" 2>&1 ||
  fail "windowed record run exited $?"
"$bin" --script "$tmp/win.json" --verify --data-dir "$tmp/d6" >"$tmp/out" 2>&1 ||
  fail "the windowed recording does not replay headless to its state"
echo ok
