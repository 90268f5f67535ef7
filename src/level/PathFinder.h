// A* searches over the level grid: a route to a cell, and a route away to a given distance.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

#include "level/GridPos.h"

namespace pm {

// One search node of the grid searches.
struct AStarP {
    int x = 0;
    int y = 0;
    float h = std::numeric_limits<float>::infinity();  // computed once, when the node is found
    int g = std::numeric_limits<int>::max();           // steps from the start, best known
    const AStarP* parent = nullptr;

    explicit AStarP(GridPos p) : x(p.x), y(p.y) {}
    AStarP(int x, int y) : x(x), y(y) {}

    // Both searches take their heuristic and goal distances from here, so every ordering of
    // equal costs depends on this one float computation.
    float DistanceFromVector(GridPos v) const {
        const float dx = static_cast<float>(static_cast<long long>(v.x) - x);
        const float dy = static_cast<float>(static_cast<long long>(v.y) - y);
        return std::sqrt(dx * dx + dy * dy);
    }

    bool UpdateGIfLower(int newValue) {
        if (newValue >= g) return false;
        g = newValue;
        return true;
    }

    bool Equals(const AStarP& p) const { return x == p.x && y == p.y; }
};

// Runs the two searches for one level. Edge steps of cost 1, nodes selected by the lowest
// f = h + g and, among equal f, by the earliest addition to the open list; a budget of
// `maxSteps` selections (0 or less: none). Routes leave out `from` and end with the goal;
// an empty route means there is none.
//
// `isUnblocked(x, y)` tells whether a cell may be entered; the start cell is never asked.
// The grid size only decides which cells get the flat node table; cells outside it still work,
// through a slower map, so a predicate that allows them is honoured. Keep one instance per
// level: the scratch buffers are reused across calls, nothing else survives a call.
class PathFinder {
public:
    PathFinder() = default;
    PathFinder(int width, int height);

    void SetGridSize(int width, int height);

    // Called with each node taken from the open list, in order; for tests and tools.
    void SetSelectionObserver(std::function<void(GridPos)> observer);

    template <typename IsUnblocked>
    std::vector<GridPos> GetRoute(GridPos from, GridPos to, int maxSteps,
                                  const IsUnblocked& isUnblocked) {
        return Search(from, to, Goal::CELL, 0.0f, maxSteps, CellTest(isUnblocked));
    }

    // The goal is the first selected cell at least `distance` away from `to`.
    template <typename IsUnblocked>
    std::vector<GridPos> GetRouteToDistance(GridPos from, GridPos to, float distance, int maxSteps,
                                            const IsUnblocked& isUnblocked) {
        return Search(from, to, Goal::DISTANCE, distance, maxSteps, CellTest(isUnblocked));
    }

private:
    // A non-owning view of the caller's predicate; lives only for one search.
    class CellTest {
    public:
        template <typename F>
        explicit CellTest(const F& f)
            : fn_(&f), call_([](const void* fn, int x, int y) {
                  return static_cast<bool>((*static_cast<const F*>(fn))(x, y));
              }) {}
        bool operator()(int x, int y) const { return call_(fn_, x, y); }

    private:
        const void* fn_;
        bool (*call_)(const void*, int, int);
    };

    enum class Goal { CELL, DISTANCE };

    // nodes_[0] is the start; the others in order of addition to the open list, which is the
    // tie-break, so a node's index minus one is its place in that order.
    struct Node {
        int x;
        int y;
        float h;
        int g;
        int32_t parent;  // index into nodes_, -1 for the start
        bool closed;
    };

    // Heap keys pack (f, order) so that one integer comparison gives the selection order.
    // Lazy deletion: a lowered g pushes a new key; g never rises, so a node's newest key is
    // its smallest and surfaces first, and the older ones find the node closed.
    using HeapKey = uint64_t;

    struct CellSlot {
        uint32_t stamp = 0;  // search that wrote `slot`; older values read as unknown
        int32_t slot = 0;
    };

    static constexpr int32_t UNKNOWN = -2;
    static constexpr int32_t BLOCKED = -1;

    std::vector<GridPos> Search(GridPos from, GridPos to, Goal goal, float distance, int maxSteps,
                                CellTest isUnblocked);
    void BeginSearch();
    int32_t& SlotOf(int x, int y);
    int32_t& OutsideSlotOf(int x, int y);
    int32_t AddNode(int x, int y, float h);
    void Expand(int32_t current, GridPos to, Goal goal, CellTest isUnblocked);
    int32_t PopBest();
    std::vector<GridPos> BuildRoute(int32_t last) const;

    int width_ = 0;
    int height_ = 0;
    uint32_t stamp_ = 0;
    std::vector<CellSlot> table_;
    std::unordered_map<uint64_t, int32_t> outside_;
    std::vector<Node> nodes_;  // the first nodeCount_ belong to the current search
    size_t nodeCount_ = 0;
    std::vector<HeapKey> heap_;
    std::function<void(GridPos)> observer_;
};

}  // namespace pm
