#!/usr/bin/env bash
# A save with level 1 won at one star starts on the selector with the star and the score on
# level 1's button; level 2 opens to a press (the power-up offer comes up), level 3 does not.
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
# A locked button takes no press: no offer came up.
assert v["powerUpAlertCanvas"] is False, v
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
echo ok
