/*
 * Runs the path finder and a plain reference search on the same small grids and compares both the
 * route and the order in which cells are selected. Fixed cases spell out the expected text for
 * budgets, blocked goals and equal costs, and random cases take the reference's answer as the
 * expected one. Both searches see the grid only through a callback and report selections through
 * an observer, which is how the wrappers here collect comparable results. The reference is checked
 * in turn: its routes must be walkable and, when nothing limits the search, as short as a
 * breadth-first search finds.
 */
#include "level/PathFinder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "level/ReferencePathFinder.h"

namespace pm {
namespace {

// '#' is a level obstacle, 'C' a character: solid, yet the level lets routes through it.
struct TestGrid {
    int width = 0;
    int height = 0;
    std::vector<char> cells;

    // One of the factors is widened before multiplying, so the cell count is computed in size_t
    // and not in int.
    TestGrid(int w, int h) : width(w), height(h), cells(static_cast<size_t>(w) * h, '.') {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Cells lie row by row, so in a grid 5 wide (2,1) is index 7. There is no range check: the
    // caller must know that the cell is inside.
    char& At(int x, int y) { return cells[static_cast<size_t>(y) * width + x]; }
    char At(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
    // Inside must be tested first, since At would index out of the table for a foreign cell. Cells
    // outside thus count as blocked, and 'C' passes because only '#' blocks.
    bool IsUnblocked(int x, int y) const { return Inside(x, y) && At(x, y) != '#'; }
};

// `distance` matters only when `toDistance` is set, and `to` is then the point to get away from. A
// `maxSteps` of 0 or less means no limit.
struct Query {
    bool toDistance = false;
    GridPos from;
    GridPos to;
    float distance = 0.0f;
    int maxSteps = 0;
};

// The texts are what the tests compare, so that a failure prints readable cells; `cells` keeps the
// route for the checks that walk it.
struct Outcome {
    std::vector<GridPos> cells;
    std::string route;
    std::string selections;
};

// The expected strings in the case table are written in exactly this form, with one space between
// cells and nothing for an empty list. A change here means changing them too.
std::string Text(const std::vector<GridPos>& cells) {
    std::string text;
    for (const GridPos& p : cells) {
        if (!text.empty()) text += ' ';
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    }
    return text;
}

Outcome RunOurs(PathFinder& finder, const TestGrid& grid, const Query& q) {
    std::vector<GridPos> selected;
    finder.SetSelectionObserver([&](GridPos p) { selected.push_back(p); });
    const auto isUnblocked = [&grid](int x, int y) { return grid.IsUnblocked(x, y); };
    const std::vector<GridPos> route =
        q.toDistance ? finder.GetRouteToDistance(q.from, q.to, q.distance, q.maxSteps, isUnblocked)
                     : finder.GetRoute(q.from, q.to, q.maxSteps, isUnblocked);
    // The finder belongs to the caller and lives on, while the observer refers to the local
    // `selected`. Left in place, it would write to a dead vector on the next search.
    finder.SetSelectionObserver(nullptr);
    return {route, Text(route), Text(selected)};
}

// Uses a new finder of exactly the grid's size, so no earlier search can influence the result.
Outcome RunOurs(const TestGrid& grid, const Query& q) {
    PathFinder finder(grid.width, grid.height);
    return RunOurs(finder, grid, q);
}

Outcome RunReference(const TestGrid& grid, const Query& q) {
    std::vector<GridPos> selected;
    ReferencePathFinder finder([&grid](int x, int y) { return grid.IsUnblocked(x, y); });
    finder.selectionObserver = [&](GridPos p) { selected.push_back(p); };
    const std::vector<GridPos> route =
        q.toDistance ? finder.GetRouteToDistance(q.from, q.to, q.distance, q.maxSteps)
                     : finder.GetRoute(q.from, q.to, q.maxSteps);
    return {route, Text(route), Text(selected)};
}

// Fewest edge steps from `from` (inside the grid) to `to` over passable cells, or -1.
int ShortestSteps(const TestGrid& grid, GridPos from, GridPos to) {
    if (from == to) return 0;
    // -1 marks a cell not reached yet; any other value is its final distance.
    std::vector<int> steps(grid.cells.size(), -1);
    auto stepsAt = [&](GridPos p) -> int& {
        return steps[static_cast<size_t>(p.y) * grid.width + p.x];
    };
    std::deque<GridPos> queue{from};
    stepsAt(from) = 0;
    while (!queue.empty()) {
        const GridPos p = queue.front();
        queue.pop_front();
        for (GridPos d : {GridPos{-1, 0}, GridPos{1, 0}, GridPos{0, -1}, GridPos{0, 1}}) {
            const GridPos n = p + d;
            // The passability test comes first because it also rejects cells outside the grid, for
            // which stepsAt has no entry. Cells already reached are skipped, as breadth-first
            // order gave them their fewest steps the first time.
            if (!grid.IsUnblocked(n.x, n.y) || stepsAt(n) >= 0) continue;
            stepsAt(n) = stepsAt(p) + 1;
            if (n == to) return stepsAt(n);
            queue.push_back(n);
        }
    }
    return -1;
}

// Each cell an edge step from the one before, starting next to `from`, all passable.
bool IsWalkable(const TestGrid& grid, GridPos from, const std::vector<GridPos>& route) {
    GridPos previous = from;
    for (const GridPos& p : route) {
        // The sum is 0 for standing still and 2 for a diagonal, so only edge steps pass. An empty
        // route counts as walkable, which is why callers check for emptiness themselves.
        if (std::abs(p.x - previous.x) + std::abs(p.y - previous.y) != 1) return false;
        if (!grid.IsUnblocked(p.x, p.y)) return false;
        previous = p;
    }
    return true;
}

struct EdgeCase {
    const char* name;
    int width;
    int height;
    std::vector<GridPos> obstacles;
    std::vector<GridPos> characters;
    Query query;
    const char* route;
    const char* selections;  // every selection, in order
};

class PathFinderEdgeCaseTest : public ::testing::TestWithParam<EdgeCase> {};

// Both searches are held to the same literals, not just to each other, so an error they share
// would still show. An empty expected route stands for both "not found" and "already there".
TEST_P(PathFinderEdgeCaseTest, BothSearchesGiveTheExpectedRouteAndSelections) {
    const EdgeCase& c = GetParam();
    TestGrid grid(c.width, c.height);
    for (GridPos p : c.obstacles) grid.At(p.x, p.y) = '#';
    for (GridPos p : c.characters) grid.At(p.x, p.y) = 'C';

    const Outcome ours = RunOurs(grid, c.query);
    EXPECT_EQ(ours.route, c.route);
    EXPECT_EQ(ours.selections, c.selections);
    const Outcome reference = RunReference(grid, c.query);
    EXPECT_EQ(reference.route, c.route) << "reference";
    EXPECT_EQ(reference.selections, c.selections) << "reference";
}

Query Route(GridPos from, GridPos to, int maxSteps) {
    return {false, from, to, 0.0f, maxSteps};
}
Query Away(GridPos from, GridPos to, float distance, int maxSteps) {
    return {true, from, to, distance, maxSteps};
}

// From (5,5) the four neighbours at distance 1 come first, then (3,5), the first one at distance
// 2. A budget does not change the order, so three cases share this text.
const char* const AWAY_SELECTIONS = "(4,5) (6,5) (5,4) (5,6) (3,5)";

// A search succeeds only while budget is left after the goal is selected: a goal selected as
// number n needs a budget of n + 1. The neighbour goal, selected first, fails with 1 and is found
// with 2; the away goal, selected fifth, fails with 5 and is found with 6. Reaching the distance
// exactly is enough: (0,0) to (3,4) is 5, so that case has nothing to do. With 2.5 the cell (3,5)
// at distance 2 is too near and the route goes on to (2,5).
INSTANTIATE_TEST_SUITE_P(
    Cases, PathFinderEdgeCaseTest,
    ::testing::Values(
        EdgeCase{"NeighbourGoal", 8, 8, {}, {}, Route({2, 2}, {3, 2}, 6), "(3,2)", "(3,2)"},
        EdgeCase{"BudgetOfOneNeverFinds", 8, 8, {}, {}, Route({2, 2}, {3, 2}, 1), "", "(3,2)"},
        EdgeCase{"BudgetOfTwoFindsTheFirstSelection",
                 8,
                 8,
                 {},
                 {},
                 Route({2, 2}, {3, 2}, 2),
                 "(3,2)",
                 "(3,2)"},
        EdgeCase{
            "NegativeBudgetIsNoLimit", 8, 8, {}, {}, Route({2, 2}, {3, 2}, -1), "(3,2)", "(3,2)"},
        EdgeCase{"StartIsGoal", 8, 8, {}, {}, Route({2, 2}, {2, 2}, 1), "", ""},
        EdgeCase{"GoalHeldByCharacter",
                 8,
                 8,
                 {},
                 {{5, 2}},
                 Route({2, 2}, {5, 2}, 0),
                 "(3,2) (4,2) (5,2)",
                 "(3,2) (4,2) (5,2)"},
        EdgeCase{"CharacterOnTheWay",
                 8,
                 8,
                 {},
                 {{3, 2}},
                 Route({2, 2}, {4, 2}, 0),
                 "(3,2) (4,2)",
                 "(3,2) (4,2)"},
        EdgeCase{"BlockedGoal",
                 3,
                 3,
                 {{2, 2}},
                 {},
                 Route({0, 0}, {2, 2}, 0),
                 "",
                 "(1,0) (0,1) (1,1) (2,0) (0,2) (2,1) (1,2)"},
        EdgeCase{"GoalOutsideTheGrid", 2, 1, {}, {}, Route({0, 0}, {3, 0}, 0), "", "(1,0)"},
        EdgeCase{"StartOnAnObstacleStillLeaves",
                 4,
                 1,
                 {{0, 0}},
                 {},
                 Route({0, 0}, {2, 0}, 0),
                 "(1,0) (2,0)",
                 "(1,0) (2,0)"},
        // (1,2) and (3,2) have equal f; (1,2) was added first, so the route goes round the left.
        EdgeCase{"EqualCostsFavourTheEarliestAdded",
                 6,
                 6,
                 {{2, 3}},
                 {},
                 Route({2, 2}, {2, 4}, 0),
                 "(1,2) (1,3) (1,4) (2,4)",
                 "(1,2) (3,2) (1,3) (3,3) (2,1) (1,4) (3,4) (2,4)"},
        EdgeCase{"AwayWithRoomyBudget",
                 11,
                 11,
                 {},
                 {},
                 Away({5, 5}, {5, 5}, 2.0f, 6),
                 "(4,5) (3,5)",
                 AWAY_SELECTIONS},
        EdgeCase{"AwayWithoutLimit",
                 11,
                 11,
                 {},
                 {},
                 Away({5, 5}, {5, 5}, 2.0f, 0),
                 "(4,5) (3,5)",
                 AWAY_SELECTIONS},
        EdgeCase{"AwayBudgetEndsOnTheGoal",
                 11,
                 11,
                 {},
                 {},
                 Away({5, 5}, {5, 5}, 2.0f, 5),
                 "",
                 AWAY_SELECTIONS},
        EdgeCase{"AwayStartFarEnough", 11, 11, {}, {}, Away({0, 0}, {3, 4}, 5.0f, 1), "", ""},
        EdgeCase{"AwayPastAFraction",
                 11,
                 11,
                 {},
                 {},
                 Away({5, 5}, {5, 5}, 2.5f, 0),
                 "(4,5) (3,5) (2,5)",
                 "(4,5) (6,5) (5,4) (5,6) (3,5) (7,5) (5,3) (5,7) (2,5)"}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST(PathFinderTest, RouteAroundAWallIsShortestAndStartsNextToTheStart) {
    TestGrid grid(9, 7);
    // The wall leaves only (4,6) open, so the way is 5 up, 4 across and 5 down: 14 steps.
    for (int y = 0; y < 6; ++y) grid.At(4, y) = '#';
    const GridPos from{2, 1};
    const GridPos to{6, 1};
    PathFinder finder(grid.width, grid.height);
    const std::vector<GridPos> route =
        finder.GetRoute(from, to, 0, [&](int x, int y) { return grid.IsUnblocked(x, y); });

    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), to);
    EXPECT_TRUE(IsWalkable(grid, from, route)) << Text(route);
    EXPECT_EQ(static_cast<int>(route.size()), 14) << Text(route);
}

TEST(PathFinderTest, TheStartCellIsNeverAsked) {
    TestGrid grid(5, 5);
    std::vector<GridPos> asked;
    auto isUnblocked = [&](int x, int y) {
        asked.push_back({x, y});
        return grid.IsUnblocked(x, y);
    };
    PathFinder finder(grid.width, grid.height);
    finder.GetRoute({2, 2}, {4, 4}, 0, isUnblocked);
    finder.GetRouteToDistance({2, 2}, {2, 2}, 3.0f, 0, isUnblocked);
    // Without this check the loop below would pass on an empty list. The rule itself lets a route
    // leave a start cell that is solid, as a character's own cell is.
    ASSERT_FALSE(asked.empty());
    for (const GridPos& p : asked) EXPECT_FALSE(p == (GridPos{2, 2})) << Text(asked);
}

std::string Describe(const TestGrid& grid, const Query& q) {
    std::ostringstream out;
    out << (q.toDistance ? "GetRouteToDistance" : "GetRoute") << " from (" << q.from.x << ","
        << q.from.y << ") to (" << q.to.x << "," << q.to.y << ")";
    if (q.toDistance) out << " distance " << q.distance;
    out << " maxSteps " << q.maxSteps << " on " << grid.width << "x" << grid.height
        << " (rows from y = 0, S start, G goal):\n";
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const GridPos p{x, y};
            // The start wins over the goal when both are the same cell. One that lies outside the
            // grid does not appear in the drawing, only in the coordinates above it.
            out << (p == q.from ? 'S' : p == q.to ? 'G' : grid.At(x, y));
        }
        out << '\n';
    }
    return out.str();
}

// With a margin of 2 and a width of 10, x runs from -2 to 11. The braces of the return fix the
// order of the draws, x before y.
GridPos RandomCell(std::mt19937& rng, const TestGrid& grid, int outsideMargin) {
    std::uniform_int_distribution<int> x(-outsideMargin, grid.width - 1 + outsideMargin);
    std::uniform_int_distribution<int> y(-outsideMargin, grid.height - 1 + outsideMargin);
    return {x(rng), y(rng)};
}

// Random grids and queries; the fast search must select the same nodes in the same order and
// return the same route as the plain one. Finders are reused across cases, and two of them
// have grid sizes that do not match, so stale scratch memory and the off-table path show up.
TEST(PathFinderTest, MatchesTheReferenceOnRandomGrids) {
    // The seed is fixed, so a case number from a failure message leads to the same grid on the
    // next run.
    std::mt19937 rng(20240611u);
    const int BUDGETS[] = {-1, 0, 1, 2, 3, 5, 10, 50, 1000};
    // `sized` is fitted to each grid, `unsized` is never given a size, and `smaller` stays at 12 x
    // 9, so that many grids reach beyond it. All three must agree with the reference.
    PathFinder sized;
    PathFinder unsized;
    PathFinder smaller(12, 9);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    for (int i = 0; i < 10000; ++i) {
        TestGrid grid(std::uniform_int_distribution<int>(1, 40)(rng),
                      std::uniform_int_distribution<int>(1, 40)(rng));
        const float density = 0.6f * unit(rng);
        for (char& c : grid.cells) c = unit(rng) < density ? '#' : '.';

        Query q;
        q.toDistance = unit(rng) < 0.4f;
        q.from = RandomCell(rng, grid, unit(rng) < 0.05f ? 2 : 0);
        q.to = unit(rng) < 0.1f ? q.from : RandomCell(rng, grid, unit(rng) < 0.15f ? 3 : 0);
        // The upper bound 8 is the last index of the nine BUDGETS and has to follow when the list
        // changes.
        q.maxSteps = BUDGETS[std::uniform_int_distribution<int>(0, 8)(rng)];
        // Half of the distances are whole numbers, which cells can meet exactly, so the limit
        // itself is tested and not only values between.
        q.distance = unit(rng) < 0.5f
                         ? static_cast<float>(std::uniform_int_distribution<int>(0, 12)(rng))
                         : 15.0f * unit(rng);

        const Outcome expected = RunReference(grid, q);
        sized.SetGridSize(grid.width, grid.height);
        for (PathFinder* finder : {&sized, &unsized, &smaller}) {
            const Outcome got = RunOurs(*finder, grid, q);
            ASSERT_EQ(got.route, expected.route) << "case " << i << ": " << Describe(grid, q);
            ASSERT_EQ(got.selections, expected.selections)
                << "case " << i << ": " << Describe(grid, q);
        }

        // The reference itself: found routes are walkable, and without a budget they are the
        // fewest steps (a straight-line heuristic never overestimates edge steps).
        if (expected.route.empty()) continue;
        const std::vector<GridPos>& route = expected.cells;
        ASSERT_TRUE(IsWalkable(grid, q.from, route)) << "case " << i << ": " << Describe(grid, q);
        // Only an unlimited search for a fixed goal has a known fewest number of steps. The start
        // must be inside because ShortestSteps uses it as a table index.
        if (!q.toDistance && q.maxSteps <= 0 && grid.Inside(q.from.x, q.from.y)) {
            EXPECT_EQ(static_cast<int>(route.size()), ShortestSteps(grid, q.from, q.to))
                << "case " << i << ": " << Describe(grid, q);
        }
    }
}

}  // namespace
}  // namespace pm
