#!/usr/bin/env python3
"""Builds every voxel model of the game and writes it as glTF under assets/Objects.

Characters stand on y = 0, are centred on x = 0 and z = 0 (their body, not their tail or
staff) and look towards +z. They are about one unit tall, the size of a cell; bosses a little
taller, critters smaller, so each kind reads at a glance by size, outline and colour.
"""

import math
import os
import random
import sys

from voxel import Voxels, save


def front(v, z):
    """Cells of the model at depth z: the layer its face is painted on."""
    return lambda x, y, zz: zz == z


# ------------------------------------------------------------------------- the player

def me():
    # A friendly mage: blue robe with a golden hem, white beard, pointed hat, staff and orb.
    v = Voxels()
    v.mirror_box(1, 3, 0, 1, -1, 2, "leather")                 # boots
    v.box(-4, 4, 1, 4, -3, 3, "robe")                           # flared hem
    v.box(-3, 3, 4, 9, -2, 2, "robe")                           # body
    v.paint("robe_trim", lambda x, y, z: y == 1)
    v.paint("leather", lambda x, y, z: y == 5)                  # belt
    v.box(-1, 1, 5, 6, 2, 3, "robe_trim")                       # buckle
    v.mirror_box(3, 5, 5, 9, -1, 2, "robe_dark")                # sleeves
    v.mirror_box(3, 5, 4, 5, 0, 2, "skin")                      # hands
    v.box(-3, 3, 9, 14, -3, 3, "skin")                          # head
    v.box(-3, 3, 9, 14, -3, -2, "beard")                        # hair at the back
    v.mirror_set(1, 12, 2, "eye")
    v.box(-1, 1, 11, 12, 3, 4, "skin")                          # nose
    v.box(-2, 2, 9, 11, 3, 4, "beard")                          # beard
    v.box(-3, 3, 9, 10, 2, 3, "beard")
    v.box(-1, 1, 7, 9, 2, 4, "beard")
    v.box(-5, 5, 14, 15, -5, 5, "robe_dark")                    # hat brim
    v.box(-3, 3, 15, 17, -3, 3, "robe")
    v.paint("robe_trim", lambda x, y, z: y == 15 and abs(z + 0.5) < 3.5)
    v.box(-2, 2, 17, 19, -2, 2, "robe")
    v.box(-1, 1, 19, 20, -2, 1, "robe")
    v.box(-1, 1, 20, 21, -3, -1, "robe")                        # tip bent backwards
    v.set(0, 16, 3, "robe_trim")                                # a star on the hat
    v.box(5, 6, 0, 15, 1, 2, "staff")
    v.blob(5.5, 16.0, 1.5, 1.6, 1.6, 1.6, "orb")
    return v, 0.052


# ------------------------------------------------------------------------- the enemies

def enemy1():
    # Moss Slime: a round green blob with big eyes and a sprout on top.
    v = Voxels()
    v.blob(0, 4.5, 0, 5.2, 4.6, 5.2, "slime", only=lambda x, y, z: y >= 0)
    v.paint("slime_dark", lambda x, y, z: y <= 1)
    v.mirror_box(1, 3, 4, 7, 4, 5, "eye_white")
    v.mirror_box(1, 2, 4, 6, 5, 6, "eye")
    v.box(-1, 1, 2, 3, 5, 6, "slime_dark")                      # mouth
    v.box(0, 1, 9, 11, 0, 1, "leaf_dark")
    v.box(1, 3, 10, 11, 0, 1, "leaf")
    v.box(-2, 0, 11, 12, 0, 1, "leaf")
    v.set(-3, 7, 2, "eye_white")                                # shine
    return v, 0.062


