#!/usr/bin/env python3
"""Writes the material descriptions (small JSON files) under assets/.

Format, read by the renderer: {"color": [r, g, b, a], "texture": "<picture path>",
"blend": "opaque" | "alpha" | "additive", "lit": true | false}, every key optional.
Models carry their colours in their vertices, so their materials are white: the game tints
a material (a frozen enemy, a level's grid colour) by changing that white.
"""

import json
import os
import sys

from gen_models import TERRAIN

WHITE = [1.0, 1.0, 1.0, 1.0]

MATERIALS = {
    # Shared by the player and untinted enemies.
    "Materials/Character": {"color": WHITE, "blend": "opaque", "lit": True},
    # Copied per enemy and tinted through its colour.
    "Materials/TintedCharacterMaterial": {"color": WHITE, "blend": "opaque", "lit": True},
    # The floor atlas; each level sets the colour to its grid colour.
    "Materials/GridMaterial": {"color": WHITE, "texture": "Textures/Floor/grid_atlas",
                               "blend": "opaque", "lit": True},
    "Materials/LevelLimitMaterial": {"color": WHITE, "texture": "Textures/Floor/level_limit",
                                     "blend": "opaque", "lit": True},
    # The bolt's core cube: copied and coloured red or blue, drawn as a glowing solid.
    "Materials/SpellMaterial": {"color": WHITE, "blend": "opaque", "lit": False},
    # The tutorial's marker: alpha blended so it can be hidden by its colour's alpha.
    "Objects/Level/Marker": {"color": WHITE, "blend": "alpha", "lit": False},
    "Objects/Terrain/block": {"color": WHITE, "blend": "opaque", "lit": True},
    # Particles of the spell and potion effects; glows add up, smoke and soot cover.
    "Materials/Particles/spark": {"color": WHITE, "texture": "Textures/Particles/spark",
                                  "blend": "additive", "lit": False},
    "Materials/Particles/flame": {"color": WHITE, "texture": "Textures/Particles/flame",
                                  "blend": "additive", "lit": False},
    "Materials/Particles/ice": {"color": WHITE, "texture": "Textures/Particles/ice",
                                "blend": "additive", "lit": False},
    "Materials/Particles/sparkle": {"color": WHITE, "texture": "Textures/Particles/sparkle",
                                    "blend": "additive", "lit": False},
    "Materials/Particles/smoke": {"color": WHITE, "texture": "Textures/Particles/smoke",
                                  "blend": "alpha", "lit": False},
    "Materials/Particles/scorch": {"color": WHITE, "texture": "Textures/Particles/scorch",
                                   "blend": "alpha", "lit": False},
    "Materials/Particles/blob_shadow": {"color": WHITE,
                                        "texture": "Textures/Particles/blob_shadow",
                                        "blend": "alpha", "lit": False},
}

# An obstacle loads its mesh and its material from the same path.
for _path in TERRAIN:
    MATERIALS[_path] = {"color": WHITE, "blend": "opaque", "lit": True}


def main(assets):
    for path, material in MATERIALS.items():
        target = os.path.join(assets, path + ".json")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", newline="\n") as f:
            f.write(json.dumps(material, sort_keys=True) + "\n")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets"))
