// The grid searches written plainly with linear lists: the yardstick for PathFinder's results.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "level/GridPos.h"
#include "level/PathFinder.h"

namespace pm {

// Closed and open lists are plain sequences scanned from the front; selection takes the first
// node of lowest f. Slow on purpose: every choice is visible in a few lines.
class ReferencePathFinder {
public:
    using IsUnblockedFn = std::function<bool(int x, int y)>;

    explicit ReferencePathFinder(IsUnblockedFn isUnblocked)
        : isUnblocked_(std::move(isUnblocked)) {}

    // Told of a cell as it leaves the open list, before the step budget is checked, so the last
    // cell of a search that runs out is reported too. The start cell never passes through the open
    // list as the first node and is not reported for it. May be left empty.
    std::function<void(GridPos)> selectionObserver;

    // The route leaves out the start and ends on the goal cell. It is empty when both are the same
    // cell, when no way exists, and when the steps run out.
    std::vector<GridPos> GetRoute(GridPos from, GridPos to, int maxSteps) {
        return Search(
            from, maxSteps, [&](const AStarP& n) { return n.x == to.x && n.y == to.y; },
            [&](const AStarP& n) { return n.DistanceFromVector(to); });
    }

    // The goal is any cell at least distance away from to. The negated heuristic gives farther
    // cells a lower f, so the search flees instead of closing in.
    std::vector<GridPos> GetRouteToDistance(GridPos from, GridPos to, float distance,
                                            int maxSteps) {
        return Search(
            from, maxSteps, [&](const AStarP& n) { return n.DistanceFromVector(to) >= distance; },
            [&](const AStarP& n) { return -n.DistanceFromVector(to); });
    }

    bool IsUnblocked(const AStarP& position) const { return isUnblocked_(position.x, position.y); }

    static bool ListHasPosition(const std::vector<AStarP*>& list, const AStarP& position) {
        for (const AStarP* p : list) {
            if (p->Equals(position)) return true;
        }
        return false;
    }

private:
    template <typename IsGoal, typename Heuristic>
    std::vector<GridPos> Search(GridPos from, int maxSteps, const IsGoal& isGoal,
                                const Heuristic& heuristic) {
        // A deque keeps its elements in place while it grows at the end; a vector would move them
        // and break the list and parent pointers.
        std::deque<AStarP> nodes;  // owns every node; the lists point into it
        std::vector<GridPos> route;
        std::vector<AStarP*> closedList;
        std::vector<AStarP*> openList;

        AStarP* current = &nodes.emplace_back(from);
        current->g = 0;
        int b = maxSteps;
        for (;;) {
            if (isGoal(*current)) {
                for (const AStarP* n = current; !(n->x == from.x && n->y == from.y);
                     n = n->parent) {
                    route.push_back(GridPos{n->x, n->y});
                }
                std::reverse(route.begin(), route.end());
                return route;
            }
            closedList.push_back(current);

            // This order fixes the order of the open list, and through it which of several equal
            // nodes is selected.
            const AStarP neighbours[4] = {
                AStarP(current->x - 1, current->y), AStarP(current->x + 1, current->y),
                AStarP(current->x, current->y - 1), AStarP(current->x, current->y + 1)};
            for (const AStarP& neighbour : neighbours) {
                if (!IsUnblocked(neighbour) || ListHasPosition(closedList, neighbour)) continue;
                if (!ListHasPosition(openList, neighbour)) {
                    AStarP* added = &nodes.emplace_back(neighbour);
                    added->h = heuristic(*added);
                    openList.push_back(added);
                }
                // A node added just above passes through here as well, which gives it its g and
                // parent.
                for (AStarP* open : openList) {
                    if (!open->Equals(neighbour)) continue;
                    if (open->UpdateGIfLower(current->g + 1)) open->parent = current;
                    break;
                }
            }

            if (openList.empty()) return route;
            size_t best = 0;
            for (size_t i = 1; i < openList.size(); ++i) {
                // The strict comparison keeps the earliest of equals: f values 5, 4, 4 select
                // index 1.
                if (openList[i]->h + openList[i]->g < openList[best]->h + openList[best]->g) {
                    best = i;
                }
            }
            AStarP* selected = openList[best];
            openList.erase(openList.begin() + static_cast<std::ptrdiff_t>(best));
            if (selectionObserver) selectionObserver(GridPos{selected->x, selected->y});
            // Counted before the goal test of the next round: with maxSteps 1 the search gives up
            // even if the cell just selected is the goal.
            b--;
            if (b == 0) return route;
            current = selected;
        }
    }

    IsUnblockedFn isUnblocked_;
};

}  // namespace pm