def enemy2():
    # Goblin Scout: small and green, with long pointed ears and a dagger.
    v = Voxels()
    v.mirror_box(1, 3, 0, 1, -1, 2, "goblin_dark")
    v.mirror_box(1, 2, 1, 3, -1, 1, "goblin")
    v.box(-3, 3, 3, 7, -2, 2, "leather")
    v.paint("mite_dark", lambda x, y, z: y == 3)
    v.mirror_box(3, 4, 3, 7, -1, 1, "goblin")
    v.box(3, 4, 4, 5, 1, 5, "steel")                            # dagger held forward
    v.box(-3, 3, 7, 12, -3, 3, "goblin")
    v.mirror_box(3, 6, 9, 11, -1, 1, "goblin")                  # ears
    v.mirror_box(6, 7, 10, 12, -1, 0, "goblin")
    v.mirror_box(4, 6, 9, 10, -1, 1, "goblin_dark")
    v.mirror_set(1, 10, 2, "eye_glow")
    v.mirror_set(1, 10, 3, "eye")
    v.box(-1, 1, 8, 10, 3, 4, "goblin_dark")                    # big nose
    v.box(-2, 2, 8, 9, 2, 3, "eye")                             # grin
    v.box(-3, 3, 12, 13, -3, 2, "leather")                      # cap
    return v, 0.056


def enemy3():
    # Frost Imp: a small icy devil with white horns and crystal wings.
    v = Voxels()
    v.mirror_box(1, 2, 0, 3, -1, 1, "frost_dark")
    v.blob(0, 5, 0, 3.2, 3.0, 2.6, "frost")
    v.paint("ice_core", lambda x, y, z: z >= 2 and y <= 6)      # pale belly
    v.mirror_box(3, 4, 4, 7, -1, 1, "frost_dark")               # arms
    v.box(-3, 3, 7, 11, -2, 3, "frost")
    v.mirror_box(2, 3, 11, 13, 0, 1, "horn")
    v.mirror_box(3, 4, 12, 14, 0, 1, "horn")
    v.mirror_set(1, 9, 2, "ice_dark")
    v.mirror_set(1, 9, 3, "eye")
    v.box(-1, 1, 8, 9, 2, 3, "ice_dark")
    v.mirror_box(3, 7, 6, 10, -3, -2, "ice")                    # wings
    v.mirror_box(5, 8, 8, 11, -3, -2, "ice")
    v.mirror_box(7, 8, 10, 12, -3, -2, "ice_core")
    v.line((0, 4, -3), (0, 2, -6), "frost_dark")                # tail
    v.set(0, 3, -6, "ice")
    return v, 0.058


def enemy4():
    # Stone Brute: a hulking mossy rock creature, hunched, with huge fists and a small head.
    v = Voxels()
    v.mirror_box(2, 5, 0, 4, -2, 2, "brute_dark")
    v.box(-5, 5, 3, 11, -3, 3, "brute")
    v.box(-6, 6, 9, 13, -4, 2, "brute")                         # hunched shoulders
    v.paint("moss", lambda x, y, z: y == 12 and (x + z) % 3 != 0)
    v.mirror_box(6, 9, 5, 12, -2, 2, "brute")                   # arms
    v.mirror_box(6, 9, 1, 5, -2, 3, "brute_dark")               # fists
    v.mirror_set(7, 5, 2, "moss")
    v.box(-3, 3, 11, 16, 0, 5, "brute_dark")                    # head set forward
    v.box(-3, 3, 15, 16, 0, 6, "moss")                          # mossy scalp and brow
    v.mirror_box(1, 2, 13, 14, 4, 6, "eye_glow")
    v.box(-2, 2, 11, 12, 5, 6, "brute")                         # jaw
    v.paint("brute_dark", lambda x, y, z: y in (6, 7) and z == 2 and abs(x + 0.5) < 3)
    return v, 0.062


