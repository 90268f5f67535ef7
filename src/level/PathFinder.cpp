// A* over the grid with a binary heap and a cell-indexed node table.
#include "level/PathFinder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace pm {
namespace {

// Neighbour order decides which of equal-cost nodes is added first, so it is fixed.
constexpr int NEIGHBOUR_DX[4] = {-1, 1, 0, 0};
constexpr int NEIGHBOUR_DY[4] = {0, 0, -1, 1};

// Float bits turned into an unsigned integer of the same order (no NaN reaches here).
uint32_t OrderedBits(float f) {
    f += 0.0f;  // -0 and +0 compare equal as floats, so they must share a key
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

}  // namespace

PathFinder::PathFinder(int width, int height) {
    SetGridSize(width, height);
}

void PathFinder::SetGridSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    table_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), CellSlot{});
}

void PathFinder::SetSelectionObserver(std::function<void(GridPos)> observer) {
    observer_ = std::move(observer);
}

void PathFinder::BeginSearch() {
    // Stamps let a search start without clearing the table; only a wrap of the counter does.
    if (++stamp_ == 0) {
        for (CellSlot& cell : table_) cell.stamp = 0;
        stamp_ = 1;
    }
    if (!outside_.empty()) outside_.clear();
    nodeCount_ = 0;
    heap_.clear();
}

inline int32_t& PathFinder::SlotOf(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return OutsideSlotOf(x, y);
    CellSlot& cell = table_[static_cast<size_t>(y) * width_ + x];
    if (cell.stamp != stamp_) {
        cell.stamp = stamp_;
        cell.slot = UNKNOWN;
    }
    return cell.slot;
}

int32_t& PathFinder::OutsideSlotOf(int x, int y) {
    const uint64_t key =
        (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    return outside_.try_emplace(key, UNKNOWN).first->second;
}

inline int32_t PathFinder::AddNode(int x, int y, float h) {
    // Grown by hand: the slow path of push_back kept the hot loop from being inlined.
    if (nodeCount_ == nodes_.size()) nodes_.resize(std::max<size_t>(64, nodes_.size() * 2));
    nodes_[nodeCount_] = Node{x, y, h, std::numeric_limits<int>::max(), -1, false};
    return static_cast<int32_t>(nodeCount_++);
}

std::vector<GridPos> PathFinder::Search(GridPos from, GridPos to, Goal goal, float distance,
                                        int maxSteps, CellTest isUnblocked) {
    BeginSearch();
    SlotOf(from.x, from.y) = AddNode(from.x, from.y, std::numeric_limits<float>::infinity());
    nodes_[0].g = 0;

    int budget = maxSteps;
    int32_t current = 0;
    for (;;) {
        const Node& node = nodes_[current];
        const bool reached = goal == Goal::CELL
                                 ? node.x == to.x && node.y == to.y
                                 : AStarP(node.x, node.y).DistanceFromVector(to) >= distance;
        if (reached) return BuildRoute(current);
        nodes_[current].closed = true;
        Expand(current, to, goal, isUnblocked);

        const int32_t selected = PopBest();
        if (selected < 0) return {};
        if (observer_) observer_(GridPos{nodes_[selected].x, nodes_[selected].y});
        // Counting down only with a positive budget keeps "no limit" free of overflow.
        if (maxSteps > 0 && --budget == 0) return {};
        current = selected;
    }
}

void PathFinder::Expand(int32_t current, GridPos to, Goal goal, CellTest isUnblocked) {
    const int cx = nodes_[current].x;
    const int cy = nodes_[current].y;
    const int nextG = nodes_[current].g + 1;
    for (int i = 0; i < 4; ++i) {
        const int x = cx + NEIGHBOUR_DX[i];
        const int y = cy + NEIGHBOUR_DY[i];
        int32_t& slot = SlotOf(x, y);
        if (slot == BLOCKED) continue;
        if (slot == UNKNOWN) {
            // Asked once per cell and search: the predicate cannot change during a call.
            if (!isUnblocked(x, y)) {
                slot = BLOCKED;
                continue;
            }
            const float distanceToGoal = AStarP(x, y).DistanceFromVector(to);
            const float h = goal == Goal::CELL ? distanceToGoal : -distanceToGoal;
            slot = AddNode(x, y, h);
        }
        Node& node = nodes_[slot];
        if (node.closed || nextG >= node.g) continue;
        node.g = nextG;
        node.parent = current;
        const float f = node.h + static_cast<float>(node.g);
        heap_.push_back(static_cast<HeapKey>(OrderedBits(f)) << 32 |
                        static_cast<uint32_t>(slot - 1));
        std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
    }
}

int32_t PathFinder::PopBest() {
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
        const int32_t node = static_cast<int32_t>(heap_.back() & 0xffffffffu) + 1;
        heap_.pop_back();
        if (!nodes_[node].closed) return node;
    }
    return -1;
}

std::vector<GridPos> PathFinder::BuildRoute(int32_t last) const {
    std::vector<GridPos> route;
    for (int32_t i = last; nodes_[i].parent >= 0; i = nodes_[i].parent) {
        route.push_back(GridPos{nodes_[i].x, nodes_[i].y});
    }
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace pm
