#!/usr/bin/env bash
# The binary and its data folder: a folder that cannot be made stops a headless run, leftovers
# of a cut-short write go at start, a damaged save is moved aside and the player told once,
# and bad command-line and script values are refused with their reason.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The data folder would have to live inside a plain file.
touch "$tmp/plain"
"$bin" --headless --frames 5 --data-dir "$tmp/plain/data" >"$tmp/out" 2>&1
code=$?
[ $code -eq 1 ] || fail "a data folder that cannot be made should exit 1, got $code"
grep -q "the data folder $tmp/plain/data cannot be created: Not a directory" "$tmp/out" \
  || fail "the reason is missing: $(cat "$tmp/out")"

# A damaged save and a stale temporary file.
data="$tmp/data"
mkdir -p "$data"
printf '{"levelStates":[{"id":1,' >"$data/saved9901.json"
printf '{"levelStates":[]}' >"$data/saved9901.json.tmp"
# The selector opens with the daily bonus alert; the notice waits until it is closed.
printf '[{"frame":10,"click":"selectorAlertButtonCanvas/0"}]' >"$tmp/ok.json"
"$bin" --headless --frames 30 --data-dir "$data" --clock 2026-12-25T10:15:00 --script "$tmp/ok.json" \
  --dump-state "$tmp/state.json" >"$tmp/out" 2>&1 || fail "a damaged save should not stop the game: $(cat "$tmp/out")"
[ ! -e "$data/saved9901.json.tmp" ] || fail "the stale temporary file was not removed"
[ "$(cat "$data/saved9901.json.damaged-20261225T101500")" = '{"levelStates":[{"id":1,' ] \
  || fail "the damaged save was not kept aside under its dated name: $(ls "$data")"
grep -q "saved9901.json is damaged (not valid JSON" "$data/pebblemoor.log" || fail "the log does not name the fault"
python3 - "$tmp/state.json" <<'PY' || fail "the player is not told"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["ui"]["texts"]["inlineAlertText"] == "Your saved progress was damaged; a copy was kept.", d["ui"]["texts"]
assert d["ui"]["visible"]["inlineAlertText"] is True
PY
# Told once: the next start finds no damaged file.
"$bin" --headless --frames 30 --data-dir "$data" --dump-state "$tmp/state2.json" >/dev/null 2>&1 || fail "second start"
python3 -c "
import json,sys; d=json.load(open('$tmp/state2.json'))
assert d['ui']['texts'].get('inlineAlertText','') != 'Your saved progress was damaged; a copy was kept.'
" || fail "the notice came again"

# Damaged settings: kept aside, told once, even though the menu reads them first.
mkdir -p "$tmp/settings"
printf '{"Muted":1,' >"$tmp/settings/settings.json"
"$bin" --headless --frames 30 --data-dir "$tmp/settings" --clock 2026-12-25T10:15:00 \
  --dump-state "$tmp/state3.json" >"$tmp/out" 2>&1 || fail "damaged settings should not stop the game"
[ "$(cat "$tmp/settings/settings.json.damaged-20261225T101500")" = '{"Muted":1,' ] \
  || fail "the damaged settings were not kept aside: $(ls "$tmp/settings")"
python3 -c "
import json; d=json.load(open('$tmp/state3.json'))
assert d['ui']['texts']['inlineAlertText'] == 'Your settings could not be read; a copy was kept.', d['ui']['texts']
" || fail "the player is not told of the damaged settings"

# A difficulty the game does not have, a frame step that never moves time.
"$bin" --headless --frames 5 --data-dir "$data" --level 1:99 >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "--level 1:99 should exit 2"
grep -q "difficulties 0 to 2" "$tmp/out" || fail "--level 1:99 gives no reason"
"$bin" --headless --frames 5 --data-dir "$data" --level 1:3 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--level 1:3 should exit 2: the selector offers three difficulties"
"$bin" --headless --frames 5 --data-dir "$data" --level 1:2 >/dev/null 2>&1 || fail "--level 1:2 should run"
"$bin" --headless --frames 5 --data-dir "$data" --dt 1e-300 >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "--dt 1e-300 should exit 2"

# A script with an unknown key name and a frame no run reaches.
printf '[{"frame":1,"key":"down","name":"Lefft"},{"frame":10000000000000000000,"click":"menuButton"}]' >"$tmp/script.json"
"$bin" --headless --frames 5 --data-dir "$data" --script "$tmp/script.json" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "a bad script should exit 1"
grep -q 'event 0: no key is named "Lefft"' "$tmp/out" || fail "unknown key name not named: $(cat "$tmp/out")"
grep -q 'event 1: "frame" 10000000000000000000 is beyond' "$tmp/out" || fail "frame out of range not named"
echo "ok"