def enemy5():
    # Ember Witch: a purple witch with a crooked hat, flame-red hair and an ember orb.
    v = Voxels()
    v.box(-4, 4, 0, 3, -3, 3, "witch_dark")
    v.box(-3, 3, 3, 9, -2, 2, "witch")
    v.paint("ember", lambda x, y, z: y == 0)
    v.mirror_box(3, 5, 5, 9, -1, 2, "witch_dark")               # sleeves
    v.mirror_box(3, 5, 4, 5, 0, 2, "skin")
    v.box(-3, 3, 9, 13, -2, 3, "skin")
    v.box(-3, 3, 9, 14, -3, -2, "ember")                        # hair
    v.mirror_box(3, 4, 7, 13, -2, 2, "ember")
    v.mirror_set(1, 11, 2, "eye")
    v.box(-1, 1, 10, 11, 3, 4, "skin")
    v.box(-6, 6, 13, 14, -5, 6, "witch_dark")                   # brim
    v.box(-3, 3, 14, 17, -3, 3, "witch")
    v.paint("ember", lambda x, y, z: y == 14 and abs(z + 0.5) < 3.5 and abs(x + 0.5) < 3.5)
    v.box(-2, 2, 17, 19, -2, 2, "witch")
    v.box(-1, 1, 19, 21, -3, 0, "witch")
    v.box(-1, 1, 21, 22, -4, -2, "witch")
    v.blob(5.5, 5.0, 3.0, 1.7, 1.7, 1.7, "lava")                # ember orb
    v.set(5, 6, 4, "fire_core")
    return v, 0.052


def enemy6():
    # Shadow Fox: a sleek dark fox on four legs with glowing eyes and a pale-tipped tail.
    v = Voxels()
    for z in (2, -5):
        v.mirror_box(1, 3, 0, 3, z, z + 2, "fox_dark")
    v.box(-3, 3, 3, 7, -6, 4, "fox")
    v.paint("fox_light", lambda x, y, z: z == 3 and y <= 5)
    v.box(-3, 3, 6, 11, 3, 8, "fox")
    v.box(-2, 2, 6, 9, 8, 11, "fox")                            # snout
    v.box(-2, 2, 6, 7, 8, 11, "fox_light")
    v.box(-1, 1, 8, 9, 10, 11, "eye")                           # nose
    v.mirror_box(1, 3, 9, 10, 7, 8, "eye_glow")
    v.mirror_box(1, 3, 11, 13, 4, 6, "fox")                     # ears
    v.mirror_set(2, 13, 4, "fox_dark")
    v.mirror_set(1, 11, 5, "fox_light")
    v.line((0, 6, -6), (0, 10, -10), "fox", thickness=1)        # tail
    v.paint("fox_light", lambda x, y, z: z <= -10)
    return v, 0.052


def enemy7():
    # Iron Golem: a boxy steel giant with rust patches, a glowing core and a visor slit.
    v = Voxels()
    v.mirror_box(1, 4, 0, 5, -2, 2, "iron_dark")
    v.box(-5, 5, 5, 13, -3, 3, "iron")
    v.box(-2, 2, 8, 11, 3, 4, "eye_glow")                       # core
    v.box(-3, 3, 8, 11, 2, 3, "iron_dark")
    v.mirror_box(5, 8, 10, 14, -2, 2, "iron_dark")              # shoulders
    v.mirror_box(5, 8, 4, 10, -2, 2, "iron")
    v.mirror_box(5, 8, 1, 4, -2, 3, "iron_dark")                # fists
    v.box(-3, 3, 13, 18, -2, 3, "iron")
    v.box(-2, 2, 15, 16, 2, 3, "eye_glow")                      # visor
    v.box(-1, 1, 18, 20, 0, 1, "rust")                          # crest
    v.paint("rust", lambda x, y, z: (x * 7 + y * 3 + z * 5) % 11 == 0 and y < 13)
    return v, 0.056


def enemy8():
    # Bog Mite: a low swamp beetle with a split shell, red eyes and mandibles.
    v = Voxels()
    v.blob(0, 2.5, -0.5, 4.5, 3.2, 5.0, "mite", only=lambda x, y, z: y >= 1)
    v.paint("mite_dark", lambda x, y, z: x in (-1, 0) and y >= 3)
    v.paint("bog", lambda x, y, z: y == 1)
    for z in (-3, 0, 3):
        v.mirror_box(3, 6, 1, 2, z, z + 1, "mite_dark")
        v.mirror_box(5, 6, 0, 1, z, z + 1, "mite_dark")
    v.box(-2, 2, 1, 4, 4, 7, "bog")                             # head
    v.mirror_set(1, 3, 6, "eye_red")
    v.mirror_box(1, 2, 1, 2, 7, 9, "horn")                      # mandibles
    v.line((1, 4, 6), (3, 7, 8), "mite_dark")                   # antennae
    v.line((-2, 4, 6), (-4, 7, 8), "mite_dark")
    return v, 0.07


