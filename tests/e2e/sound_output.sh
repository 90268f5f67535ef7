#!/usr/bin/env bash
# The real binary in a window, its sound written to a file by OpenAL Soft's wave backend:
# a level start and a jump are heard, and with "Muted" stored as 1 nothing is.
set -u
bin="$1"; src="$2"
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run missing: skipped"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; tail -20 "$tmp/out" 2>/dev/null; exit 1; }

# With 0.05 s frames the intro is over by frame 60; the jump starts at frame 70.
cat >"$tmp/script.json" <<'JSON'
[{"frame": 70, "key": "down", "name": "Right"}, {"frame": 74, "key": "up", "name": "Right"}]
JSON

# Prints the loudest sample of a wave file, 0 to 1.
peak() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", "not a wave file"
pos, fmt, samples = 12, None, None
while pos + 8 <= len(data):
    tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
    body = data[pos + 8:pos + 8 + size]
    if tag == b"fmt ":
        tag_format, channels, rate, _, _, bits = struct.unpack("<HHIIHH", body[:16])
        if tag_format == 0xFFFE:  # WAVE_FORMAT_EXTENSIBLE: the real format opens the GUID
            tag_format = struct.unpack("<H", body[24:26])[0]
        fmt = (tag_format, bits)
    elif tag == b"data":
        samples = body
    pos += 8 + size + (size & 1)
assert fmt and samples is not None, "no format or no data"
code, bits = fmt
if code == 3 and bits == 32:
    values = [abs(v) for v in struct.unpack("<%df" % (len(samples) // 4), samples[:len(samples) // 4 * 4])]
elif code == 1 and bits == 16:
    values = [abs(v) / 32768 for v in struct.unpack("<%dh" % (len(samples) // 2), samples[:len(samples) // 2 * 2])]
elif code == 1 and bits == 8:
    values = [abs(v - 128) / 128 for v in samples]
else:
    raise SystemExit("unexpected sample format %d/%d" % (code, bits))
print("%.6f %d" % (max(values, default=0), len(values)))
PY
}

run() {  # name, data dir
  cat >"$tmp/$1.conf" <<CONF
[general]
drivers = wave
[wave]
file = $tmp/$1.wav
CONF
  ALSOFT_CONF="$tmp/$1.conf" xvfb-run -a -s "-screen 0 1400x1000x24" "$bin" --frames 100 \
    --dt 0.05 --level 1 --data-dir "$2" --script "$tmp/script.json" >"$tmp/out" 2>&1 \
    || fail "$1 run exited $?"
  [ -s "$tmp/$1.wav" ] || fail "$1 run wrote no sound file (is OpenAL Soft's wave backend there?)"
}

run heard "$tmp/heard"
read -r loud count < <(peak "$tmp/heard.wav") || fail "heard.wav unreadable"
[ "$count" -gt 0 ] || fail "heard.wav holds no samples"
python3 -c "import sys; sys.exit(0 if float('$loud') > 0.01 else 1)" \
  || fail "the level start and the jump were silent (peak $loud)"

mkdir -p "$tmp/muted"
echo '{"Muted": 1}' >"$tmp/muted/settings.json"
run muted "$tmp/muted"
read -r quiet count < <(peak "$tmp/muted.wav") || fail "muted.wav unreadable"
[ "$count" -gt 0 ] || fail "muted.wav holds no samples"
[ "$quiet" = "0.000000" ] || fail "muted, yet the sound file peaks at $quiet"
echo ok
