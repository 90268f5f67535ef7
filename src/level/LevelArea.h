// One level's grid: which map object stands in each cell, and which burning-ground object
// burns there. Destroyed occupants read as empty because the tables hold Refs.
#pragma once

#include <optional>
#include <vector>

#include "level/GridPos.h"
#include "level/GridRect.h"
#include "platform/core/Ref.h"

namespace pm {

class MapObject;
class AreaSpellBehaviour;
class Scene;
class SceneObject;

class LevelArea {
public:
    explicit LevelArea(Scene& scene) : scene_(&scene) {}
    LevelArea(const LevelArea&) = delete;
    LevelArea& operator=(const LevelArea&) = delete;

    bool ready = false;
    float loadedValue = 0;
    int width = 0;
    int height = 0;

    // Builds both tables for a grid of s cells and marks the level-obstacle rectangles.
    void Generate(GridPos s, const std::vector<GridRect>& levelObstacles);
    // A random empty cell (rows from y = 0, each row from x = 0, equal chances), or none.
    std::optional<GridPos> getEmptyPosition() const;
    // Empty cells of the square of half-side `radius` around `center`, in row scan order.
    std::vector<GridPos> GetEmptyPositionsAround(GridPos center, int radius,
                                                 bool includePoint) const;

    bool Inside(GridPos p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
    // The live occupant of a cell inside the grid, or null.
    MapObject* MapObjectAt(GridPos p) const;
    void SetMapObjectAt(GridPos p, MapObject* object);
    AreaSpellBehaviour* AreaSpellAt(GridPos p) const;
    void SetAreaSpellAt(GridPos p, AreaSpellBehaviour* behaviour);

    // The one shared map object that stands for every level-obstacle cell.
    MapObject* levelObstacle() const { return levelObstacle_.get(); }
    // The blocker lives at the scene root; the level releases it when it goes.
    void ReleaseBlocker();

private:
    size_t Index(GridPos p) const {
        return static_cast<size_t>(p.x) * static_cast<size_t>(height) + static_cast<size_t>(p.y);
    }

    Scene* scene_;
    std::vector<Ref<MapObject>> mapObjectData_;
    std::vector<Ref<AreaSpellBehaviour>> areaSpellData_;
    Ref<MapObject> levelObstacle_;
    Ref<SceneObject> levelObstacleObject_;
};

}  // namespace pm