def enemy9():
    # Rime Warden: a tall knight of ice with a crystal crown, a shield and an ice blade.
    v = Voxels()
    v.mirror_box(1, 3, 0, 6, -1, 2, "warden_dark")
    v.mirror_box(1, 3, 0, 1, -1, 3, "ice_dark")
    v.box(-4, 4, 6, 13, -2, 2, "warden")
    v.paint("ice_deep", lambda x, y, z: y == 7)
    v.mirror_box(4, 7, 11, 14, -2, 2, "ice")                    # pauldrons
    v.mirror_set(5, 14, 0, "ice_core")
    v.mirror_box(4, 6, 6, 11, -1, 1, "warden_dark")
    v.box(-8, -7, 5, 12, -2, 3, "ice_deep")                     # shield
    v.box(-9, -8, 7, 10, 0, 1, "ice_core")
    v.box(6, 7, 3, 19, 1, 2, "ice")                             # blade
    v.box(5, 8, 6, 7, 1, 2, "ice_deep")
    v.box(6, 7, 19, 20, 1, 2, "ice_core")
    v.box(-3, 3, 13, 18, -2, 3, "warden")
    v.paint("ice_dark", lambda x, y, z: y == 15 and z == 2 and abs(x + 0.5) < 2.5)
    v.mirror_set(1, 15, 2, "ice")
    v.mirror_box(2, 3, 18, 20, 0, 1, "ice")                     # crown
    v.box(-1, 1, 18, 21, 0, 1, "ice_core")
    return v, 0.05


def enemy10():
    # Cinder Lord: the biggest, a charcoal demon with lava cracks, horns and a burning crown.
    v = Voxels()
    v.mirror_box(1, 4, 0, 6, -2, 2, "cinder")
    v.box(-5, 5, 6, 15, -3, 3, "cinder")
    v.box(-5, 5, 3, 15, -4, -3, "fire_dark")                    # cape
    v.paint("lava", lambda x, y, z: (x * 5 + y * 7 + z * 3) % 13 == 0)
    v.box(-2, 2, 9, 12, 3, 4, "fire")                           # glowing chest
    v.mirror_box(5, 8, 7, 14, -2, 2, "cinder")
    v.mirror_box(5, 8, 5, 7, -2, 2, "fire")                     # burning fists
    v.box(-3, 3, 15, 20, -2, 3, "cinder_dark")
    v.mirror_box(1, 3, 17, 18, 2, 3, "eye_glow")
    v.box(-1, 1, 16, 17, 2, 3, "lava")
    v.mirror_box(3, 5, 18, 20, 0, 2, "horn")
    v.mirror_box(4, 5, 20, 23, 0, 1, "horn")
    for x in (-2, 0, 1):
        v.set(x, 20, 1, "fire")
    v.mirror_set(1, 21, 1, "fire_core")
    return v, 0.052


# -------------------------------------------------------------------------- terrain

TERRAIN_SCALE = 1.0 / 16.0  # 16 cells per world unit: a cell of the grid is 16 x 16


def bush():
    v = Voxels()
    rng = random.Random(1)
    v.blob(0, 4.5, 0, 6, 5, 6, "leaf")
    for _ in range(5):
        a = rng.random() * 2 * math.pi
        v.blob(3.5 * math.cos(a), 3 + rng.random() * 2, 3.5 * math.sin(a), 3.2, 3, 3.2, "leaf")
    v.carve(lambda x, y, z: y < 0)
    v.paint("leaf_light", lambda x, y, z: y >= 8)
    v.paint("leaf_dark", lambda x, y, z: y <= 1)
    for _ in range(6):  # berries
        a = rng.random() * 2 * math.pi
        v.set(int(round(5.5 * math.cos(a))), 4 + rng.randrange(0, 3),
              int(round(5.5 * math.sin(a))), "potion")
    return v


