#!/usr/bin/env bash
# A configuration with findings the game can run past (a second FIREBOLT record, a key it does
# not know) starts, warns with each JSON pointer and plays with the later record; one that
# would break play (a name that does not resolve, a number out of bounds) does not start;
# --check-config reports both kinds and exits 1.
set -u
bin="$1"; src="$(cd "$2" && pwd)"
script="$src/tests/e2e/data/level1_touch_win.json"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; tail -20 "$tmp/out" 2>/dev/null; exit 1; }

# The packaged assets with a configuration of our own.
make_assets() {  # DIR PYTHON-EDIT
  mkdir -p "$1"
  for entry in "$src"/assets/*; do
    [ "$(basename "$entry")" = config.json ] || ln -s "$entry" "$1/"
  done
  python3 - "$src/assets/config.json" "$1/config.json" "$2" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
exec(sys.argv[3])
json.dump(doc, open(sys.argv[2], "w"))
PY
}

# The first FIREBOLT record's bolts barely scratch; the second one's kill at once.
make_assets "$tmp/lenient" '
fire = next(s for s in doc["spells"] if s["type"] == "FIREBOLT")
fire["damage"] = {"constant": 1, "linearLevelMultiplier": 0, "maxRandomConstant": 0, "maxRandomLinearLevelMultiplier": 0}
later = json.loads(json.dumps(fire))
later["damage"]["constant"] = 1000
doc["spells"].append(later)
doc["levels"][1]["colour"] = "red"
wave = doc["levels"][1]["enemies"]
wave.append({"type": wave[0]["type"], "count": -3})
'
later_index=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["spells"]) - 1)' "$tmp/lenient/config.json")
frames=$(python3 -c 'import json,sys; print(max(e["frame"] for e in json.load(open(sys.argv[1]))) + 121)' "$script")
"$bin" --headless --assets "$tmp/lenient" --data-dir "$tmp/data" --level 1 --seed 20261223 \
  --clock 2026-12-23T10:00:00 --frames "$frames" --script "$script" --dump-state "$tmp/state.json" \
  >"$tmp/out" 2>&1 || fail "a configuration with only warnings should start, exit $?"
grep -q "warning: config /spells/$later_index/type: a second FIREBOLT record" "$tmp/out" \
  || fail "no warning naming /spells/$later_index/type"
grep -q 'warning: config /levels/1/colour: unknown key' "$tmp/out" || fail "no warning naming /levels/1/colour"
negative=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["levels"][1]["enemies"]) - 1)' "$tmp/lenient/config.json")
grep -q "warning: config /levels/1/enemies/$negative/count: is -3, below 0: this entry adds no enemy" "$tmp/out" \
  || fail "no warning naming the negative count"
wanted=$(python3 -c 'import json,sys; print(sum(max(e["count"], 0) for e in json.load(open(sys.argv[1]))["levels"][1]["enemies"]))' "$tmp/lenient/config.json")
python3 - "$tmp/state.json" "$wanted" <<'PY' || fail "the bolts did not carry the later record's damage"
import json, sys
level = json.load(open(sys.argv[1]))["level"]
# With the first record's damage of 1 nothing would have died.
assert level["numberOfEnemiesKilled"] >= 1, level
assert level["numberOfEnemies"] == int(sys.argv[2]), level  # the negative entry adds none
PY

"$bin" --check-config "$tmp/lenient/config.json" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "--check-config must exit 1 on warnings too"
grep -q "/spells/$later_index/type: a second FIREBOLT record" "$tmp/out" || fail "--check-config misses the repeat"
grep -q "/levels/1/colour: unknown key" "$tmp/out" || fail "--check-config misses the unknown key"
grep -q "/levels/1/enemies/$negative/count: is -3" "$tmp/out" || fail "--check-config misses the negative count"

for edit in 'doc["spells"][0]["type"] = "FIRE_BOLT"' 'doc["levels"][2]["cameraDistance"] = 1e308' \
            'doc["levels"][2]["enemies"][0]["count"] = 1000000' \
            'next(s for s in doc["spells"] if s["type"] == "FIREWALL")["radius"]["constant"] = 1e5'; do
  rm -rf "$tmp/broken"
  make_assets "$tmp/broken" "$edit"
  "$bin" --headless --assets "$tmp/broken" --data-dir "$tmp/data" --frames 5 >"$tmp/out" 2>&1
  code=$?
  [ $code -eq 1 ] || fail "[$edit] should stop the game with exit 1, got $code"
  grep -q "not starting" "$tmp/out" || fail "[$edit] gives no reason"
  grep -q "error: config /" "$tmp/out" || fail "[$edit] names no pointer"
done
echo "ok"
