#include "level/LevelLayout.h"

#include "config/ConfigModel.h"

namespace pm {

LevelLayout LevelLayout::From(const LevelConfigModel& m) {
    const int ox = static_cast<int>(m.origin.x), oy = static_cast<int>(m.origin.y),
              oz = static_cast<int>(m.origin.z);
    const int sx = static_cast<int>(m.size.x), sy = static_cast<int>(m.size.y);
    constexpr int U = CELLS_PER_UNIT;
    LevelLayout layout;
    layout.gridSize = {U * sx, U * sy};
    // An obstacle's origin counts back from the level's: a larger origin lies nearer cell 0.
    for (const LevelObstaclesConfigModel& o : m.obstacles)
        layout.blocked.push_back({U * (ox - static_cast<int>(o.origin.x)),
                                  U * (oy - static_cast<int>(o.origin.y)),
                                  U * static_cast<int>(o.size.x), U * static_cast<int>(o.size.y)});
    layout.start = {static_cast<int>(m.start.x), static_cast<int>(m.start.y)};
    // The grid's y runs along the world's depth.
    layout.floorPosition = {(ox - FLOOR_WIDTH * 0.5f + FLOOR_OFFSET) * FLOOR_SCALE - HALF_CELL,
                            -FLOOR_SCALE * (oz + FLOOR_OFFSET) - FLOOR_BELOW_GRID,
                            (oy - FLOOR_DEPTH * 0.5f + FLOOR_OFFSET) * FLOOR_SCALE - HALF_CELL};
    return layout;
}

}  // namespace pm
