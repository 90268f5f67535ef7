# Sourced by e2e scripts: check_shot PNG WxH fails the run unless the picture is that size, not
# blank, and shows the level's grass. Needs $src, $tmp and a fail function.
check_shot() {
  local png="$1" size="$2"
  [ -s "$png" ] || fail "no screenshot at $size"
  python3 "$src/tests/e2e/lib/pngstats.py" "$png" grass=120,220,90 >"$tmp/stats" \
    || fail "screenshot at $size is not a readable PNG"
  grep -q "^size $size$" "$tmp/stats" || fail "screenshot at $size has the wrong size: $(head -1 "$tmp/stats")"
  local colours grass
  colours=$(awk '/^colours/ {print $2}' "$tmp/stats")
  grass=$(awk '/^grass/ {print $2}' "$tmp/stats")
  [ "$colours" -gt 50 ] || fail "the frame at $size is blank ($colours colours)"
  [ "$grass" -gt 500 ] || fail "the floor's grass is missing at $size ($grass pixels)"
}
