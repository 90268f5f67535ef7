#!/usr/bin/env bash
# A save with level 1 won at one star starts on the selector with the star and the score on
# level 1's button; level 2 opens to a press (the power-up offer comes up), level 3 does not
# and says what opens it, as the locked Normal difficulty does.
set -u
bin="$1"; src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$tmp/data"
# The bonus was given on the run's own day, so no alert covers the selector.
echo '{"levelStates":[{"id":1,"difficulty":0,"stars":1,"score":320}],"powerUps":[],"lastPowerUpBonusTime":63933616800}' \
  >"$tmp/data/saved9901.json"
run() {  # name, script
  echo "$2" >"$tmp/$1-script.json"
  "$bin" --headless --frames 20 --data-dir "$tmp/data" --seed 3 --clock 2026-12-23T10:00:00 \
    --script "$tmp/$1-script.json" --dump-state "$tmp/$1.json" 2>"$tmp/$1.err" \
    || { cat "$tmp/$1.err"; fail "$1 exited $?"; }
}

run locked '[{"frame": 5, "click": "levelSelectorButtonsCanvas/2"}]'
python3 - "$tmp/locked.json" <<'PY' || fail "the selector after a one-star win of level 1"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["level"] is None, d["level"]
s = d["selector"]
assert s["difficulty"] == 0, s
b = s["levelButtons"]
assert len(b) == 16, len(b)
assert b[0] == {"enabled": True, "showStars": True, "stars": 1, "scoreText": "320"}, b[0]
assert b[1] == {"enabled": True, "showStars": False, "stars": 0, "scoreText": ""}, b[1]
assert all(not x["enabled"] for x in b[2:]), b[2:]
assert [x["enabled"] for x in s["difficultyButtons"]] == [True, False, False], s
assert d["results"] is None
v = d["ui"]["visible"]
assert v["levelSelectorPanel"] is True and v["endPanel"] is False, v
# A locked button takes no press: no offer came up. It says instead what opens it.
assert v["powerUpAlertCanvas"] is False, v
PY
python3 - "$tmp/locked.json" "$src/assets/config.json" <<'PY' || fail "a tap on locked level 3 must name the level to win"
import json, sys
d = json.load(open(sys.argv[1]))
names = {l["id"]: l["name"] for l in json.load(open(sys.argv[2]))["levels"]}
text = d["ui"]["texts"]["inlineAlertText"]
assert text == "Earn a star on %s to open %s" % (names[2], names[3]), text
assert d["ui"]["visible"]["inlineAlertText"] is True, d["ui"]["visible"]
PY

run normal '[{"frame": 5, "click": "levelSelectorDifficultyButtonsCanvas/1"}]'
python3 - "$tmp/normal.json" "$src/assets/config.json" <<'PY' || fail "a tap on locked Normal must name level 12 and Easy"
import json, sys
d = json.load(open(sys.argv[1]))
names = {l["id"]: l["name"] for l in json.load(open(sys.argv[2]))["levels"]}
text = d["ui"]["texts"]["inlineAlertText"]
assert names[12] in text and "Easy" in text, text
assert text == "Win %s on Easy to open Normal" % names[12], text
assert d["selector"]["difficulty"] == 0, d["selector"]
PY

run open '[{"frame": 5, "click": "levelSelectorButtonsCanvas/1"}]'
python3 - "$tmp/open.json" <<'PY' || fail "pressing level 2 must lead to the power-up offer"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["ui"]["visible"]["powerUpAlertCanvas"] is True, d["ui"]["visible"]
PY

# Declining the offer loads level 2 at the selected difficulty.
run play '[{"frame": 5, "click": "levelSelectorButtonsCanvas/1"}, {"frame": 8, "click": "powerUpAlertButtonCanvas/1"}]'
python3 - "$tmp/play.json" <<'PY' || fail "declining the offer must start level 2"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["level"] is not None and d["level"]["index"] == 2 and d["level"]["difficulty"] == 0, d["level"]
assert d["ui"]["visible"]["levelSelectorPanel"] is False
PY

# In a window on a phone held upright: the selector is drawn, and the three filled stars of a
# won level add their light gold (the locks are a deeper one) over a save whose level 1 has
# none yet.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: windowed check skipped"; echo ok; exit 0; }
gold() {  # name, stars of level 1
  mkdir -p "$tmp/$1"
  echo "{\"levelStates\":[{\"id\":1,\"difficulty\":0,\"stars\":$2,\"score\":320}],\"powerUps\":[],\"lastPowerUpBonusTime\":63933616800}" \
    >"$tmp/$1/saved9901.json"
  xvfb-run -a -s "-screen 0 1400x1000x24" "$bin" --frames 12 --window 390x844 --data-dir "$tmp/$1" \
    --clock 2026-12-23T10:00:00 --screenshot "10:$tmp/$1.png" >"$tmp/$1.out" 2>&1 \
    || { tail -5 "$tmp/$1.out"; fail "windowed selector ($1) exited $?"; }
  python3 "$src/tests/e2e/lib/pngstats.py" "$tmp/$1.png" gold=255,220,95 >"$tmp/$1.stats" \
    || fail "the selector screenshot ($1) is not a readable PNG"
  grep -q "^size 390x844$" "$tmp/$1.stats" || fail "the selector screenshot ($1) has the wrong size"
  [ "$(awk '/^colours/ {print $2}' "$tmp/$1.stats")" -gt 50 ] || fail "the selector ($1) is blank"
  awk '/^gold/ {print $2}' "$tmp/$1.stats"
}
none=$(gold none 0) || exit 1
three=$(gold three 3) || exit 1
[ "$three" -gt $((none + 40)) ] || fail "three filled stars add no gold ($none -> $three pixels)"
echo ok
