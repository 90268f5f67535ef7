// The arena's floor as one mesh and one picture instead of a quad per cell. The cells show
// the floor atlas's sixteen tiles in turn (cell x, y shows tile (y * width + x) mod 16), so
// the pattern repeats every sixteen cells either way: one picture of 16 x 16 cells, baked
// from the atlas, repeats over a few large quads. The quads leave out the ground under the
// blocks, which hide it. Fewer, larger triangles: a software GL shades the screen in 4 x 4
// blocks, and every edge crossing one shades that block once more.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "level/GridRect.h"

namespace pm {

class Mesh;
class Texture;

class ArenaFloor {
public:
    static constexpr int PERIOD = 16;       // tiles in the atlas, each cell the next
    static constexpr int CELL_PIXELS = 64;  // a cell's side in the baked picture
    // Of each atlas tile a cell shows the part inside this margin (in atlas widths), which
    // keeps neighbouring tiles from bleeding in.
    static constexpr float INSET = 0.025f;
    // How far inside a block's cells the floor still reaches: a block stands 0.05 in from
    // its cells' edge, and the floor runs on under its sides so no seam opens between them.
    static constexpr float HOLE_INSET = 0.2f;

    // Where tile k (0..15) lies in the atlas: u and v of its shown part, low then high.
    static glm::vec4 TileUv(int k);

    // The repeating picture for an arena `width` cells wide, cell (0, 0) at its top left,
    // x to the right and the grid's y downwards, each cell its tile's shown part.
    static std::shared_ptr<Texture> Bake(const Texture& atlas, int width);

    // The floor of a `width` x `height` grid (cell x, y centred on x, 0, y; faces up) with
    // the `blocked` rectangles left out, textured for Bake's picture.
    static std::shared_ptr<Mesh> Build(int width, int height, const std::vector<GridRect>& blocked);
};

}  // namespace pm
