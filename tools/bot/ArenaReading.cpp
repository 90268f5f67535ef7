/*
 * Answers questions about the current level section's cells and keeps no state between calls. A
 * missing section gives null, false or no step, except that Walkable still accepts the asker's own
 * cell. FirstStepToward spreads out over the cells Walkable accepts, nearest first, until the
 * caller's goal takes one.
 */
#include "tools/bot/ArenaReading.h"

#include <cmath>
#include <deque>
#include <vector>

#include <glm/vec2.hpp>

#include "characters/Character.h"
#include "characters/NPC.h"
#include "game/Engine.h"
#include "level/LevelArea.h"
#include "level/LevelSection.h"

namespace pm {

float ArenaReading::Distance(GridPos a, GridPos b) {
    return std::hypot(static_cast<float>(a.x - b.x), static_cast<float>(a.y - b.y));
}

NPC* ArenaReading::NearestEnemy(Engine& engine, GridPos at) {
    LevelSection* s = engine.currentLevelSection.get();
    if (!s) return nullptr;
    NPC* best = nullptr;
    for (const Ref<NPC>& ref : s->npcs) {
        NPC* n = ref.get();
        if (!n || n->hp <= 0 || n->isFriend) continue;
        if (!best || Distance(at, n->position) < Distance(at, best->position)) best = n;
    }
    return best;
}

bool ArenaReading::Walkable(Engine& engine, GridPos c, GridPos self) {
    LevelSection* s = engine.currentLevelSection.get();
    return c == self || (s && s->CanMoveTo(c));
}

bool ArenaReading::Clear(Engine& engine, GridPos a, GridPos b) {
    LevelSection* s = engine.currentLevelSection.get();
    if (!s || !s->area) return false;
    const glm::vec2 from(static_cast<float>(a.x), static_cast<float>(a.y));
    const glm::vec2 to(static_cast<float>(b.x), static_cast<float>(b.y));
    const float margin = 0.3f;
    // Tests 39 points between the two ends, each at four corners 0.3 out. At x = 2.4 the corners
    // round to columns 2 and 3, so an obstacle in either one blocks the line.
    for (int i = 1; i < 40; ++i) {
        const glm::vec2 q = from + (to - from) * (static_cast<float>(i) / 40.0f);
        for (glm::vec2 o : {glm::vec2(-margin, -margin), glm::vec2(margin, -margin),
                            glm::vec2(-margin, margin), glm::vec2(margin, margin)}) {
            GridPos cell{static_cast<int>(std::lround(q.x + o.x)),
                         static_cast<int>(std::lround(q.y + o.y))};
            MapObject* m = s->area->Inside(cell) ? s->area->MapObjectAt(cell) : nullptr;
            if (m && !dynamic_cast<Character*>(m)) return false;
        }
    }
    return true;
}

std::optional<GridPos> ArenaReading::FirstStepToward(Engine& engine, GridPos at,
                                                     const std::function<bool(GridPos)>& goal) {
    LevelSection* s = engine.currentLevelSection.get();
    if (!s || !s->area) return std::nullopt;
    const int w = s->area->width, h = s->area->height;
    std::vector<int> firstStep(static_cast<size_t>(w * h), -1);
    auto index = [w](GridPos c) { return static_cast<size_t>(c.y * w + c.x); };
    std::deque<GridPos> open{at};
    // STEPS has indices 0 to 3, so 4 just marks the start as seen; it is never used as an index
    // because the start is not tried as a goal. `at` must lie inside the area.
    firstStep[index(at)] = 4;  // the start
    while (!open.empty()) {
        GridPos c = open.front();
        open.pop_front();
        if (!(c == at) && goal(c)) return STEPS[static_cast<size_t>(firstStep[index(c)])];
        for (size_t k = 0; k < STEPS.size(); ++k) {
            GridPos n = c + STEPS[k];
            if (!s->area->Inside(n) || firstStep[index(n)] != -1 || !Walkable(engine, n, at))
                continue;
            // Neighbours of the start record their own direction and later cells copy it. A walk
            // right, right, up stores 0 all the way, so the goal cell yields {1, 0}.
            firstStep[index(n)] = c == at ? static_cast<int>(k) : firstStep[index(c)];
            open.push_back(n);
        }
    }
    return std::nullopt;
}

}  // namespace pm
