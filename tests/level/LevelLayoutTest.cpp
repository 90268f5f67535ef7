// A level record's units become cells: the grid, the blocked rectangles, the start cell and
// the floor under them, each value truncated toward zero first.
#include "level/LevelLayout.h"

#include <gtest/gtest.h>

#include "config/ConfigModel.h"

namespace pm {
namespace {

// Builds a record from just the fields these tests vary; the others keep their defaults. The
// positions and sizes are in the record's units, not in cells.
LevelConfigModel Record(Vector3ConfigModel origin, Vector3ConfigModel size,
                        std::vector<LevelObstaclesConfigModel> obstacles = {},
                        Vector3ConfigModel start = {}) {
    LevelConfigModel m;
    m.origin = origin;
    m.size = size;
    m.obstacles = std::move(obstacles);
    m.start = start;
    return m;
}

// Each rectangle is x, y, width and height in cells. Its corner is the truncated origin minus the
// truncated obstacle position, doubled, so it counts back from the origin.
TEST(LevelLayoutTest, GridAndBlockedCellsCountTwoCellsPerUnitFromTheOrigin) {
    struct Case {
        const char* what;
        LevelConfigModel record;
        GridPos grid;
        std::vector<GridRect> blocked;
    };
    // In the second row the corner is (10 - 8) * 2 = 4 and (5 - 2) * 2 = 6, and the size 1 by 2
    // doubles to 2 by 4. In the fractions row x is (2 + 1) * 2 = 6 in a grid 6 wide: rectangles
    // are not clipped to the grid.
    const Case cases[] = {
        {"no obstacles", Record({10, 5, 0}, {6, 4, 0}), {12, 8}, {}},
        {"an obstacle back from the origin",
         Record({10, 5, 0}, {6, 4, 0}, {{{8, 2, 0}, {1, 2, 0}}}),
         {12, 8},
         {{4, 6, 2, 4}}},
        {"an obstacle at the origin",
         Record({3, 3, 0}, {4, 4, 0}, {{{3, 3, 0}, {2, 1, 0}}}),
         {8, 8},
         {{0, 0, 4, 2}}},
        // Truncated toward zero, not floored: -1.5 is -1 and 2.9 is 2.
        {"fractions",
         Record({2.9f, 1.2f, 0}, {3.7f, 2.5f, 0}, {{{-1.5f, 0.9f, 0}, {1.9f, 1.1f, 0}}}),
         {6, 4},
         {{6, 2, 2, 2}}},
        {"obstacles in record order",
         Record({5, 5, 0}, {5, 5, 0}, {{{5, 5, 0}, {1, 1, 0}}, {{4, 3, 0}, {2, 1, 0}}}),
         {10, 10},
         {{0, 0, 2, 2}, {2, 4, 4, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelLayout layout = LevelLayout::From(c.record);
        EXPECT_EQ(layout.gridSize, c.grid);
        EXPECT_EQ(layout.blocked, c.blocked);
    }
}

TEST(LevelLayoutTest, StartCellAndFloorPlacement) {
    struct Case {
        Vector3ConfigModel origin, start;
        GridPos cell;
        glm::vec3 floor;
    };
    // The start is only truncated, neither doubled nor taken from the origin: 7.9 gives 7 and -0.5
    // gives 0. In the second row the origin becomes (-3, 2, 1), so the floor's x is (-3 - 55.5 +
    // 1) * 2 - 0.5 = -115.5 and its height -2 * (1 + 1) - 0.01 = -4.01.
    const Case cases[] = {
        // x = (10 - 55.5 + 1) * 2 - 0.5, height = -2 * (0 + 1) - 0.01, depth = (5 - 23 + 1) * 2 -
        // 0.5
        {{10, 5, 0}, {3, 4, 0}, {3, 4}, {-89.5f, -2.01f, -34.5f}},
        {{-3.7f, 2.9f, 1.5f}, {7.9f, -0.5f, 0}, {7, 0}, {-115.5f, -4.01f, -40.5f}},
    };
    for (const Case& c : cases) {
        const LevelLayout layout = LevelLayout::From(Record(c.origin, {1, 1, 0}, {}, c.start));
        EXPECT_EQ(layout.start, c.cell);
        EXPECT_FLOAT_EQ(layout.floorPosition.x, c.floor.x);
        EXPECT_FLOAT_EQ(layout.floorPosition.y, c.floor.y);
        EXPECT_FLOAT_EQ(layout.floorPosition.z, c.floor.z);
    }
}

}  // namespace
}  // namespace pm
