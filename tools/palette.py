"""The one palette every generator draws from, so models, pictures and effects agree.

Colours are (r, g, b) tuples in 0..1. Warm and readable: soft greens and stone greys for the
ground, strong distinct hues for the enemies, orange/yellow for fire, cyan for ice.
"""


def hex_rgb(code):
    """'#rrggbb' -> (r, g, b) in 0..1."""
    code = code.lstrip("#")
    return tuple(int(code[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1) without changing the hue much."""
    if k <= 1.0:
        return tuple(x * k for x in c)
    return mix(c, (1.0, 1.0, 1.0), min(1.0, k - 1.0))


P = {name: hex_rgb(code) for name, code in {
    # neutrals
    "white": "#ffffff",
    "ink": "#2b2230",          # outlines: a warm near-black reads softer than pure black
    "shadow": "#3d3346",
    "cream": "#fff4dc",
    # ground: the floor atlas is light so the level's grid colour decides the final hue
    "grass_light": "#e4f2cf",
    "grass": "#cfe5b4",
    "grass_dark": "#b2cf97",
    "grass_blade": "#a5c486",
    "stone_light": "#ece6dc",
    "stone": "#d6cfc3",
    "stone_dark": "#b5ab9d",
    "soil": "#c9b79a",
    "border": "#6b5f55",
    "border_dark": "#4a413b",
    # vegetation for the terrain models
    "leaf_light": "#8fd16a",
    "leaf": "#5fae4a",
    "leaf_dark": "#3f8a3c",
    "leaf_dry": "#c9a24f",
    "leaf_dry_dark": "#a07a3a",
    "bark": "#8a5a3b",
    "bark_dark": "#633f2a",
    "bark_dry": "#9d8466",
    "petal_pink": "#f07aa8",
    "petal_yellow": "#ffd84a",
    "petal_white": "#fff6e8",
    "petal_dry": "#b88f6a",
    "mushroom_cap": "#b0704a",
    "mushroom_stem": "#e8d8bc",
    "wood": "#b8804a",
    "wood_dark": "#8a5a32",
    "gold": "#ffcc33",
    "gold_dark": "#d19a1a",
    "rock": "#9a948c",
    "rock_light": "#b8b2a8",
    "rock_dark": "#77716b",
    # the player: a friendly mage in blue
    "robe": "#3f6fd8",
    "robe_dark": "#2d4fa3",
    "robe_trim": "#ffd35a",
    "skin": "#ffd2a8",
    "beard": "#f1efe9",
    "staff": "#9a6a3e",
    "orb": "#7fe6ff",
    # enemies: each a distinct hue
    "slime": "#6fd65a",
    "slime_dark": "#3f9e3a",
    "goblin": "#9bc83a",
    "goblin_dark": "#6c8f25",
    "leather": "#8a5a32",
    "frost": "#5cc8f0",
    "frost_dark": "#2f86c8",
    "brute": "#a08a6c",
    "brute_dark": "#705f4a",
    "moss": "#6f9a45",
    "witch": "#8a3fb8",
    "witch_dark": "#5e2585",
    "ember": "#ff7a2a",
    "fox": "#4a3a6a",
    "fox_dark": "#2e2348",
    "fox_light": "#b9a8e0",
    "iron": "#7f8a96",
    "iron_dark": "#56606b",
    "rust": "#b5653a",
    "mite": "#8a6a3a",
    "mite_dark": "#5c4526",
    "bog": "#6a8a3a",
    "warden": "#d8f4ff",
    "warden_dark": "#7fb8d8",
    "cinder": "#3a2a2a",
    "cinder_dark": "#241a1a",
    "lava": "#ff5a1a",
    "eye_white": "#ffffff",
    "eye": "#231a26",
    "eye_red": "#ff3030",
    "eye_glow": "#fff27a",
    "horn": "#efe3c8",
    # magic
    "fire_core": "#fff3a0",
    "fire": "#ffb02e",
    "fire_deep": "#f2542d",
    "fire_dark": "#a8281e",
    "ice_core": "#f0ffff",
    "ice": "#7fe3ff",
    "ice_deep": "#2f8fe0",
    "ice_dark": "#1f4f9e",
    "arcane": "#c06bff",
    "arcane_dark": "#5a2a9a",
    "heal": "#6ee06a",
    "heal_dark": "#2f9e48",
    "potion": "#ff4d6d",
    "potion_dark": "#b8234a",
    "glass": "#dff4ff",
    "steel": "#dfe6ee",
    "steel_dark": "#9aa6b4",
    "aim": "#3fd0c0",
    "aim_dark": "#1f8a8a",
    "marker": "#ff3b30",
    # interface
    "ui_panel": "#fbf1dd",
    "ui_panel_edge": "#caa978",
    "ui_dark": "#3a3045",
    "star": "#ffd23f",
    "star_dark": "#e08a12",
    "star_empty": "#5a5060",
}.items()}
