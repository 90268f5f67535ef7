// Where a level's configuration record puts things: the size of its grid, the cells its
// obstacle entries block, the player's start cell and the floor object under it all. The
// record counts in units of two cells from the level's origin.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "level/GridPos.h"
#include "level/GridRect.h"

namespace pm {

struct LevelConfigModel;

class LevelLayout {
public:
    static constexpr int CELLS_PER_UNIT = 2;  // every origin and size of the record is in units
    // The floor object's plane in its own units, from its corner: the placement centres it, so
    // the mesh the scene builds must be this large.
    static constexpr float FLOOR_WIDTH = 111;
    static constexpr float FLOOR_DEPTH = 46;
    static constexpr float FLOOR_SCALE = 2;           // one unit of the floor object is two cells
    static constexpr float FLOOR_OFFSET = 1;          // its centre lies a unit past the origin
    static constexpr float HALF_CELL = 0.5f;          // a cell's centre is on its whole coordinate
    static constexpr float FLOOR_BELOW_GRID = 0.01f;  // under the drawn grid, never level with it

    // The record's values are truncated toward zero, as whole units and cells.
    static LevelLayout From(const LevelConfigModel& model);

    GridPos gridSize;               // in cells
    std::vector<GridRect> blocked;  // one rectangle of cells per obstacle entry
    GridPos start;                  // the player's cell
    glm::vec3 floorPosition{0.0f};  // world position of the floor object's corner
};

}  // namespace pm
