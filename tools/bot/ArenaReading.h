// What a touch-playing bot reads off the arena: distances, the nearest enemy, free cells,
// a bolt's clear line and the first step of a shortest walk. Shared by the balance bot and
// the test suite's touch bot, which differ in what they look for, not in how they look.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "level/GridPos.h"

namespace pm {

class Engine;
class NPC;

class ArenaReading {
public:
    static constexpr std::array<GridPos, 4> STEPS = {GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1},
                                                     GridPos{0, -1}};

    static float Distance(GridPos a, GridPos b);
    // The living enemy nearest to `at`; the first listed on a tie; null when none.
    static NPC* NearestEnemy(Engine& engine, GridPos at);
    // A cell the player at `self` may stand on next (its own counts).
    static bool Walkable(Engine& engine, GridPos c, GridPos self);
    // No obstacle on a bolt's way from `a` to `b`: points along the line, widened by the bolt's
    // size, fall on no cell holding anything but a character.
    static bool Clear(Engine& engine, GridPos a, GridPos b);
    // The first step of a shortest walk from `at` over walkable cells to a cell other than
    // `at` that `goal` accepts; none when no such cell is reachable.
    static std::optional<GridPos> FirstStepToward(Engine& engine, GridPos at,
                                                  const std::function<bool(GridPos)>& goal);
};

}  // namespace pm
