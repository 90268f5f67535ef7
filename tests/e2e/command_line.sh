#!/usr/bin/env bash
# The binary's exit codes: a clean headless run, a bad flag, and no display.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 60 --data-dir "$tmp/data" --dump-state "$tmp/state.json" \
  || fail "headless run exited $?"
grep -q '"frame": 60' "$tmp/state.json" || fail "dump does not show 60 frames"

"$bin" --no-such-flag >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "unknown flag should exit 2"
grep -q "usage:" "$tmp/out" || fail "unknown flag should print the usage"

"$bin" --frames abc >/dev/null 2>&1
[ $? -eq 2 ] || fail "bad value should exit 2"

env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$bin" --frames 5 \
  --data-dir "$tmp/data" >"$tmp/out" 2>&1
code=$?
[ $code -eq 1 ] || fail "no display should exit 1, got $code"
grep -qi "no display" "$tmp/out" || fail "no display message missing"
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a "$bin" --frames 30 --data-dir "$tmp/data" --screenshot "10:$tmp/shot.png" \
    >"$tmp/out" 2>&1 || fail "windowed run under Xvfb exited $?"
  [ -s "$tmp/shot.png" ] || fail "no screenshot written"
fi
echo "ok"
