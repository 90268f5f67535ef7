#!/usr/bin/env bash
# --check-config: our own file is clean; broken files exit 1 naming the JSON pointer.
set -u
bin="$1"; src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; cat "$tmp/out" 2>/dev/null; exit 1; }

"$bin" --check-config "$src/assets/config.json" >"$tmp/out" 2>&1 || fail "our config must be clean"

printf '{"spells": [\n  }' >"$tmp/syntax.json"
"$bin" --check-config "$tmp/syntax.json" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "a syntax error must exit 1"
grep -q "line 2, column" "$tmp/out" || fail "a syntax error must give line and column"

python3 - "$src/assets/config.json" "$tmp/kind.json" <<'PY'
import json, sys
c = json.load(open(sys.argv[1]))
c["levels"][2]["enemies"][0]["type"] = "enemy1"
json.dump(c, open(sys.argv[2], "w"))
PY
"$bin" --check-config "$tmp/kind.json" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "an unknown kind must exit 1"
grep -q "/levels/2/enemies/0/type" "$tmp/out" || fail "the pointer of the bad kind is missing"

"$bin" --check-config "$tmp/missing.json" >"$tmp/out" 2>&1
[ $? -eq 1 ] || fail "an unreadable file must exit 1"
echo ok
