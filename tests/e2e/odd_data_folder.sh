#!/usr/bin/env bash
# Nothing in the data folder or on the command line can stop the game: two copies on one
# folder, links, pipes and devices where files belong, a deeply nested save, a damaged save
# on the next start, and folders or endless devices given as a script or a configuration.
set -u
bin="$1"
tmp=$(mktemp -d)
pid=0
trap 'kill -9 $pid 2>/dev/null; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; cat "$tmp/out" 2>/dev/null | tail -5; exit 1; }
# Every run here must end by itself: a hang is a failure, not a timeout of the suite.
run() { timeout 60 "$bin" --headless "$@" >"$tmp/out" 2>&1; }
selector_opened() {  # STATE: the level selector opened (no level loaded, not the tutorial)
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d['level'] is None else 1)" "$1"
}

# Two copies on one folder: the second says so and stops; the first plays on.
data="$tmp/two"
mkdir -p "$data"
"$bin" --headless --frames 100000000 --data-dir "$data" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 500); do [ -e "$data/pebblemoor.lock" ] && break; sleep 0.01; done
sleep 0.2
run --frames 5 --data-dir "$data"
code=$?
[ $code -eq 1 ] || fail "a second copy on the same folder should exit 1, got $code"
grep -q "Pebblemoor is already running with this data folder" "$tmp/out" || fail "no reason given"
kill -0 $pid 2>/dev/null || fail "the first copy did not survive the second"
kill -9 $pid; wait $pid 2>/dev/null
run --frames 5 --data-dir "$data" || fail "the folder stays locked after the first copy died"

# Links, pipes and devices where the log, the analytics and the settings belong: moved aside
# with a log line, nothing outside the folder written, no start held up.
data="$tmp/odd"
mkdir -p "$data"
printf 'outside\n' >"$tmp/outside.txt"
ln -s "$tmp/outside.txt" "$data/pebblemoor.log"
ln -s /dev/zero "$data/saved9901.json"
mkfifo "$data/settings.json" "$data/analytics.jsonl"
run --frames 30 --data-dir "$data" --dump-state "$tmp/odd.json" || fail "odd files stopped the start (exit $?)"
[ "$(cat "$tmp/outside.txt")" = "outside" ] || fail "the log was written through a link"
for name in pebblemoor.log saved9901.json settings.json analytics.jsonl; do
  [ -f "$data/$name" ] && [ ! -L "$data/$name" ] || [ ! -e "$data/$name" ] \
    || fail "$name is still not a plain file: $(ls -l "$data")"
  ls "$data" | grep -q "^$name.damaged-" || fail "$name was not moved aside: $(ls "$data")"
done
grep -q "saved9901.json is damaged (it is a symbolic link, not a plain file)" "$tmp/out" \
  || fail "the save link is not named"
grep -q "settings.json is damaged (it is a named pipe, not a plain file)" "$tmp/out" \
  || fail "the settings pipe is not named"
grep -q "pebblemoor.log was a symbolic link, not a plain file; moved aside" "$tmp/out" \
  || fail "the log link is not named"

# A save nested 50,000 deep: moved aside and named; this start and every later one open the
# selector, since the empty save left in its place still counts as a save.
data="$tmp/deep"
mkdir -p "$data"
python3 -c "import sys; sys.stdout.write('{\"levelStates\":[],\"x\":' + '['*50000 + ']'*50000 + '}')" \
  >"$data/saved9901.json"
run --frames 30 --data-dir "$data" --dump-state "$tmp/deep1.json" || fail "a deep save stopped the start"
grep -q "nested deeper than 64 at line 1, column" "$data/pebblemoor.log" || fail "the depth is not named"
selector_opened "$tmp/deep1.json" || fail "a damaged save sent the player to the tutorial"
run --frames 30 --data-dir "$data" --dump-state "$tmp/deep2.json" || fail "the next start failed"
selector_opened "$tmp/deep2.json" || fail "the start after a damaged save was taken for a first run"

# A folder or an endless device as a script or a configuration: a reason and exit 1, at once.
for path in "$tmp" /dev/zero; do
  run --frames 5 --data-dir "$tmp/cl" --script "$path"
  [ $? -eq 1 ] || fail "--script $path should exit 1"
  grep -q "cannot read the script file: it is" "$tmp/out" || fail "--script $path gives no reason"
  timeout 60 "$bin" --check-config "$path" >"$tmp/out" 2>&1
  [ $? -eq 1 ] || fail "--check-config $path should exit 1"
  grep -q "cannot read the configuration file $path: it is" "$tmp/out" \
    || fail "--check-config $path gives no reason"
done
run --frames 5 --data-dir "$tmp/cl" --script "$tmp/none.json"
[ $? -eq 1 ] || fail "a missing script should exit 1"
grep -q "none.json: cannot read the script file: no such file" "$tmp/out" || fail "no reason for a missing script"
echo "ok"
