#!/usr/bin/env python3
"""Paints every picture of the game as PNG under assets/Textures.

Icons are drawn at 128 x 128 on round badges with a dark outline so they read at thumb size;
interface pieces that the game tints (buttons, bars, the stick) are white or light grey.
The floor is one 4 x 4 atlas of light grass and stone tiles: the level's grid colour tints it.
"""

import math
import os
import random
import sys

from palette import P, mix, shade
from raster import (Canvas, box, circle, ellipse, grow, intersect, linear_gradient, moved,
                    polygon, radial_gradient, ring, rotated, save, segment, star_points,
                    subtract, union, value_noise)

INK = P["ink"]


def rgba(c, a=1.0):
    return (c[0], c[1], c[2], a)


# --------------------------------------------------------------------------- badges

def badge(c, light, base, dark, size=128):
    """A round glossy button: drop shadow, dark rim, shaded body, highlight on top."""
    m = size / 2.0
    r = size * 0.45
    c.shadow(circle(m, m, r), 0, size * 0.03, size * 0.05, 0.35)
    c.paint(circle(m, m, r + size * 0.03), rgba(shade(dark, 0.7)))
    c.paint(circle(m, m, r), linear_gradient(rgba(light), rgba(dark), m, m - r, m, m + r))
    c.paint(circle(m, m, r - size * 0.06),
            radial_gradient(rgba(shade(base, 1.12)), rgba(base), m, m - r * 0.3, r))
    gloss = subtract(ellipse(m, m - r * 0.52, r * 0.66, r * 0.36), circle(m, m + r * 1.3, r * 1.6))
    c.paint(gloss, (1.0, 1.0, 1.0, 0.22))


def flame_points(cx, cy, width, height, bend=0.0, steps=64):
    """A teardrop flame with its round belly at (cx, cy) and its tip `height` above."""
    pts = []
    for i in range(steps):
        t = 2.0 * math.pi * i / steps
        x = math.sin(t) * math.sin(t / 2.0) ** 1.6
        y = math.cos(t)  # 1 at the tip, -1 at the bottom
        lift = (y + 1.0) / 2.0
        pts.append((cx + width * x + bend * lift ** 2, cy - height * 0.5 * (y + 0.35)))
    return pts


def draw_flame(c, cx, cy, scale, bend=0.0, outline=4.0):
    # The main tongue and a smaller one licking off to the side.
    outer = union(polygon(flame_points(cx, cy, 26 * scale, 70 * scale, bend)),
                  polygon(flame_points(cx - 13 * scale, cy + 2 * scale, 13 * scale, 44 * scale,
                                       -9 * scale)))
    middle = polygon(flame_points(cx + bend * 0.1, cy + 6 * scale, 16 * scale, 46 * scale,
                                  bend * 0.6))
    core = polygon(flame_points(cx, cy + 12 * scale, 8 * scale, 24 * scale, bend * 0.3))
    bounds = (cx - 40 * scale - abs(bend), cy - 60 * scale, cx + 40 * scale + abs(bend),
              cy + 40 * scale)
    c.paint(grow(outer, outline), rgba(INK), bounds=bounds)
    c.paint(outer, linear_gradient(rgba(P["fire"]), rgba(P["fire_deep"]), cx, cy - 40 * scale,
                                   cx, cy + 20 * scale), bounds=bounds)
    c.paint(middle, rgba(P["fire"]), bounds=bounds)
    c.paint(core, rgba(P["fire_core"]), bounds=bounds)


def spell_fire():
    c = Canvas(128, 128)
    badge(c, P["fire_deep"], P["fire_dark"], shade(P["fire_dark"], 0.7))
    draw_flame(c, 64, 82, 1.05, bend=6)
    return c


def snowflake(c, cx, cy, arm, width, colour, outline):
    parts = []
    for k in range(6):
        a = math.radians(90 + 60 * k)
        ex, ey = cx + arm * math.cos(a), cy - arm * math.sin(a)
        parts.append(segment(cx, cy, ex, ey, width))
        for along, twig in ((0.5, arm * 0.3), (0.78, arm * 0.2)):
            bx, by = cx + arm * along * math.cos(a), cy - arm * along * math.sin(a)
            for side in (-1, 1):
                b = a + side * math.radians(50)
                parts.append(segment(bx, by, bx + twig * math.cos(b), by - twig * math.sin(b),
                                     width * 0.8))
    flake = union(*parts)
    bounds = (cx - arm - 12, cy - arm - 12, cx + arm + 12, cy + arm + 12)
    c.paint(grow(flake, outline), rgba(P["ice_dark"]), bounds=bounds)
    c.paint(flake, linear_gradient(rgba(P["white"]), rgba(P["ice"]), cx, cy - arm, cx, cy + arm),
            bounds=bounds)
    c.paint(circle(cx, cy, width * 1.6), rgba(P["ice_core"]), bounds=bounds)


