// Grid search speed: PathFinder against the plain linear-list search, open field and maze.
#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

#include "level/PathFinder.h"
#include "level/ReferencePathFinder.h"

namespace pm {
namespace {

// Times two route searches on the same three problems: an empty 60 x 60 field, a maze and a short
// trip. Each benchmark function builds its grid and passes it with a step budget to one of two
// runners, which repeat a single query in the timed loop. Both runners report the route's length
// as a counter, so the answers of the two searches can be compared beside their times.
constexpr int SIZE = 60;

// Cells are stored row by row at y * SIZE + x, non-zero meaning blocked. The defaults give an
// empty field crossed from corner to corner.
struct BenchGrid {
    std::vector<char> blocked = std::vector<char>(SIZE * SIZE, 0);
    GridPos from{0, 0};
    GridPos to{SIZE - 1, SIZE - 1};

    // The bounds come before the array access, so a search may ask about neighbours outside the
    // grid: (-1, 0) counts as blocked and is never looked up.
    bool IsUnblocked(int x, int y) const {
        return x >= 0 && y >= 0 && x < SIZE && y < SIZE && !blocked[y * SIZE + x];
    }
};

BenchGrid OpenGrid() {
    return BenchGrid{};
}

// Depth-first maze: rooms on even cells, walls between them knocked out along a random walk
// with backtracking, which leaves one winding corridor system and long routes.
BenchGrid Maze() {
    BenchGrid grid;
    grid.blocked.assign(SIZE * SIZE, 1);
    constexpr int ROOMS = SIZE / 2;
    // The fixed seed makes each call build the same maze, so both searches face the same walls.
    std::mt19937 rng(7u);
    std::vector<char> visited(ROOMS * ROOMS, 0);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    visited[0] = 1;
    grid.blocked[0] = 0;
    const int DX[4] = {-1, 1, 0, 0};
    const int DY[4] = {0, 0, -1, 1};
    while (!stack.empty()) {
        const auto [rx, ry] = stack.back();
        std::vector<int> options;
        for (int d = 0; d < 4; ++d) {
            const int nx = rx + DX[d];
            const int ny = ry + DY[d];
            if (nx >= 0 && ny >= 0 && nx < ROOMS && ny < ROOMS && !visited[ny * ROOMS + nx]) {
                options.push_back(d);
            }
        }
        // A dead end steps back one room. Leaving here also keeps options.size() - 1 below from
        // wrapping round on an empty list.
        if (options.empty()) {
            stack.pop_back();
            continue;
        }
        const int d = options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(rng)];
        const int nx = rx + DX[d];
        const int ny = ry + DY[d];
        visited[ny * ROOMS + nx] = 1;
        // Opens the wall cell between the two rooms, then the new room. From room (3, 4) to the
        // right, that is cell (7, 8), then cell (8, 8).
        grid.blocked[(2 * ry + DY[d]) * SIZE + 2 * rx + DX[d]] = 0;
        grid.blocked[(2 * ny) * SIZE + 2 * nx] = 0;
        stack.emplace_back(nx, ny);
    }
    // The last room is at 2 * (ROOMS - 1) = 58. Row and column 59 stay walls, so the default goal
    // at (59, 59) would be blocked.
    grid.to = GridPos{SIZE - 2, SIZE - 2};
    return grid;
}

// The finder is built once, outside the timed loop, and serves all iterations. The lambda refers
// to the caller's grid, which must outlive the run; a temporary argument does.
void RunOurs(benchmark::State& state, const BenchGrid& grid, int maxSteps) {
    PathFinder finder(SIZE, SIZE);
    const auto isUnblocked = [&grid](int x, int y) { return grid.IsUnblocked(x, y); };
    size_t length = 0;
    for (auto _ : state) {
        const std::vector<GridPos> route =
            finder.GetRoute(grid.from, grid.to, maxSteps, isUnblocked);
        length = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["route"] = static_cast<double>(length);
}

void RunReference(benchmark::State& state, const BenchGrid& grid, int maxSteps) {
    ReferencePathFinder finder([&grid](int x, int y) { return grid.IsUnblocked(x, y); });
    size_t length = 0;
    for (auto _ : state) {
        const std::vector<GridPos> route = finder.GetRoute(grid.from, grid.to, maxSteps);
        length = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["route"] = static_cast<double>(length);
}

void BM_OpenGrid_PathFinder(benchmark::State& state) {
    RunOurs(state, OpenGrid(), 0);
}
void BM_OpenGrid_Reference(benchmark::State& state) {
    RunReference(state, OpenGrid(), 0);
}
void BM_Maze_PathFinder(benchmark::State& state) {
    RunOurs(state, Maze(), 0);
}
void BM_Maze_Reference(benchmark::State& state) {
    RunReference(state, Maze(), 0);
}

// What an enemy asks most often: a few cells towards the player with a small budget.
BenchGrid NearbyGoal() {
    // The goal is 6 cells away in x and 3 in y, with nothing in between.
    BenchGrid grid;
    grid.from = GridPos{20, 20};
    grid.to = GridPos{26, 23};
    return grid;
}
void BM_Nearby_PathFinder(benchmark::State& state) {
    RunOurs(state, NearbyGoal(), 20);
}
void BM_Nearby_Reference(benchmark::State& state) {
    RunReference(state, NearbyGoal(), 20);
}

BENCHMARK(BM_OpenGrid_PathFinder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenGrid_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Maze_PathFinder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Maze_Reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nearby_PathFinder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Nearby_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pm

BENCHMARK_MAIN();
