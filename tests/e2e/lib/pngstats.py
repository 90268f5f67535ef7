#!/usr/bin/env python3
"""Prints a PNG's size and how many pixels are close to each colour asked for."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8, "only 8-bit PNGs"
            channels = {2: 3, 6: 4}[ctype]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main():
    width, height, channels, rows = read_png(sys.argv[1])
    print(f"size {width}x{height}")
    counts = {}
    for spec in sys.argv[2:]:
        name, rgb = spec.split("=")
        counts[name] = (tuple(int(v) for v in rgb.split(",")), 0)
    distinct = set()
    for line in rows:
        for x in range(0, width * channels, channels * 2):
            px = tuple(line[x:x + 3])
            distinct.add(px)
            for name, (rgb, n) in counts.items():
                if sum(abs(p - q) for p, q in zip(px, rgb)) < 60:
                    counts[name] = (rgb, n + 1)
    print(f"colours {len(distinct)}")
    for name, (_, n) in counts.items():
        print(f"{name} {n}")


if __name__ == "__main__":
    main()