def bush2():
    v = Voxels()
    v.blob(-2.5, 4, 0, 4.5, 4.5, 4.5, "leaf_dark")
    v.blob(2.5, 5.5, 0.5, 4.5, 5.5, 4.5, "leaf")
    v.carve(lambda x, y, z: y < 0)
    v.paint("leaf_light", lambda x, y, z: y >= 9)
    rng = random.Random(2)
    for _ in range(8):  # blossoms
        x, z = rng.randrange(-6, 7), rng.randrange(-4, 5)
        tops = [k[1] for k in v.cells if k[0] == x and k[2] == z]
        if tops:
            v.set(x, max(tops) + 1, z, "petal_pink")
    return v


def tree():
    v = Voxels()
    v.column(0, 0, 1.6, 0, 10, "bark")
    v.column(0, 0, 2.2, 0, 1, "bark_dark")
    rng = random.Random(3)
    v.blob(0, 15, 0, 7, 6, 7, "leaf")
    for _ in range(6):
        a = rng.random() * 2 * math.pi
        v.blob(4.5 * math.cos(a), 12.5 + rng.random() * 3, 4.5 * math.sin(a), 3.5, 3.5, 3.5,
               "leaf")
    v.paint("leaf_light", lambda x, y, z: y >= 18)
    v.paint("leaf_dark", lambda x, y, z: y <= 10 and v.cells.get((x, y, z)) == "leaf")
    return v


def tree2():
    # A pine: stacked tiers narrowing towards the top.
    v = Voxels()
    v.column(0, 0, 1.3, 0, 7, "bark")
    for base, radius, height in ((5, 7.5, 6), (10, 6.0, 5), (14, 4.5, 5), (18, 3.0, 4), (21, 1.6, 4)):
        for i in range(height):
            r = radius * (1.0 - i / height) + 0.8
            v.column(0, 0, r, base + i, base + i + 1, "leaf_dark" if i == 0 else "leaf")
    v.paint("leaf_light", lambda x, y, z: y >= 23)
    return v


def bush_dry():
    v = Voxels()
    rng = random.Random(4)
    v.blob(0, 3.5, 0, 5.5, 4, 5.5, "leaf_dry")
    v.carve(lambda x, y, z: y < 0 or rng.random() < 0.18)
    v.paint("leaf_dry_dark", lambda x, y, z: y <= 1)
    for _ in range(6):  # bare twigs poking out
        a = rng.random() * 2 * math.pi
        v.line((0, 2, 0), (6.5 * math.cos(a), 6 + rng.random() * 3, 6.5 * math.sin(a)),
               "bark_dry")
    return v


def tree_dry():
    v = Voxels()
    v.column(0, 0, 1.4, 0, 12, "bark_dry")
    v.column(0, 0, 2.0, 0, 1, "bark_dark")
    for a, y, length, rise in ((0.3, 8, 6, 4), (2.4, 10, 5, 5), (4.2, 6, 5, 3),
                               (1.5, 12, 4, 5), (5.3, 11, 4, 4)):
        v.line((0, y, 0), (length * math.cos(a), y + rise, length * math.sin(a)), "bark_dry")
    v.column(0, 0, 0.8, 12, 17, "bark_dry")
    return v


def tree_dry2():
    # A crooked old tree hanging on to a few brown leaves.
    v = Voxels()
    v.line((0, 0, 0), (1, 6, 0), "bark", thickness=1)
    v.line((1, 6, 0), (-1, 12, 1), "bark", thickness=1)
    v.line((-1, 12, 1), (-5, 16, 1), "bark")
    v.line((-1, 11, 1), (4, 15, -1), "bark")
    v.line((0, 8, 0), (4, 10, 3), "bark")
    v.blob(-5, 16.5, 1, 2.6, 2.0, 2.6, "leaf_dry")
    v.blob(4, 15.5, -1, 2.8, 2.2, 2.8, "leaf_dry_dark")
    v.blob(4.5, 10.5, 3.5, 2.0, 1.6, 2.0, "leaf_dry")
    v.box(-2, 3, 0, 1, -2, 3, "bark_dark")                      # roots
    return v