def spell_slow():
    c = Canvas(128, 128)
    badge(c, P["ice_deep"], P["ice_dark"], shade(P["ice_dark"], 0.7))
    snowflake(c, 64, 64, 38, 4.5, P["white"], 3.5)
    return c


def spell_area():
    c = Canvas(128, 128)
    badge(c, P["arcane"], P["arcane_dark"], shade(P["arcane_dark"], 0.7))
    disc = subtract(ellipse(64, 90, 40, 13), ellipse(64, 89, 29, 8))
    c.paint(grow(disc, 3.5), rgba(INK))
    c.paint(disc, linear_gradient(rgba(P["fire"]), rgba(P["fire_deep"]), 64, 78, 64, 103))
    draw_flame(c, 40, 88, 0.5, bend=-3, outline=3.0)
    draw_flame(c, 88, 88, 0.5, bend=3, outline=3.0)
    draw_flame(c, 64, 84, 0.78, bend=4, outline=3.5)
    return c


# ------------------------------------------------------------------------- power-ups

def powerup_heal():
    c = Canvas(128, 128)
    badge(c, P["heal"], P["heal_dark"], shade(P["heal_dark"], 0.7))
    bottle = union(circle(64, 78, 27), box(64, 44, 10, 14, 3))
    cork = box(64, 29, 12, 7, 3)
    c.paint(grow(union(bottle, cork), 4), rgba(INK))
    c.paint(bottle, rgba(P["glass"], 1.0))
    liquid = subtract(circle(64, 78, 23), box(64, 50, 40, 14))
    c.paint(liquid, linear_gradient(rgba(P["potion"]), rgba(P["potion_dark"]), 64, 64, 64, 100))
    c.paint(cork, linear_gradient(rgba(P["wood"]), rgba(P["wood_dark"]), 64, 22, 64, 36))
    plus = union(box(64, 80, 11, 3.5, 1.5), box(64, 80, 3.5, 11, 1.5))
    c.paint(plus, rgba(P["white"], 0.95))
    c.paint(ellipse(52, 68, 4, 8), (1.0, 1.0, 1.0, 0.7))
    return c


def powerup_damage():
    c = Canvas(128, 128)
    badge(c, P["fire_deep"], P["potion_dark"], shade(P["potion_dark"], 0.65))
    blade = polygon([(58, 86), (58, 32), (64, 20), (70, 32), (70, 86)])
    guard = box(64, 88, 22, 5, 3)
    grip = box(64, 100, 5, 9, 2)
    pommel = circle(64, 112, 6)
    sword = union(blade, guard, grip, pommel)
    turn = lambda s: rotated(s, 40, 64, 68)  # noqa: E731 - a diagonal blade reads as "attack"
    c.paint(grow(turn(sword), 4), rgba(INK))
    c.paint(turn(blade), linear_gradient(rgba(P["white"]), rgba(P["steel_dark"]), 58, 0, 70, 0))
    c.paint(turn(polygon([(64, 86), (64, 24), (70, 32), (70, 86)])), rgba(P["steel_dark"], 0.6))
    c.paint(turn(guard), rgba(P["gold"]))
    c.paint(turn(grip), rgba(P["leather"]))
    c.paint(turn(pommel), rgba(P["gold"]))
    return c


def powerup_aim():
    c = Canvas(128, 128)
    badge(c, P["aim"], P["aim_dark"], shade(P["aim_dark"], 0.65))
    sight = union(ring(64, 64, 28, 7),
                  box(64, 24, 3.5, 12, 1.5), box(64, 104, 3.5, 12, 1.5),
                  box(24, 64, 12, 3.5, 1.5), box(104, 64, 12, 3.5, 1.5))
    c.paint(grow(sight, 3.5), rgba(INK))
    c.paint(sight, rgba(P["white"]))
    c.paint(grow(circle(64, 64, 8), 3.5), rgba(INK))
    c.paint(circle(64, 64, 8), rgba(P["marker"]))
    return c


# ----------------------------------------------------------------------------- stars

def star(filled):
    c = Canvas(128, 128)
    shape = polygon(star_points(64, 68, 58, 25))
    rounded = grow(polygon(star_points(64, 68, 52, 22)), 3)
    if filled:
        c.shadow(shape, 0, 4, 6, 0.3)
        c.paint(shape, rgba(P["star_dark"]))
        c.paint(grow(rounded, -3),
                linear_gradient(rgba(shade(P["star"], 1.35)), rgba(P["star"]), 64, 20, 64, 90))
        c.paint(polygon([(64, 22), (77, 56), (64, 64), (51, 56)]), (1.0, 1.0, 1.0, 0.35))
    else:
        c.paint(shape, rgba(shade(P["star_empty"], 0.7), 0.9))
        c.paint(grow(rounded, -3), rgba(P["star_empty"], 0.75))
    return c


