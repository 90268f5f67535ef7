#!/usr/bin/env bash
# A game controller plays: a push of the left stick moves the player, A held with the right
# stick aimed casts a fire bolt on release, Start opens the menu; all from a headless script.
# A pad event with a name or value the pad does not have is refused with its index.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; cat "$tmp/state.json" 2>/dev/null; exit 1; }

run() {  # frames script dump
  "$bin" --headless --seed 7 --frames "$1" --data-dir "$tmp/data" --level 1 --script "$2" \
    --dump-state "$3"
}

# The intro takes 3 seconds (180 frames); play starts after it.
echo '[]' >"$tmp/still.json"
run 240 "$tmp/still.json" "$tmp/still_state.json" || fail "still run exited $?"

cat >"$tmp/pad.json" <<'JSON'
[{"frame": 200, "axis": "leftx", "value": 1},
 {"frame": 206, "axis": "leftx", "value": 0},
 {"frame": 260, "pad": "down", "button": "a"},
 {"frame": 262, "axis": "righty", "value": -1},
 {"frame": 264, "pad": "up", "button": "a"},
 {"frame": 265, "axis": "righty", "value": 0},
 {"frame": 280, "pad": "down", "button": "start"},
 {"frame": 281, "pad": "up", "button": "start"}]
JSON
run 290 "$tmp/pad.json" "$tmp/state.json" || fail "pad run exited $?"
python3 - "$tmp/still_state.json" "$tmp/state.json" <<'PY' || fail "the pad did not play"
import json, sys
still = json.load(open(sys.argv[1]))
d = json.load(open(sys.argv[2]))
start = still["player"]["cell"]
cell = d["player"]["cell"]
assert cell[0] > start[0], ("the stick pushed right moves the player right", start, cell)
assert d["player"]["spellCooldowns"][0] < 1, ("A with the stick aimed casts the fire bolt", d["player"])
assert d["menu"]["open"] and d["menu"]["panels"] == ["mainPanel"], d["menu"]
PY

for bad in '{"frame": 1, "pad": "down", "button": "z"}' \
           '{"frame": 1, "axis": "leftx", "value": 1.5}' \
           '{"frame": 1, "axis": "lefthandle", "value": 0}'; do
  echo "[{\"frame\": 0, \"pad\": \"down\", \"button\": \"a\"}, $bad]" >"$tmp/bad.json"
  "$bin" --headless --frames 3 --data-dir "$tmp/data" --script "$tmp/bad.json" >"$tmp/out" 2>&1
  [ $? -eq 1 ] || fail "$bad must be refused"
  grep -q "event 1" "$tmp/out" || { cat "$tmp/out"; fail "the refusal must name event 1"; }
done

# Recorded and verified like any other input.
"$bin" --headless --seed 7 --frames 290 --data-dir "$tmp/rec" --level 1 --script "$tmp/pad.json" \
  --record "$tmp/rec.json" || fail "record run exited $?"
grep -q '"pad":"down"' "$tmp/rec.json" || fail "the recording keeps the pad's buttons"
grep -q '"axis":"righty"' "$tmp/rec.json" || fail "the recording keeps the pad's sticks"
"$bin" --headless --frames 290 --data-dir "$tmp/ver" --level 1 --script "$tmp/rec.json" --verify \
  || fail "the recording does not verify"
echo ok
