/*
 * Keeps the occupancy of one level's grid in two flat tables of equal size, one for map objects
 * and one for burning ground. Generate sizes both and must come first, since until then the grid
 * is 0 by 0 and every cell lies outside it. Reads outside the grid give null and writes there are
 * dropped, so callers may scan past the edges.
 */
#include "level/LevelArea.h"

#include "level/MapObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "spells/AreaSpellBehaviour.h"

namespace pm {

void LevelArea::Generate(GridPos s, const std::vector<GridRect>& levelObstacles) {
    loadedValue = 0;
    ready = false;
    width = s.x > 0 ? s.x : 0;
    height = s.y > 0 ? s.y : 0;
    // Cells are stored column by column: on a grid 5 high, cell (2, 3) is entry 2 * 5 + 3 = 13. A
    // new height therefore needs both tables filled afresh.
    mapObjectData_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), {});
    areaSpellData_.assign(mapObjectData_.size(), {});

    ReleaseBlocker();
    SceneObject* blocker = scene_->CreateObject("LevelObstacle");
    levelObstacleObject_ = blocker;
    levelObstacle_ = blocker->AddComponent<MapObject>();

    for (const GridRect& rect : levelObstacles)
        for (int i = 0; i < rect.height; ++i)
            for (int j = 0; j < rect.width; ++j) {
                GridPos cell{rect.x + j, rect.y + i};
                // Rectangles reaching past the grid mark only their inside cells.
                if (Inside(cell)) mapObjectData_[Index(cell)] = levelObstacle_;
            }
    ready = true;
}

void LevelArea::ReleaseBlocker() {
    // A second call finds both refs empty and does nothing.
    if (SceneObject* o = levelObstacleObject_.get()) scene_->Destroy(o);
    levelObstacleObject_.Reset();
    levelObstacle_.Reset();
}

std::optional<GridPos> LevelArea::getEmptyPosition() const {
    std::vector<GridPos> empty;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!MapObjectAt({x, y})) empty.push_back({x, y});
    if (empty.empty()) return std::nullopt;
    // The upper bound is exclusive, so the highest index drawn is size - 1.
    return empty[static_cast<size_t>(Random::Range(0, static_cast<int>(empty.size())))];
}

std::vector<GridPos> LevelArea::GetEmptyPositionsAround(GridPos center, int radius,
                                                        bool includePoint) const {
    std::vector<GridPos> out;
    for (int y = center.y - radius; y <= center.y + radius; ++y)
        for (int x = center.x - radius; x <= center.x + radius; ++x) {
            GridPos p{x, y};
            // Any live occupant rules a cell out here, even one that is not solid, which
            // LevelSection::CanMoveTo would let pass.
            if (!Inside(p) || MapObjectAt(p)) continue;
            if (includePoint || !(p == center)) out.push_back(p);
        }
    return out;
}

MapObject* LevelArea::MapObjectAt(GridPos p) const {
    return Inside(p) ? mapObjectData_[Index(p)].get() : nullptr;
}

void LevelArea::SetMapObjectAt(GridPos p, MapObject* object) {
    if (Inside(p)) mapObjectData_[Index(p)] = Ref<MapObject>(object);
}

AreaSpellBehaviour* LevelArea::AreaSpellAt(GridPos p) const {
    return Inside(p) ? areaSpellData_[Index(p)].get() : nullptr;
}

void LevelArea::SetAreaSpellAt(GridPos p, AreaSpellBehaviour* behaviour) {
    if (Inside(p)) areaSpellData_[Index(p)] = Ref<AreaSpellBehaviour>(behaviour);
}

}  // namespace pm