def chest():
    v = Voxels()
    v.box(-5, 5, 0, 5, -4, 4, "wood")
    v.box(-5, 5, 5, 7, -4, 4, "wood_dark")                      # lid
    v.box(-4, 4, 7, 8, -3, 3, "wood_dark")
    v.paint("gold", lambda x, y, z: x in (-4, 3))               # bands
    v.paint("gold_dark", lambda x, y, z: y == 0)
    v.box(-1, 1, 3, 6, 4, 5, "gold")                            # lock
    v.set(-1, 4, 5, "ink")
    return v


def flower_patch(petals, stem, seed, droop=False):
    v = Voxels()
    rng = random.Random(seed)
    for i in range(7):
        a = i * 2.4 + rng.random()
        r = 1.5 + 4.0 * rng.random()
        x, z = int(round(r * math.cos(a))), int(round(r * math.sin(a)))
        h = 3 + rng.randrange(0, 4)
        v.box(x, x + 1, 0, h, z, z + 1, stem)
        hx = x + (1 if droop else 0)
        hy = h - (1 if droop else 0)
        colour = petals[i % len(petals)]
        for dx, dz in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            v.set(hx + dx, hy, z + dz, colour)
        v.set(hx, hy + 1, z, "petal_yellow" if not droop else "leaf_dry_dark")
    for _ in range(10):  # a little grass at their feet
        x, z = rng.randrange(-6, 7), rng.randrange(-6, 7)
        v.box(x, x + 1, 0, 1 + rng.randrange(0, 2), z, z + 1, stem)
    return v


def flowers():
    return flower_patch(("petal_pink", "petal_white", "petal_yellow"), "leaf", 5)


def flowers_dry():
    return flower_patch(("petal_dry", "leaf_dry"), "leaf_dry_dark", 6, droop=True)


def mushroom_dry():
    v = Voxels()
    for x, z, h, r in ((-2, -1, 5, 3.0), (3, 1, 3, 2.2), (-1, 3, 2, 1.6)):
        v.column(x + 0.5, z + 0.5, 0.8, 0, h, "mushroom_stem")
        v.blob(x + 0.5, h + 0.5, z + 0.5, r, 1.4, r, "mushroom_cap",
               only=lambda xx, yy, zz, h=h: yy >= h)
    v.paint("leaf_dry_dark", lambda x, y, z: y == 0 and v.cells[(x, y, z)] == "mushroom_stem")
    return v


def rock():
    # A boulder for blocked cells.
    v = Voxels()
    rng = random.Random(7)
    v.blob(0, 4, 0, 7, 7, 7, "rock")
    for _ in range(5):
        a = rng.random() * 2 * math.pi
        v.blob(4 * math.cos(a), 3 + rng.random() * 3, 4 * math.sin(a), 4, 4, 4, "rock")
    v.carve(lambda x, y, z: y < 0)
    v.paint("rock_light", lambda x, y, z: y >= 9)
    v.paint("rock_dark", lambda x, y, z: y <= 1)
    v.paint("moss", lambda x, y, z: y >= 10 and (x * 3 + z * 5) % 7 == 0)
    return v


