#!/usr/bin/env bash
# Power cuts and crashes while saving: the game uses a heal power-up every frame (each use
# writes the save file) and is killed with SIGKILL at a random moment, 30 times: most after
# their first save, some before or during it. After every
# kill the save file must parse and hold the seeded level records, and the next start must
# clear any temporary file the kill left behind.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'kill -9 $pid 2>/dev/null; rm -rf "$tmp"' EXIT
pid=0
fail() { echo "FAIL: $*"; exit 1; }
data="$tmp/data"
mkdir -p "$data"
python3 - "$data/saved9901.json" "$tmp/script.json" <<'PY'
import json, sys
seed = {"levelStates": [{"id": i, "difficulty": i % 2, "stars": i % 4, "score": 100 * i} for i in range(1, 9)],
        "powerUps": [{"type": "HEAL", "count": 1000000}], "lastPowerUpBonusTime": 63900000000}
json.dump(seed, open(sys.argv[1], "w"), separators=(",", ":"))
# The quick slots show once the intro is over (3 s of game time); from then on, one use a frame.
# A kill comes at most half a second after the first save, some 1,000 frames in an optimised
# build: 30,000 frames leave room for a far faster machine, and a sanitized build still reads
# the script in about a second, not ten.
json.dump([{"frame": f, "click": "ConsumeHeal"} for f in range(200, 30000)], open(sys.argv[2], "w"))
PY
cp "$data/saved9901.json" "$tmp/seed.json"

check() {  # the save parses and holds the seed's records; prints the heal count
  python3 - "$data/saved9901.json" "$tmp/seed.json" <<'PY'
import json, sys
save, seed = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
assert save["levelStates"] == seed["levelStates"], save["levelStates"]
assert save["lastPowerUpBonusTime"] == seed["lastPowerUpBonusTime"]
heal = [p["count"] for p in save["powerUps"] if p["type"] == "HEAL"]
assert len(heal) == 1 and 0 < heal[0] <= 1000000, save["powerUps"]
print(heal[0])
PY
}

last=1000000
changed=0
for kill in $(seq 1 30); do
  cp "$data/saved9901.json" "$tmp/before.json"
  "$bin" --headless --level 1 --frames 30000 --seed "$kill" --data-dir "$data" \
    --script "$tmp/script.json" >/dev/null 2>&1 &
  pid=$!
  if [ $((kill % 5)) -eq 0 ]; then
    # Every fifth run dies early, before or during its first saves, however fast the machine.
    sleep "$(python3 -c "import random; print(round(random.uniform(0.0, 0.3), 3))")"
  else
    # The others die at a random moment after their first save: a busy machine may take
    # seconds to get there, so wait for the file to change rather than guess a delay.
    for _ in $(seq 1 3000); do
      cmp -s "$data/saved9901.json" "$tmp/before.json" || break
      kill -0 $pid 2>/dev/null || break
      sleep 0.01
    done
    sleep "$(python3 -c "import random; print(round(random.uniform(0.0, 0.5), 3))")"
  fi
  kill -9 $pid 2>/dev/null
  wait $pid 2>/dev/null
  count=$(check) || fail "kill $kill left a save that does not parse or lost records: $(head -c 300 "$data/saved9901.json")"
  [ "$count" -le "$last" ] || fail "kill $kill: the heal count went up from $last to $count"
  [ "$count" -lt "$last" ] && changed=$((changed + 1))
  last=$count
done
# The runs that waited for a save all saved before their kill; otherwise this proved nothing.
[ $changed -ge 24 ] || fail "only $changed of 30 runs saved before they were killed"

# A start clears what a kill left in the middle of a write.
printf '{"levelStates":[' >"$data/saved9901.json.tmp"
"$bin" --headless --frames 2 --data-dir "$data" >/dev/null 2>&1 || fail "a start after the kills failed"
[ ! -e "$data/saved9901.json.tmp" ] || fail "the start left a temporary file behind"
check >/dev/null || fail "the start after the kills lost the save"
echo "ok: 30 kills, $changed of them after saves; heal count $last"
