#!/usr/bin/env bash
# The tutorial's red marker on its cell, in a window: the recorded first-start touches (the
# four moves) replayed up to the walk to the marker, then a frame in the first, visible second
# of its blinking. The marker must be drawn red where its cell lies on screen.
# The script comes from the flow test TutorialFlowTest; after a change to the game that moves
# the tutorial on, record it anew with
#   PEBBLEMOOR_RECORD=1 build/tests/pebblemoor_tests --gtest_filter='TutorialFlow*'
set -u
bin="$1"; src="$2"
script="$src/tests/e2e/data/tutorial_to_marker.json"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; tail -20 "$tmp/out" 2>/dev/null; exit 1; }
source "$src/tests/e2e/lib/check_shot.sh"

[ -s "$script" ] || fail "the recorded script $script is missing"
# A third of a second after the last touch: the marker is in its visible half.
last=$(python3 -c 'import json,sys; print(max(e["frame"] for e in json.load(open(sys.argv[1]))))' "$script") \
  || fail "the recorded script is not readable JSON"
shot=$((last + 20))
xvfb-run -a -s "-screen 0 1400x1000x24" "$bin" --seed 20261223 --clock 2026-12-23T10:00:00 \
  --window 1280x720 --frames $((shot + 1)) --script "$script" --data-dir "$tmp/data" \
  --dump-state "$tmp/state.json" --screenshot "$shot:$tmp/shot.png" >"$tmp/out" 2>&1 \
  || fail "windowed replay exited $?"
check_shot "$tmp/shot.png" 1280x720
python3 - "$tmp/state.json" "$tmp/shot.png" "$src/tests/e2e/lib" <<'PY' || fail "the marker is not shown on its cell"
import json, sys
sys.path.insert(0, sys.argv[3])
from pngstats import read_png
d = json.load(open(sys.argv[1]))
assert d["tutorial"]["state"] == "MOVE_TO_MARKER", d["tutorial"]
marker = d["level"]["marker"]
assert marker and marker["cell"] == [6, 2], marker
assert marker["alpha"] == 1, marker
mx, my = marker["screen"]
width, height, channels, rows = read_png(sys.argv[2])
red = []
for y in range(height):
    line = rows[y]
    for x in range(width):
        r, g, b = line[x * channels:x * channels + 3]
        if r > 200 and g < 110 and b < 110:
            red.append((x, y))
assert len(red) > 30, f"only {len(red)} red pixels in the frame"
cx = sum(p[0] for p in red) / len(red)
cy = sum(p[1] for p in red) / len(red)
# A cell is about 30 pixels across at this size: the frame's red lies round the cell's centre.
assert abs(cx - mx) < 6 and abs(cy - my) < 6, (cx, cy, mx, my)
assert all(abs(x - mx) < 25 and abs(y - my) < 25 for x, y in red), "red away from the marker"
print(f"marker: {len(red)} red pixels centred at {cx:.0f}, {cy:.0f}; its cell at {mx:.0f}, {my:.0f}")
PY
echo ok
