"""A tiny vector painter and PNG writer for the generated pictures (standard library only).

Shapes are signed distance functions (negative inside, in pixels), so every edge gets exact
anti-aliasing from the distance alone and outlines are just grown shapes. The canvas keeps
premultiplied RGBA floats; y grows downwards, as in the written picture.
"""

import math
import os
import struct
import zlib


# ------------------------------------------------------------------------------- shapes

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Scaled-circle distance: exact enough for painting as long as rx and ry are alike.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def segment(ax, ay, bx, by, r):
    """A capsule: the stroke of width 2r from a to b with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - r
    return d


def polygon(points):
    """Exact distance to a closed polygon; inside by the even-odd rule."""
    pts = list(points)
    edges = [(pts[i], pts[(i + 1) % len(pts)]) for i in range(len(pts))]

    def d(x, y):
        best = 1e18
        inside = False
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / ((ex * ex + ey * ey) or 1e-9)))
            px, py = wx - ex * t, wy - ey * t
            best = min(best, px * px + py * py)
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ((by - ay) or 1e-9):
                inside = not inside
        dist = math.sqrt(best)
        return -dist if inside else dist
    return d


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ring(cx, cy, r, width):
    c = circle(cx, cy, r)
    return lambda x, y: abs(c(x, y)) - width * 0.5


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(shape, k):
    """The shape widened by k pixels (shrunk for negative k): outlines and shadows."""
    return lambda x, y: shape(x, y) - k


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def rotated(shape, degrees, cx, cy):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return lambda x, y: shape(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


# ------------------------------------------------------------------------------ colours

def linear_gradient(c0, c1, x0, y0, x1, y1):
    """Colour along the line from (x0, y0) (c0) to (x1, y1) (c1), clamped at both ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9

    def colour(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return colour


def radial_gradient(c0, c1, cx, cy, r):
    def colour(x, y):
        t = min(1.0, math.hypot(x - cx, y - cy) / r)
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return colour


# ------------------------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, shape, colour, soft=1.0, opacity=1.0, bounds=None):
        """Draws `shape` over the canvas in `colour` ((r, g, b[, a]) or a function of x, y).

        `soft` widens the edge ramp (in pixels) for glows and shadows; `bounds` (x0, y0, x1,
        y1) limits the work to a box when the shape is small.
        """
        x0, y0, x1, y1 = bounds or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        for y in range(y0, y1):
            row = y * self.width
            for x in range(x0, x1):
                cx, cy = x + 0.5, y + 0.5
                cover = 0.5 - shape(cx, cy) / soft
                if cover <= 0.0:
                    continue
                cover = min(1.0, cover) * opacity
                c = colour(cx, cy) if callable(colour) else colour
                a = (c[3] if len(c) > 3 else 1.0) * cover
                p = self.px[row + x]
                keep = 1.0 - a
                p[0] = c[0] * a + p[0] * keep
                p[1] = c[1] * a + p[1] * keep
                p[2] = c[2] * a + p[2] * keep
                p[3] = a + p[3] * keep

    def paint_outlined(self, shape, colour, outline, width, soft=1.0, bounds=None):
        """The shape with an outline of `width` pixels around it: readable on any ground."""
        self.paint(grow(shape, width), outline, soft, bounds=bounds)
        self.paint(shape, colour, soft, bounds=bounds)

    def shadow(self, shape, dx, dy, blur, opacity, colour=(0.0, 0.0, 0.0)):
        self.paint(moved(shape, dx, dy), colour, soft=blur, opacity=opacity)

    def map(self, f):
        """Replaces every pixel's straight (r, g, b, a) with f(x, y, (r, g, b, a))."""
        for y in range(self.height):
            for x in range(self.width):
                p = self.px[y * self.width + x]
                a = p[3]
                straight = (p[0] / a, p[1] / a, p[2] / a, a) if a > 0 else (0.0, 0.0, 0.0, 0.0)
                r, g, b, na = f(x, y, straight)
                p[:] = [r * na, g * na, b * na, na]

    def rotated90(self, times):
        """A copy turned clockwise by 90 degrees `times` times (exact, no resampling)."""
        out = self
        for _ in range(times % 4):
            turned = Canvas(out.height, out.width)
            for y in range(out.height):
                for x in range(out.width):
                    turned.px[x * turned.width + (out.height - 1 - y)] = list(
                        out.px[y * out.width + x])
            out = turned
        return out

    def to_bytes(self):
        """8-bit straight RGBA rows. Transparent pixels take the colour of their nearest
        painted neighbours, so filtering the picture never pulls dark fringes in."""
        w, h = self.width, self.height
        straight = []
        for p in self.px:
            a = p[3]
            straight.append((p[0] / a, p[1] / a, p[2] / a, a) if a > 1e-6 else None)
        colours = [s[:3] if s else None for s in straight]
        for _ in range(6):  # a few rings of bleed is all filtering and mipmaps need
            grown = list(colours)
            changed = False
            for y in range(h):
                for x in range(w):
                    if colours[y * w + x] is not None:
                        continue
                    near = [colours[j * w + i] for i, j in
                            ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))
                            if 0 <= i < w and 0 <= j < h and colours[j * w + i] is not None]
                    if near:
                        grown[y * w + x] = tuple(sum(c[k] for c in near) / len(near)
                                                 for k in range(3))
                        changed = True
            colours = grown
            if not changed:
                break
        rows = []
        for y in range(h):
            row = bytearray()
            for x in range(w):
                c = colours[y * w + x] or (0.0, 0.0, 0.0)
                a = straight[y * w + x][3] if straight[y * w + x] else 0.0
                row.extend(to8(v) for v in (c[0], c[1], c[2], a))
            rows.append(bytes(row))
        return rows


def to8(v):
    return max(0, min(255, int(round(v * 255.0))))


# ---------------------------------------------------------------------------------- PNG

def _filter_row(kind, row, prev, bpp):
    out = bytearray(len(row))
    for i, v in enumerate(row):
        left = row[i - bpp] if i >= bpp else 0
        up = prev[i]
        up_left = prev[i - bpp] if i >= bpp else 0
        if kind == 0:
            pred = 0
        elif kind == 1:
            pred = left
        elif kind == 2:
            pred = up
        elif kind == 3:
            pred = (left + up) // 2
        else:
            p = left + up - up_left
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
            pred = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
        out[i] = (v - pred) & 0xFF
    return bytes(out)


def png_bytes(width, height, rows):
    """A PNG (8-bit RGBA) of `rows` (top row first). Each row takes the filter that leaves
    the smallest residue, the usual heuristic; no timestamps, so the bytes repeat."""
    bpp = 4
    prev = bytes(width * bpp)
    raw = bytearray()
    for row in rows:
        best = None
        for kind in range(5):
            filtered = _filter_row(kind, row, prev, bpp)
            score = sum(b if b < 128 else 256 - b for b in filtered)
            if best is None or score < best[0]:
                best = (score, kind, filtered)
        raw.append(best[1])
        raw.extend(best[2])
        prev = row

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def save(canvas, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_bytes(canvas.width, canvas.height, canvas.to_bytes()))


# -------------------------------------------------------------------------------- noise

def value_noise(seed, period):
    """Smooth tileable 2-D noise in 0..1 with `period` lattice cells per unit of input."""
    import random
    rng = random.Random(seed)
    lattice = [[rng.random() for _ in range(period)] for _ in range(period)]

    def n(u, v):
        x, y = u * period, v * period
        ix, iy = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - ix, y - iy
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

        def at(i, j):
            return lattice[j % period][i % period]
        top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx
        bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx
        return top + (bottom - top) * sy
    return n
