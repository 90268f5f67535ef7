#!/usr/bin/env bash
# tools/balance: the report names the skill and the noise band, draws the target bands, and
# lists a level that falls outside its band (here level 1 made far too hard).
set -u
bin="$1"; src="$2"
bot="$(dirname "$bin")/pebblemoor_bot"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; cat "$tmp/out" 2>/dev/null; exit 1; }

mkdir "$tmp/assets"
for f in "$src"/assets/*; do
    [ "$(basename "$f")" = config.json ] || ln -s "$f" "$tmp/assets/"
done
python3 - "$src/assets/config.json" "$tmp/assets/config.json" <<'PY'
import json, sys
c = json.load(open(sys.argv[1]))
c["levels"][1]["enemies"] = [{"type": "ENEMY10", "count": 3}]
json.dump(c, open(sys.argv[2], "w"))
PY

run() { python3 "$src/tools/balance" --bot "$bot" --assets "$tmp/assets" --jobs 2 "$@"; }

run --seeds 2 --levels 1,2 --difficulties 0,1 --out "$tmp/avg" >"$tmp/out" 2>&1 \
    || fail "the report must run"
s="$tmp/avg/summary.txt"
grep -q "average bot, 2 seeds" "$s" || fail "the summary must name the skill and the seeds"
grep -q "Noise band: +-35 win-rate points" "$s" || fail "the summary must give the noise band"
grep -q "level 1 (Mossy Meadow) at Easy: win rate 0%, wanted at least 95%" "$s" \
    || fail "a level 1 that is never won must be listed outside its band"
grep -q "stroke-dasharray" "$tmp/avg/balance.html" || fail "the chart must draw the bands"
grep -q ">!</text>" "$tmp/avg/balance.html" || fail "the chart must mark the level outside"
[ "$(wc -l <"$tmp/avg/balance.csv")" -eq 9 ] || fail "2 levels x 2 difficulties x 2 seeds"
head -1 "$tmp/avg/balance.csv" | grep -q "^skill,level,difficulty,seed,won" \
    || fail "the CSV must carry the skill"

run --skill expert --seeds 1 --levels 2 --difficulties 0 --out "$tmp/exp" >"$tmp/out" 2>&1 \
    || fail "the expert report must run"
grep -q "expert bot, 1 seeds" "$tmp/exp/summary.txt" || fail "the expert report names its skill"

run --skill master --seeds 1 --out "$tmp/bad" >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "an unknown skill must exit 2"
"$bot" --skill master --data-dir "$tmp/d" 1:0:1 >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "the bot must refuse an unknown skill"
echo ok