def block():
    # A stone block one cell across and one unit tall, for rectangles of blocked cells.
    v = Voxels()
    tones = ("rock", "rock_light", "rock_dark", "rock")
    for x in range(-4, 4):
        for y in range(0, 8):
            for z in range(-4, 4):
                # Solid through, so the mesher leaves no inner faces to be drawn unseen.
                # Tones in 2 x 2 patches: stones, not static.
                v.set(x, y, z, tones[((x // 2) * 7 + (y // 2) * 13 + (z // 2) * 5) % 4])
    v.paint("moss", lambda x, y, z: y == 7 and (x * 5 + z * 3) % 4 == 0)
    return v


def marker():
    # A flat red frame a little smaller than a cell, lying on the ground.
    v = Voxels()
    v.box(-8, 8, 0, 1, -8, 8, "marker")
    v.carve(lambda x, y, z: abs(x + 0.5) < 6 and abs(z + 0.5) < 6)
    return v


# ------------------------------------------------------------------------- the bolts
# Each kind of bolt has a shape of its own, so they tell apart without their colours: a round
# ember for fire, a long faceted shard for ice. Both lie along z, the way they fly.

def bolt_fire():
    # A round ember with a glowing heart and a flick of flame at its top. Built of coarse
    # cells: a crowd of bolts fills the screen, so each is a hundred triangles, not hundreds.
    v = Voxels()
    v.blob(0, 2, 0, 2, 2, 2, "fire_deep")
    v.paint("fire", lambda x, y, z: y >= 2 or abs(x + 0.5) + abs(z + 0.5) < 1.5)
    v.paint("fire_core", lambda x, y, z: y >= 3 and abs(x + 0.5) + abs(z + 0.5) < 1)
    v.set(0, 4, 0, "fire_core")
    return v, 0.08  # about 0.32 across


def bolt_ice():
    # A shard: a long double pyramid of ice, stepped into facets, with a pale ridge.
    v = Voxels()
    for x in range(-3, 3):
        for y in range(0, 6):
            for z in range(-8, 8):
                dx, dy, dz = abs(x + 0.5) / 3.0, abs(y - 2.5) / 3.0, abs(z + 0.5) / 8.0
                if dx + dy + dz <= 1.0:
                    v.set(x, y, z, "ice")
    v.paint("ice_deep", lambda x, y, z: y <= 1)
    v.paint("ice_core", lambda x, y, z: y >= 4 or (abs(x + 0.5) < 1 and y >= 3))
    return v, 0.045  # about 0.7 long


BOLTS = {
    "Objects/Spells/firebolt_ember": bolt_fire,
    "Objects/Spells/ice_shard": bolt_ice,
}

CHARACTERS = {
    "Objects/Characters/me": me,
    "Objects/Characters/enemy1": enemy1,
    "Objects/Characters/enemy2": enemy2,
    "Objects/Characters/enemy3": enemy3,
    "Objects/Characters/enemy4": enemy4,
    "Objects/Characters/enemy5": enemy5,
    "Objects/Characters/enemy6": enemy6,
    "Objects/Characters/enemy7": enemy7,
    "Objects/Characters/enemy8": enemy8,
    "Objects/Characters/enemy9": enemy9,
    "Objects/Characters/enemy10": enemy10,
}

TERRAIN = {
    "Objects/Terrain/bush": bush,
    "Objects/Terrain/bush2": bush2,
    "Objects/Terrain/tree": tree,
    "Objects/Terrain/tree2": tree2,
    "Objects/Terrain/bush-dry": bush_dry,
    "Objects/Terrain/tree-dry": tree_dry,
    "Objects/Terrain/tree-dry2": tree_dry2,
    "Objects/Terrain/chest": chest,
    "Objects/Terrain/flowers": flowers,
    "Objects/Terrain/flowers-dry": flowers_dry,
    "Objects/Terrain/mushroom-dry": mushroom_dry,
    "Objects/Terrain/rock": rock,
}


def main(assets):
    for path, make in CHARACTERS.items():
        model, scale = make()
        save(model, os.path.join(assets, path + ".gltf"), scale)
    for path, make in TERRAIN.items():
        save(make(), os.path.join(assets, path + ".gltf"), TERRAIN_SCALE)
    save(block(), os.path.join(assets, "Objects/Terrain/block.gltf"), 0.125)
    save(marker(), os.path.join(assets, "Objects/Level/Marker.gltf"), (0.05, 0.02, 0.05))
    for path, make in BOLTS.items():
        model, scale = make()
        save(model, os.path.join(assets, path + ".gltf"), scale)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets"))
