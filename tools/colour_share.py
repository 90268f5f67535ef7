#!/usr/bin/env python3
"""How much of a screenshot one colour covers: the shares of the most common colours of a PNG.

    tools/colour_share.py shot.png [--top N] [--max SHARE]

Colours are counted in bins of 8 levels per channel (a floor lit or textured a little
unevenly is still one colour to the eye). Prints the top N bins with their share of the
picture; with --max, exits 1 when the largest share is above SHARE (0 to 1). Standard library
only: reads 8-bit RGB or RGBA PNGs, not interlaced, the kind the game writes.
"""

import argparse
import struct
import sys
import zlib
from collections import Counter

BIN = 8


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """(width, height, channels, rows as bytearrays) of an 8-bit RGB(A) PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("%s: no header" % path)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB/RGBA, not interlaced" % path)
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def shares(path):
    """[(share, (r, g, b) bin centre)] from the largest share down."""
    width, height, channels, rows = read_png(path)
    counts = Counter()
    for line in rows:
        for i in range(0, len(line), channels):
            counts[(line[i] // BIN, line[i + 1] // BIN, line[i + 2] // BIN)] += 1
    total = float(width * height)
    return [(n / total, tuple(c * BIN + BIN // 2 for c in key))
            for key, n in counts.most_common()]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("png")
    parser.add_argument("--top", type=int, default=5)
    parser.add_argument("--max", type=float, default=None)
    args = parser.parse_args(argv)
    try:
        result = shares(args.png)
    except (OSError, ValueError, zlib.error) as e:
        print("colour_share: %s" % e, file=sys.stderr)
        return 2
    for share, rgb in result[:args.top]:
        print("%6.2f%%  #%02x%02x%02x" % ((share * 100,) + rgb))
    if args.max is not None and result and result[0][0] > args.max:
        print("largest share %.2f%% is above %.2f%%" % (result[0][0] * 100, args.max * 100))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
