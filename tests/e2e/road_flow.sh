#!/usr/bin/env bash
# The whole road of a level, by script only: the selector opens on a save, level 1 is pressed,
# the power-up offer declined, the level won by the recorded touches, the results' OK pressed;
# the selector then shows the stars and best score on level 1's button, level 2 opens, the save
# file holds the record, and a restart of the game finds it all still there.
set -u
bin="$1"; src="$2"
recorded="$src/tests/e2e/data/level1_touch_win.json"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; tail -20 "$tmp/err" 2>/dev/null; exit 1; }

[ -s "$recorded" ] || fail "the recorded script $recorded is missing"
mkdir -p "$tmp/data"
# A save with nothing won yet; the bonus was given on the run's own day, so no alert is up.
echo '{"levelStates":[],"powerUps":[],"lastPowerUpBonusTime":63933616800}' >"$tmp/data/saved9901.json"

# The level loads on the frame the offer is declined; the recorded touches follow from there,
# as they did after a start straight in the level. OK comes once the results have revealed.
frames=$(python3 - "$recorded" "$tmp/script.json" <<'PY'
import json, sys
load = 8
road = [{"frame": 5, "click": "levelSelectorButtonsCanvas/0"},
        {"frame": load, "click": "powerUpAlertButtonCanvas/1"}]
touches = [dict(e, frame=e["frame"] + load) for e in json.load(open(sys.argv[1]))]
ok = max(e["frame"] for e in touches) + 121 + 420
json.dump(road + touches + [{"frame": ok, "click": "levelOKButton"}], open(sys.argv[2], "w"))
print(ok + 30)
PY
) || fail "the recorded script is not readable JSON"

"$bin" --headless --seed 20261223 --clock 2026-12-23T10:00:00 --frames "$frames" \
  --data-dir "$tmp/data" --script "$tmp/script.json" --dump-state "$tmp/won.json" 2>"$tmp/err" \
  || fail "the road exited $?"
python3 - "$tmp/won.json" "$tmp/data/saved9901.json" <<'PY' || fail "after the win and OK (re-record the touch script?)"
import json, sys
d = json.load(open(sys.argv[1]))
level = d["level"]
assert level and level["index"] == 1, level
assert level["numberOfEnemies"] > 0 and level["numberOfEnemiesKilled"] == level["numberOfEnemies"], level
assert d["results"] is None, d["results"]  # OK closed them
assert d["ui"]["visible"]["levelSelectorPanel"] is True
b = d["selector"]["levelButtons"]
assert b[0]["showStars"] and b[0]["stars"] >= 1 and b[0]["scoreText"] not in ("", "0"), b[0]
assert b[1]["enabled"], b[1]
record = [l for l in d["progress"]["levels"] if l["id"] == 1 and l["difficulty"] == 0]
assert record and record[0]["stars"] == b[0]["stars"], d["progress"]
assert str(record[0]["score"]) == b[0]["scoreText"], (record, b[0])
saved = json.load(open(sys.argv[2]))
assert saved["levelStates"] == [record[0]], saved
print(f"won level 1: {record[0]['stars']} stars, {record[0]['score']} points")
PY

# The game started again on the same data folder.
"$bin" --headless --seed 5 --clock 2026-12-23T12:00:00 --frames 10 --data-dir "$tmp/data" \
  --dump-state "$tmp/again.json" 2>"$tmp/err" || fail "the restart exited $?"
python3 - "$tmp/won.json" "$tmp/again.json" <<'PY' || fail "the progress must survive a restart"
import json, sys
won, again = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
assert again["level"] is None and again["ui"]["visible"]["levelSelectorPanel"] is True
assert again["progress"]["levels"] == won["progress"]["levels"], again["progress"]
assert again["selector"]["levelButtons"][:2] == won["selector"]["levelButtons"][:2], again["selector"]
PY
echo ok