# ---------------------------------------------------------------------------- arrows

def arrow_right():
    c = Canvas(128, 128)
    arrow = union(box(48, 64, 30, 13, 5), polygon([(66, 24), (112, 64), (66, 104)]))
    c.shadow(arrow, 0, 4, 6, 0.35)
    c.paint(grow(arrow, 5), rgba(INK))
    c.paint(arrow, linear_gradient(rgba(P["white"]), rgba(shade(P["cream"], 0.92)), 0, 30, 0, 104))
    return c


EDGE_ARROW_CELL = 40
EDGE_ARROW_TURNS = 16


def edge_arrows():
    """The arrows at the screen's edge that point at enemies out of view: one picture of 16
    turns (22.5 degrees apart, the first pointing right, turning anticlockwise), 4 x 4 cells
    of 40 px read row by row from the top, so every arrow on screen is one draw. A white
    head the game tints by the enemy's kind, in a dark rim that holds on any ground."""
    n = EDGE_ARROW_CELL
    c = Canvas(4 * n, 4 * n)
    for k in range(EDGE_ARROW_TURNS):
        cx, cy = (k % 4) * n + n / 2, (k // 4) * n + n / 2
        head = polygon([(cx + 15, cy), (cx - 9, cy - 12), (cx - 4, cy), (cx - 9, cy + 12)])
        # The picture's y grows downwards: an anticlockwise turn on screen is clockwise here.
        turned = rotated(head, -k * 360.0 / EDGE_ARROW_TURNS, cx, cy)
        bounds = (cx - n / 2, cy - n / 2, cx + n / 2, cy + n / 2)
        c.paint(grow(turned, 2.5), rgba(INK, 0.9), bounds=bounds)
        c.paint(turned, rgba(P["white"]), bounds=bounds)
    return c


# -------------------------------------------------------------------------- interface

def white(size=8):
    c = Canvas(size, size)
    c.paint(lambda x, y: -1.0, rgba(P["white"]))
    return c


def button_round():
    c = Canvas(128, 128)
    c.shadow(circle(64, 64, 58), 0, 3, 5, 0.3)
    c.paint(circle(64, 64, 60), rgba(shade(P["white"], 0.72)))
    c.paint(circle(64, 64, 55), linear_gradient(rgba(P["white"]), rgba(shade(P["white"], 0.86)),
                                                 0, 10, 0, 118))
    c.paint(subtract(ellipse(64, 36, 38, 20), circle(64, 120, 80)), (1.0, 1.0, 1.0, 0.5))
    return c


def button_rect():
    c = Canvas(256, 96)
    c.shadow(box(128, 48, 122, 42, 28), 0, 3, 5, 0.3)
    c.paint(box(128, 48, 124, 44, 30), rgba(shade(P["white"], 0.7)))
    c.paint(box(128, 44, 118, 38, 25), linear_gradient(rgba(P["white"]),
                                                      rgba(shade(P["white"], 0.88)), 0, 8, 0, 82))
    c.paint(box(128, 24, 104, 10, 10), (1.0, 1.0, 1.0, 0.45))
    return c


def panel():
    c = Canvas(256, 256)
    c.shadow(box(128, 128, 120, 120, 30), 0, 4, 8, 0.3)
    c.paint(box(128, 128, 124, 124, 32), rgba(P["ui_panel_edge"]))
    c.paint(box(128, 128, 116, 116, 26),
            linear_gradient(rgba(shade(P["ui_panel"], 1.2)), rgba(P["ui_panel"]), 0, 12, 0, 244))
    return c


def stick_ring():
    c = Canvas(256, 256)
    c.paint(circle(128, 128, 118), (1.0, 1.0, 1.0, 0.12))
    c.paint(ring(128, 128, 118, 12), (1.0, 1.0, 1.0, 0.6))
    c.paint(ring(128, 128, 118, 3), (1.0, 1.0, 1.0, 0.9))
    return c


def stick_knob():
    c = Canvas(128, 128)
    c.shadow(circle(64, 64, 52), 0, 4, 6, 0.3)
    c.paint(circle(64, 64, 56), (0.85, 0.85, 0.88, 0.95))
    c.paint(circle(64, 64, 50), linear_gradient((1.0, 1.0, 1.0, 0.95), (0.88, 0.88, 0.92, 0.95),
                                                 0, 14, 0, 114))
    c.paint(circle(64, 64, 18), (0.8, 0.8, 0.85, 0.6))
    return c


def bar(fill):
    c = Canvas(256, 32)
    if fill:
        c.paint(box(128, 16, 126, 14, 10), linear_gradient(rgba(P["white"]),
                                                            rgba(shade(P["white"], 0.8)),
                                                            0, 2, 0, 30))
        c.paint(box(128, 9, 118, 3, 3), (1.0, 1.0, 1.0, 0.6))
    else:
        c.paint(box(128, 16, 127, 15, 12), rgba(P["ink"], 0.85))
        c.paint(box(128, 17, 123, 11, 9), rgba(P["shadow"], 0.9))
    return c


def disc():
    c = Canvas(128, 128)
    c.paint(circle(64, 64, 62), rgba(P["white"]))
    return c


def ring_picture():
    c = Canvas(128, 128)
    c.paint(ring(64, 64, 56, 12), rgba(P["white"]))
    return c


def icon_menu():
    c = Canvas(128, 128)
    bars = union(*(box(64, y, 36, 7, 6) for y in (38, 64, 90)))
    c.shadow(bars, 0, 3, 5, 0.3)
    c.paint(grow(bars, 4), rgba(INK))
    c.paint(bars, rgba(P["white"]))
    return c


def speaker_shape():
    # A box with a cone opening to the right, left of the middle so the waves have room.
    body = box(34, 64, 12, 15, 3)
    cone = polygon([(40, 50), (64, 28), (64, 100), (40, 78)])
    return union(body, cone)


def sound_waves():
    # Two arcs right of the cone: rings cut to the wedge in front of it.
    wedge = polygon([(64, 64), (128, 8), (128, 120)])
    return intersect(union(ring(62, 64, 22, 7), ring(62, 64, 42, 7)), wedge)


def icon_sound_on():
    # Sound is on: the speaker sends out its waves.
    c = Canvas(128, 128)
    shape = union(speaker_shape(), sound_waves())
    c.shadow(shape, 0, 3, 5, 0.3)
    c.paint(grow(shape, 4), rgba(INK))
    c.paint(shape, rgba(P["white"]))
    return c


def icon_sound_off():
    # Sound is off: the speaker alone, struck through in red.
    c = Canvas(128, 128)
    strike = segment(24, 100, 104, 28, 6)
    shape = union(speaker_shape(), strike)
    c.shadow(shape, 0, 3, 5, 0.3)
    c.paint(grow(shape, 4), rgba(INK))
    c.paint(speaker_shape(), rgba(P["white"]))
    c.paint(strike, rgba(P["fire_deep"]))
    return c


def phone_shape():
    body = subtract(box(64, 64, 20, 34, 7), box(64, 60, 13, 23, 2))
    return union(body, circle(64, 90, 3.5))


def icon_vibration_on():
    # Vibration is on: the phone with buzz marks on both sides.
    c = Canvas(128, 128)
    marks = []
    for side in (-1, 1):
        x = 64 + side * 32
        marks.append(segment(x, 44, x + side * 6, 54, 3.5))
        marks.append(segment(x + side * 6, 54, x, 64, 3.5))
        marks.append(segment(x, 64, x + side * 6, 74, 3.5))
        marks.append(segment(x + side * 6, 74, x, 84, 3.5))
    buzz = union(*marks)
    shape = union(phone_shape(), buzz)
    c.shadow(shape, 0, 3, 5, 0.3)
    c.paint(grow(shape, 4), rgba(INK))
    c.paint(shape, rgba(P["white"]))
    return c


def icon_vibration_off():
    # Vibration is off: the phone lies still, nothing around it.
    c = Canvas(128, 128)
    shape = phone_shape()
    c.shadow(shape, 0, 3, 5, 0.3)
    c.paint(grow(shape, 4), rgba(INK))
    c.paint(shape, rgba(P["white"]))
    return c


def icon_lock():
    c = Canvas(128, 128)
    shackle = subtract(ring(64, 52, 22, 9), box(64, 70, 40, 16))
    shackle = union(shackle, box(42, 62, 4.5, 10), box(86, 62, 4.5, 10))
    body = box(64, 84, 32, 26, 7)
    lock = union(shackle, body)
    c.shadow(lock, 0, 3, 5, 0.3)
    c.paint(grow(lock, 4), rgba(INK))
    c.paint(shackle, rgba(P["steel_dark"]))
    c.paint(body, linear_gradient(rgba(P["gold"]), rgba(P["gold_dark"]), 0, 60, 0, 110))
    c.paint(union(circle(64, 80, 6), box(64, 92, 3, 9, 2)), rgba(P["ink"]))
    return c


def icon_share():
    c = Canvas(128, 128)
    dots = [(88, 32), (36, 64), (88, 96)]
    links = union(segment(*dots[0], *dots[1], 5), segment(*dots[1], *dots[2], 5))
    nodes = union(*(circle(x, y, 15) for x, y in dots))
    c.shadow(union(links, nodes), 0, 3, 5, 0.3)
    c.paint(grow(union(links, nodes), 4), rgba(INK))
    c.paint(union(links, nodes), rgba(P["white"]))
    return c


# ------------------------------------------------------------------------- particles

def vignette(size=128):
    # White, clear in the middle and rising toward every edge; tinted and stretched over the
    # screen when the player is hit.
    c = Canvas(size, size)
    half = size / 2.0

    def edge(x, y, _):
        u = abs(x + 0.5 - half) / half
        v = abs(y + 0.5 - half) / half
        d = (u ** 4 + v ** 4) ** 0.25  # a rounded square, so the corners are not darker
        t = min(1.0, max(0.0, (d - 0.68) / 0.32))
        return (1.0, 1.0, 1.0, t * t * (3 - 2 * t))
    c.map(edge)
    return c


def particle_spark():
    # White so the effect's colour decides the hue; a bright core with a long soft falloff.
    c = Canvas(64, 64)
    c.paint(circle(32, 32, 0), (1.0, 1.0, 1.0, 1.0), soft=60.0, opacity=1.0)
    c.paint(circle(32, 32, 6), (1.0, 1.0, 1.0, 1.0), soft=10.0)
    return c


def particle_flame():
    c = Canvas(64, 64)
    outer = polygon(flame_points(32, 40, 15, 46))
    inner = polygon(flame_points(32, 44, 8, 26))
    c.paint(outer, rgba(P["fire_deep"], 0.9), soft=7.0)
    c.paint(outer, rgba(P["fire"], 0.9), soft=3.0, opacity=0.8)
    c.paint(inner, rgba(P["fire_core"]), soft=5.0)
    return c


def four_point(cx, cy, long, short):
    return polygon([(cx, cy - long), (cx + short, cy - short), (cx + long, cy),
                    (cx + short, cy + short), (cx, cy + long), (cx - short, cy + short),
                    (cx - long, cy), (cx - short, cy - short)])


def particle_ice():
    c = Canvas(64, 64)
    c.paint(circle(32, 32, 4), rgba(P["ice"], 0.7), soft=22.0)
    shard = rotated(polygon([(32, 6), (40, 30), (32, 58), (24, 30)]), 20, 32, 32)
    c.paint(shard, rgba(P["ice"], 0.85), soft=1.5)
    c.paint(rotated(polygon([(32, 8), (36, 30), (32, 52), (29, 30)]), 20, 32, 32),
            rgba(P["ice_core"]), soft=1.5)
    c.paint(four_point(38, 22, 12, 2), rgba(P["white"]), soft=1.5)
    return c


def particle_sparkle():
    c = Canvas(64, 64)
    c.paint(circle(32, 32, 3), rgba(P["heal"], 0.8), soft=24.0)
    c.paint(four_point(32, 32, 28, 5), rgba(P["heal"]), soft=2.0)
    c.paint(four_point(32, 32, 18, 3), rgba(mix(P["heal"], P["white"], 0.7)), soft=1.5)
    c.paint(circle(32, 32, 3), rgba(P["white"]), soft=2.0)
    return c


def particle_smoke():
    c = Canvas(64, 64)
    puff = union(circle(26, 36, 15), circle(38, 34, 14), circle(32, 24, 14))
    c.paint(puff, (0.92, 0.9, 0.95, 0.8), soft=10.0)
    c.paint(moved(puff, -2, -3), (1.0, 1.0, 1.0, 0.5), soft=10.0)
    return c


def particle_scorch():
    # The ground under a burning cell: a soot disc with an ember rim, drawn unlit.
    c = Canvas(128, 128)
    n = value_noise(5, 8)
    c.paint(circle(64, 64, 52), rgba(P["fire_deep"], 0.75), soft=14.0)
    c.paint(circle(64, 64, 44), rgba(P["fire_dark"], 0.9), soft=10.0)
    c.paint(circle(64, 64, 36), rgba(P["cinder_dark"], 0.85), soft=12.0)

    def embers(x, y, p):
        k = n(x / 128.0, y / 128.0)
        inner = max(0.0, 1.0 - math.hypot(x - 64, y - 64) / 40.0)
        glow = max(0.0, k - 0.6) * 2.0 * inner
        r, g, b, a = p
        return (min(1.0, r + glow), min(1.0, g + glow * 0.55), b, a)
    c.map(embers)
    return c


def burning_cell():
    # The ground of a burning cell: flame tongues licking up the cell, white so the glow's
    # colour decides the hue. Its shape, not only its colour, tells it from a frozen cell.
    c = Canvas(128, 128)
    c.paint(box(64, 64, 58, 58, 18), (1.0, 1.0, 1.0, 0.3), soft=14.0)
    for cx, cy, scale in ((34, 104, 0.8), (94, 106, 0.72), (64, 96, 1.0)):
        tongue = union(polygon(flame_points(cx, cy, 18 * scale, 74 * scale, 5 * scale)),
                       polygon(flame_points(cx - 9 * scale, cy + 2, 9 * scale, 44 * scale,
                                            -6 * scale)))
        c.paint(tongue, (1.0, 1.0, 1.0, 0.9), soft=3.0)
        c.paint(polygon(flame_points(cx, cy + 6, 7 * scale, 30 * scale)), (1.0, 1.0, 1.0, 1.0),
                soft=2.0)
    return c


def frozen_cell():
    # The ground under a frozen character: crystal hatching in a frosted square, with a
    # six-armed crystal at its heart; straight facets where a burning cell has tongues.
    c = Canvas(128, 128)
    frame = box(64, 64, 56, 56, 10)
    c.paint(frame, rgba(P["ice"], 0.28), soft=6.0)
    lines = []
    for k in range(-4, 5):
        o = k * 26.0
        lines.append(segment(o - 64, -64, o + 192, 192, 2.2))
        lines.append(segment(o - 64, 192, o + 192, -64, 2.2))
    c.paint(intersect(union(*lines), grow(frame, -6)), rgba(P["ice_core"], 0.85), soft=1.5)
    c.paint(ring(64, 64, 54, 3), rgba(P["ice_core"], 0.9), soft=1.5)
    snowflake(c, 64, 64, 22, 3.0, P["white"], 2.5)
    return c


def blob_shadow():
    # A soft dark disc to lay under characters: grounds them when no real shadows are drawn.
    c = Canvas(64, 64)
    c.paint(circle(32, 32, 16), rgba(P["ink"], 0.55), soft=28.0)
    return c


# ----------------------------------------------------------------------------- floor

TILE = 128
INSET = 0.025 * 4 * TILE  # each floor quad shows its tile inset by 0.025 of the atlas


def floor_atlas():
    """16 tiles: 12 grass, 4 stone, placed so that neighbours in the floor's visiting order
    (down each atlas column, then on to the next column) seldom repeat a kind."""
    c = Canvas(4 * TILE, 4 * TILE)
    stones = {2, 7, 9, 13}  # uneven gaps; index k = column * 4 + row, the order cells visit them
    low = value_noise(101, 4)
    mid = value_noise(102, 16)
    grain = random.Random(103)
    for k in range(16):
        row, col = k % 4, k // 4
        ox, oy = col * TILE, row * TILE
        if k in stones:
            stone_tile(c, ox, oy, random.Random(200 + k), low, mid, grain)
        else:
            grass_tile(c, ox, oy, random.Random(300 + k), k, low, mid, grain)
        cell_edge(c, ox, oy)
    return c


def fill_tile(c, ox, oy, colour_at):
    for y in range(oy, oy + TILE):
        for x in range(ox, ox + TILE):
            r, g, b = colour_at(x, y)
            c.px[y * c.width + x] = [r, g, b, 1.0]


def grass_tile(c, ox, oy, rng, k, low, mid, grain):
    def colour_at(x, y):
        u, v = x / c.width, y / c.height
        t = low(u, v) * 0.6 + mid(u, v) * 0.4
        base = mix(P["grass_dark"], P["grass_light"], t)
        g = (grain.random() - 0.5) * 0.03
        return tuple(min(1.0, ch + g) for ch in base)
    fill_tile(c, ox, oy, colour_at)
    lo, hi = INSET + 4, TILE - INSET - 4
    for _ in range(26 + rng.randrange(0, 14)):
        x, y = ox + lo + rng.random() * (hi - lo), oy + lo + rng.random() * (hi - lo)
        tuft(c, x, y, rng)
    if k % 3 == 1:
        for _ in range(3 + rng.randrange(0, 3)):
            x, y = ox + lo + rng.random() * (hi - lo), oy + lo + rng.random() * (hi - lo)
            flower(c, x, y, rng)
    if k % 4 == 2:
        for _ in range(2 + rng.randrange(0, 3)):
            x, y = ox + lo + rng.random() * (hi - lo), oy + lo + rng.random() * (hi - lo)
            pebble(c, x, y, 2.5 + rng.random() * 3.5, rng)


def tuft(c, x, y, rng):
    colour = rgba(mix(P["grass_blade"], P["grass_dark"], rng.random() * 0.6))
    for _ in range(3):
        a = math.radians(-90 + (rng.random() - 0.5) * 70)
        length = 4 + rng.random() * 5
        blade = segment(x, y, x + length * math.cos(a), y + length * math.sin(a), 0.8)
        c.paint(blade, colour, bounds=(x - 12, y - 12, x + 12, y + 12))


def flower(c, x, y, rng):
    petal = P["petal_yellow"] if rng.random() < 0.5 else P["petal_white"]
    b = (x - 8, y - 8, x + 8, y + 8)
    for i in range(5):
        a = 2 * math.pi * i / 5
        c.paint(circle(x + 2.6 * math.cos(a), y + 2.6 * math.sin(a), 1.9), rgba(petal), bounds=b)
    c.paint(circle(x, y, 1.4), rgba(P["wood"]), bounds=b)


def pebble(c, x, y, r, rng):
    b = (x - r - 4, y - r - 4, x + r + 4, y + r + 4)
    shape = ellipse(x, y, r * 1.3, r)
    c.paint(moved(shape, 0.8, 1.2), rgba(P["grass_blade"], 0.8), soft=1.5, bounds=b)
    c.paint(shape, rgba(mix(P["stone"], P["stone_light"], rng.random())), bounds=b)
    c.paint(ellipse(x - r * 0.3, y - r * 0.35, r * 0.6, r * 0.35), (1.0, 1.0, 1.0, 0.35),
            bounds=b)


def stone_tile(c, ox, oy, rng, low, mid, grain):
    def colour_at(x, y):
        u, v = x / c.width, y / c.height
        t = low(u, v) * 0.5 + mid(u, v) * 0.5
        base = mix(P["soil"], P["grass_dark"], t * 0.7)
        g = (grain.random() - 0.5) * 0.03
        return tuple(ch + g for ch in base)
    fill_tile(c, ox, oy, colour_at)
    # Flagstones: the visible square split into uneven slabs with mortar between.
    lo, hi = INSET + 2, TILE - INSET - 2
    split_x = lo + (hi - lo) * (0.4 + rng.random() * 0.2)
    split_y = lo + (hi - lo) * (0.4 + rng.random() * 0.2)
    vertical_first = rng.random() < 0.5
    slabs = []
    if vertical_first:
        slabs += [(lo, lo, split_x, split_y), (lo, split_y, split_x, hi), (split_x, lo, hi, hi)]
    else:
        slabs += [(lo, lo, split_x, split_y), (split_x, lo, hi, split_y), (lo, split_y, hi, hi)]
    for x0, y0, x1, y1 in slabs:
        gap = 2.5
        cx, cy = ox + (x0 + x1) / 2, oy + (y0 + y1) / 2
        hw, hh = (x1 - x0) / 2 - gap, (y1 - y0) / 2 - gap
        slab = box(cx, cy, hw, hh, 6)
        tint = mix(P["stone"], P["stone_light"], rng.random() * 0.7)
        b = (cx - hw - 4, cy - hh - 4, cx + hw + 4, cy + hh + 4)
        c.paint(moved(slab, 1.0, 2.0), rgba(P["stone_dark"], 0.9), soft=2.0, bounds=b)
        c.paint(slab, linear_gradient(rgba(shade(tint, 1.06)), rgba(shade(tint, 0.95)),
                                      cx - hw, cy - hh, cx + hw, cy + hh), bounds=b)
        for _ in range(2):  # small wear marks
            px, py = cx + (rng.random() - 0.5) * hw, cy + (rng.random() - 0.5) * hh
            c.paint(ellipse(px, py, 3 + rng.random() * 4, 1.5 + rng.random() * 2),
                    rgba(P["stone_dark"], 0.35), soft=2.0, bounds=(px - 9, py - 9, px + 9, py + 9))


def cell_edge(c, ox, oy):
    """A soft darker frame just inside the part of the tile that shows, so cells read as
    cells on the floor; lighter on the top and left like a low bevel."""
    lo, hi = INSET, TILE - INSET
    for y in range(oy, oy + TILE):
        for x in range(ox, ox + TILE):
            lx, ly = x - ox + 0.5, y - oy + 0.5
            d = min(lx - lo, ly - lo, hi - lx, hi - ly)
            if d < 0.0 or d > 5.0:
                continue
            p = c.px[y * c.width + x]
            k = 0.88 + 0.12 * max(0.0, d) / 5.0
            if min(lx - lo, ly - lo) < min(hi - lx, hi - ly):
                k = 1.0 + (1.0 - k) * 0.5  # top and left catch the light
            p[0], p[1], p[2] = min(1.0, p[0] * k), min(1.0, p[1] * k), min(1.0, p[2] * k)


def ground():
    """The land round the arena, light grey for its theme to tint, with short strokes and
    specks (blades, twigs, cracks or frost, whatever the tint makes them), tiling, so one
    small picture serves meadow, snow, ash and stone alike. The arena's tiles stay the
    brightest and busiest thing on screen."""
    size = 64
    c = Canvas(size, size)
    # One flat grey under the strokes: the land's colour drifts in its vertices already, and
    # a smooth picture-wide drift would cost more download than it shows.
    for i in range(size * size):
        c.px[i] = [0.9, 0.9, 0.9, 1.0]
    rng = random.Random(404)
    for _ in range(22):  # strokes
        x, y = rng.random() * size, rng.random() * size
        a = math.radians(-90 + (rng.random() - 0.5) * 80)
        length = 1.5 + rng.random() * 2
        shade_k = 0.62 + rng.random() * 0.12
        for dx in (-size, 0, size):  # painted on every side, so the picture tiles
            for dy in (-size, 0, size):
                px, py = x + dx, y + dy
                if -8 < px < size + 8 and -8 < py < size + 8:
                    c.paint(segment(px, py, px + length * math.cos(a), py + length * math.sin(a),
                                    0.45), (shade_k, shade_k, shade_k, 0.8),
                            bounds=(px - 10, py - 10, px + 10, py + 10))
    for _ in range(6):  # pale specks
        x, y = rng.random() * size, rng.random() * size
        r = 0.5 + rng.random() * 0.6
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                px, py = x + dx, y + dy
                if -4 < px < size + 4 and -4 < py < size + 4:
                    c.paint(circle(px, py, r), (1.0, 1.0, 1.0, 0.7),
                            bounds=(px - 4, py - 4, px + 4, py + 4))
    return c


def level_limit():
    # The strips are stretched along the edge, so the pattern is plain and even.
    c = Canvas(128, 128)
    n = value_noise(111, 8)

    def colour_at(x, y, _):
        t = n(x / 128.0, y / 128.0)
        r, g, b = mix(P["border_dark"], P["border"], 0.35 + 0.4 * t)
        return (r, g, b, 1.0)
    c.map(colour_at)
    return c


PICTURES = {
    "Textures/Spells/attack_fire": spell_fire,
    "Textures/Spells/attack_slow": spell_slow,
    "Textures/Spells/attack_area": spell_area,
    "Textures/Powerups/heal": powerup_heal,
    "Textures/Powerups/damage": powerup_damage,
    "Textures/Powerups/aim": powerup_aim,
    "Textures/GUI/star_filled": lambda: star(True),
    "Textures/GUI/star_empty": lambda: star(False),
    "Textures/GUI/arrow_right": arrow_right,
    "Textures/GUI/arrow_down": lambda: arrow_right().rotated90(1),
    "Textures/GUI/arrow_left": lambda: arrow_right().rotated90(2),
    "Textures/GUI/arrow_up": lambda: arrow_right().rotated90(3),
    "Textures/GUI/edge_arrows": edge_arrows,
    "Textures/GUI/white": white,
    "Textures/GUI/button_round": button_round,
    "Textures/GUI/button": button_rect,
    "Textures/GUI/panel": panel,
    "Textures/GUI/stick_ring": stick_ring,
    "Textures/GUI/stick_knob": stick_knob,
    "Textures/GUI/bar_fill": lambda: bar(True),
    "Textures/GUI/bar_back": lambda: bar(False),
    "Textures/GUI/circle": disc,
    "Textures/GUI/ring": ring_picture,
    "Textures/GUI/icon_menu": icon_menu,
    "Textures/GUI/icon_lock": icon_lock,
    "Textures/GUI/icon_share": icon_share,
    "Textures/GUI/icon_sound_on": icon_sound_on,
    "Textures/GUI/icon_sound_off": icon_sound_off,
    "Textures/GUI/icon_vibration_on": icon_vibration_on,
    "Textures/GUI/icon_vibration_off": icon_vibration_off,
    "Textures/GUI/vignette": vignette,
    "Textures/Particles/spark": particle_spark,
    "Textures/Particles/flame": particle_flame,
    "Textures/Particles/ice": particle_ice,
    "Textures/Particles/sparkle": particle_sparkle,
    "Textures/Particles/smoke": particle_smoke,
    "Textures/Particles/scorch": particle_scorch,
    "Textures/Particles/blob_shadow": blob_shadow,
    "Textures/Spells/burning_cell": burning_cell,
    "Textures/Spells/frozen_cell": frozen_cell,
    "Textures/Floor/grid_atlas": floor_atlas,
    "Textures/Floor/level_limit": level_limit,
    "Textures/Floor/ground": ground,
}


def main(assets, only=None):
    for path, make in PICTURES.items():
        if only and not any(word in path for word in only):
            continue
        save(make(), os.path.join(assets, path + ".png"))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    main(args[0] if args else os.path.join(here, "..", "assets"), args[1:])
