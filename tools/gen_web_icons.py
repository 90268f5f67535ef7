"""The web app's icons (home screen, tab, install prompt): the fire-bolt flame of the spell
button on a rounded patch of moor grass. The maskable icon keeps the flame inside the middle
80 %, which is all a launcher's mask may show."""

import os
import sys

from gen_textures import draw_flame, rgba
from palette import P, shade
from raster import Canvas, box, linear_gradient, radial_gradient, save

GROUND_TOP = shade(P["grass_dark"], 0.55)
GROUND_BOTTOM = shade(P["grass_dark"], 0.32)


def icon(size, maskable):
    c = Canvas(size, size)
    m = size / 2.0
    if maskable:  # the launcher cuts the shape; fill every pixel
        c.paint(box(m, m, m + 1, m + 1), linear_gradient(rgba(GROUND_TOP), rgba(GROUND_BOTTOM),
                                                         m, 0, m, size))
    else:
        c.paint(box(m, m, size * 0.46, size * 0.46, radius=size * 0.2),
                linear_gradient(rgba(GROUND_TOP), rgba(GROUND_BOTTOM), m, 0, m, size))
    c.paint(box(m, m, size * 0.3, size * 0.3, radius=size * 0.3),
            radial_gradient((1.0, 0.85, 0.45, 0.35), (1.0, 0.85, 0.45, 0.0), m, m * 1.1,
                            size * 0.32), soft=size * 0.05)
    # The flame's drawing is 128 px tall at scale 1; the maskable one is smaller.
    scale = size / 128.0 * (0.8 if maskable else 1.0)
    draw_flame(c, m, m + 18 * scale, scale, bend=6 * scale, outline=4.0 * scale)
    return c


def main(out):
    for size, maskable, name in [(192, False, "icon-192.png"), (512, False, "icon-512.png"),
                                 (512, True, "icon-maskable-512.png")]:
        save(icon(size, maskable), os.path.join(out, name))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "web", "icons"))
