#!/usr/bin/env bash
# A first start plays the tutorial; a start with a save file opens the selector instead;
# --level goes straight to a level; a broken configuration refuses to start.
set -u
bin="$1"; src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 10 --data-dir "$tmp/empty" --dump-state "$tmp/first.json" 2>/dev/null \
  || fail "first start exited $?"
python3 - "$tmp/first.json" "$src/assets/config.json" <<'PY' || fail "first start is not the tutorial"
import json, sys
d = json.load(open(sys.argv[1])); c = json.load(open(sys.argv[2]))
start = c["levels"][0]["start"]
assert d["level"]["index"] == 0 and d["level"]["difficulty"] == 0, d["level"]
assert d["player"]["cell"] == [int(start["x"]), int(start["y"])], d["player"]
assert d["progress"]["levels"] == []
PY

mkdir -p "$tmp/saved"
echo '{"levelStates":[{"id":1,"difficulty":0,"stars":2,"score":870}],"powerUps":[{"type":"AIM","count":1}],"lastPowerUpBonusTime":0}' \
  >"$tmp/saved/saved9901.json"
"$bin" --headless --frames 10 --data-dir "$tmp/saved" --dump-state "$tmp/saved.json" 2>/dev/null \
  || fail "start with a save exited $?"
python3 - "$tmp/saved.json" <<'PY' || fail "a start with a save file must load no level"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["level"] is None and d["player"] is None, d["level"]
assert d["progress"]["levels"] == [{"id": 1, "difficulty": 0, "stars": 2, "score": 870}]
assert {"type": "AIM", "count": 1} in d["progress"]["powerUps"]
assert d["ui"]["visible"]["levelSelectorCanvas"] is True
PY

"$bin" --headless --frames 10 --data-dir "$tmp/saved" --level 2:1 --seed 7 --clock 2026-12-23T10:00:00 \
  --dump-state "$tmp/level.json" 2>/dev/null || fail "--level exited $?"
grep -q '"index": 2' "$tmp/level.json" || fail "--level 2:1 did not load level 2"
# The same seed and clock repeat a run exactly.
for run in a b; do
  rm -rf "$tmp/rep"; mkdir -p "$tmp/rep"
  "$bin" --headless --frames 400 --data-dir "$tmp/rep" --level 1 --seed 11 \
    --clock 2026-12-23T10:00:00 --dump-state "$tmp/rep-$run.json" 2>/dev/null || fail "repeat run exited $?"
done
cmp -s "$tmp/rep-a.json" "$tmp/rep-b.json" || fail "two runs with --seed and --clock differ"
"$bin" --headless --frames 1 --data-dir "$tmp/saved" --level 999 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--level outside the list must exit 2"

mkdir -p "$tmp/assets"
cp -r "$src/assets/." "$tmp/assets/"
python3 - "$tmp/assets/config.json" <<'PY'
import json, sys
c = json.load(open(sys.argv[1])); c["levels"][1]["enemies"][0]["type"] = "ENEMY99"
json.dump(c, open(sys.argv[1], "w"))
PY
"$bin" --headless --frames 5 --assets "$tmp/assets" --data-dir "$tmp/empty" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "a broken configuration must refuse to start"
grep -q "/levels/1/enemies/0/type" "$tmp/out" || fail "the refusal must name the pointer"
echo ok
