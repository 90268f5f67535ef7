#!/usr/bin/env bash
# A script's touches reach the game: the dump shows the held finger where the script put it.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; cat "$tmp/state.json" 2>/dev/null; exit 1; }

cat >"$tmp/script.json" <<'JSON'
[{"frame": 2, "touch": "down", "finger": 0, "x": 100, "y": 700},
 {"frame": 3, "touch": "down", "finger": 1, "x": 50, "y": 50},
 {"frame": 5, "touch": "move", "finger": 0, "x": 300, "y": 620},
 {"frame": 6, "touch": "up", "finger": 1, "x": 50, "y": 50}]
JSON
"$bin" --headless --frames 10 --data-dir "$tmp/data" --script "$tmp/script.json" \
  --dump-state "$tmp/state.json" || fail "run exited $?"
python3 - "$tmp/state.json" <<'PY' || fail "dump does not show the touch"
import json, sys
d = json.load(open(sys.argv[1]))
t = d["input"]["touches"]
assert len(t) == 1, t
assert t[0]["finger"] == 0 and t[0]["phase"] == "stationary", t
assert t[0]["position"] == [300, 100], t   # 720 - 620: bottom-left origin
PY

echo '[{"frame": 1, "click": "noSuchButton"}]' >"$tmp/bad.json"
"$bin" --headless --frames 3 --data-dir "$tmp/data" --script "$tmp/bad.json" >"$tmp/out" 2>&1
[ $? -ne 0 ] || fail "an unknown element name must fail the run"
grep -q noSuchButton "$tmp/out" || fail "the error must name the element"

echo '[{"frame": "x"}]' >"$tmp/broken.json"
"$bin" --headless --frames 3 --data-dir "$tmp/data" --script "$tmp/broken.json" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "a malformed script must exit 1"
grep -q "event 0" "$tmp/out" || fail "the error must name the event"
echo ok
