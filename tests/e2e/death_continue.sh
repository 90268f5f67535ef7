#!/usr/bin/env bash
# A player who stands still in a hard level dies; the death alert offers a continue, the video
# overlay counts down, its close button pays out once the countdown is done, the game counts
# "Continue in 3, 2, 1" on real time and then play goes on with the player on its feet. Closing
# the video early brings the offer back instead.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() {  # name, frames, script
  mkdir -p "$tmp/$1"
  echo "$3" >"$tmp/$1/script.json"
  "$bin" --headless --level 5:2 --seed 3 --clock 2026-12-23T10:00:00 --frames "$2" \
    --data-dir "$tmp/$1" --script "$tmp/$1/script.json" --dump-state "$tmp/$1/state.json" \
    2>"$tmp/$1/err" || { cat "$tmp/$1/err"; fail "$1 exited $?"; }
}

# Where the death falls: game time stops on the first frame of the player's death.
run death 3000 '[]'
dead=$(python3 - "$tmp/death/state.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["timeScale"] == 0 and d["player"]["hp"] <= 0, "the enemies never won"
assert d["ui"]["visible"]["deathAlertCanvas"] is True
assert d["continueCountdown"] is None and d["rewardedVideo"] is None
print(round(d["time"] * 60))
PY
) || fail "the passive player must die and see the death alert"

tap=$((dead + 150))     # the death alert is up two real seconds after the death
close=$((tap + 320))    # the video lasts five seconds
watch="{\"frame\": $tap, \"click\": \"deathAlertButtonCanvas/0\"}"
finish="{\"frame\": $close, \"click\": \"rewardedVideoCloseButton\"}"

run video $((tap + 150)) "[$watch]"
python3 - "$tmp/video/state.json" <<'PY' || fail "the video overlay after pressing continue"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["rewardedVideo"] == {"placement": "rewardedVideo", "secondsLeft": 3}, d["rewardedVideo"]
v = d["ui"]["visible"]
assert v["rewardedVideoCanvas"] and v["rewardedVideoCloseButton"] and not v["deathAlertCanvas"], v
assert d["ui"]["texts"]["rewardedVideoText"] == "Reward in 3", d["ui"]["texts"]
assert d["timeScale"] == 0
PY

run countdown $((close + 70)) "[$watch, $finish]"
python3 - "$tmp/countdown/state.json" <<'PY' || fail "the countdown after a watched video"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["rewardedVideo"] is None, d["rewardedVideo"]
assert d["continueCountdown"] == 2, d["continueCountdown"]
assert d["ui"]["texts"]["continueText"] == "Continue in 2...", d["ui"]["texts"]["continueText"]
assert d["ui"]["visible"]["continueAlertCanvas"] is True
assert d["timeScale"] == 0 and d["player"]["hp"] <= 0
PY

run play $((close + 400)) "[$watch, $finish]"
python3 - "$tmp/play/state.json" "$tmp/death/state.json" "$tmp/play/analytics.jsonl" <<'PY' || fail "play must go on after the countdown"
import json, sys
d = json.load(open(sys.argv[1]))
died = json.load(open(sys.argv[2]))["time"]
assert d["continueCountdown"] is None and d["rewardedVideo"] is None
assert d["timeScale"] == 1, d["timeScale"]
assert d["time"] > died + 3, (d["time"], died)  # game time runs again
assert d["level"]["numberOfContinues"] == 1, d["level"]
assert d["player"]["hp"] > 0, d["player"]
v = d["ui"]["visible"]
assert not v["continueAlertCanvas"] and not v["deathAlertCanvas"], v
events = [json.loads(line) for line in open(sys.argv[3])]
ads = [(e["event"], e["data"].get("type")) for e in events if e["event"].startswith("ad_")]
assert ads == [("ad_offer", "continue"), ("ad_start", "continue"), ("ad_complete", "continue")], ads
# A rewarded video of the local ad service, with no placement id of its own.
for e in events:
    if e["event"].startswith("ad_"):
        assert e["ad_type"] == "rewarded_video" and e["network"] == "local", e
        assert "placement" not in e, e
PY

run skipped $((tap + 130)) "[$watch, {\"frame\": $((tap + 60)), \"click\": \"rewardedVideoCloseButton\"}]"
python3 - "$tmp/skipped/state.json" "$tmp/skipped/analytics.jsonl" <<'PY' || fail "a skipped video must offer the continue again"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["ui"]["visible"]["deathAlertCanvas"] is True and d["rewardedVideo"] is None
assert d["timeScale"] == 0 and d["continueCountdown"] is None
ads = [json.loads(l)["event"] for l in open(sys.argv[2]) if '"ad_' in l]
assert ads == ["ad_offer", "ad_start", "ad_skip", "ad_offer"], ads
PY

# A script can answer the video too, as an ad network's callback would.
run answered $((close + 400)) "[$watch, {\"frame\": $((tap + 30)), \"advert\": \"finished\"}]"
python3 - "$tmp/answered/state.json" <<'PY' || fail "a scripted finished advert must lead to the continue"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["timeScale"] == 1 and d["level"]["numberOfContinues"] == 1, d["level"]
PY
echo ok
