#!/usr/bin/env bash
# The real binary in a window under Xvfb: a frame after the intro is the right size and shows
# the level's floor, in landscape and on a phone held upright.
set -u
bin="$1"; src="$2"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; cat "$tmp/out" 2>/dev/null | tail -20; exit 1; }
source "$src/tests/e2e/lib/check_shot.sh"

for size in 1280x720 390x844; do
  xvfb-run -a -s "-screen 0 1400x1000x24" "$bin" --frames 240 --window "$size" --level 1 \
    --data-dir "$tmp/data" --screenshot "230:$tmp/$size.png" >"$tmp/out" 2>&1 \
    || fail "windowed run at $size exited $?"
  check_shot "$tmp/$size.png" "$size"
  # The loading card shows before the first frame, and the cap holds the rate at 60.
  card=$(grep -n "first picture (the loading screen) shown" "$tmp/out" | cut -d: -f1)
  first=$(grep -n "first frame shown" "$tmp/out" | cut -d: -f1)
  [ -n "$card" ] && [ -n "$first" ] && [ "$card" -lt "$first" ] \
    || fail "the log shows no loading card before the first frame at $size"
  fps=$(sed -n 's/.* frames at \([0-9.]*\) fps.*/\1/p' "$tmp/out")
  grep -q "main thread busy" "$tmp/out" || fail "no main thread figure at $size"
  awk -v f="$fps" 'BEGIN { exit !(f > 0 && f <= 61.5) }' || fail "$fps fps at $size: the cap did not hold"
done
echo ok
