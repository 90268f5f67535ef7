// One level being played: its grid, its NPCs and obstacles, its counters and times, the
// burning cells and the tutorial's cell marker, and the route searches the NPCs use.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "level/GridPos.h"
#include "level/GridRect.h"
#include "level/LevelArea.h"
#include "level/PathFinder.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Engine;
class NPC;
class Obstacle;
class Character;
class MapObject;
class AreaSpellBehaviour;
class SceneObject;
class Material;

class LevelSection : public Component {
public:
    LevelSection();
    ~LevelSection() override;

    Ref<Engine> engine;
    std::unique_ptr<LevelArea> area;
    std::vector<Ref<NPC>> npcs;
    std::vector<Ref<Obstacle>> obstacles;
    int numberOfEnemies = 0;
    int numberOfEnemiesKilled = 0;
    int numberOfPowerUps = 0;
    int numberOfContinues = 0;
    float startTime = 0;
    float finishTime = 0;
    Ref<SceneObject> marker;

    // --- set-up and generation ---
    void Setup(Engine* e);
    void Generate(GridPos size, const glm::vec4& gridColor,
                  const std::vector<GridRect>& levelObstacles);

    // --- level geometry ---
    void GenerateGrid(const glm::vec4& gridColor);
    SceneObject* CreateQuad(SceneObject* parent, float size, float row, float col);
    void GenerateLevelObstacles(const std::vector<GridRect>& levelObstacles);
    void GenerateDecorators() {}
    void GenerateObstacles(float /*solidDensity*/, float /*otherDensity*/) {}
    void CombineQuads(SceneObject* parent, std::shared_ptr<Material> m);

    // --- occupancy ---
    bool CanMoveTo(GridPos position) const;
    bool MoveMapObjectTo(MapObject& mapObject, GridPos newPosition);
    Character* GetCharacterAtPosition(GridPos position) const;
    std::vector<Character*> GetCharactersInRange(GridPos position, int range) const;

    // --- route searches ---
    using AStarP = pm::AStarP;
    std::vector<GridPos> GetRoute(GridPos from, GridPos to, int maxSteps);
    std::vector<GridPos> GetRouteToDistance(GridPos from, GridPos to, float distance, int maxSteps);
    // Inside the grid and empty, or the occupant is not solid, or it is a character.
    bool IsUnblocked(const AStarP& position) const;
    static bool ListHasPosition(const std::vector<AStarP>& list, const AStarP& position);

    // --- burning cells and the marker ---
    bool CanCastAreaSpellAt(GridPos position) const;
    void CastAreaSpellAt(AreaSpellBehaviour* areaSpellBehaviour, GridPos position);
    bool IsActiveAreaSpellAt(GridPos position, bool isFriend) const;
    GridPos FindWithoutAreaSpellAt(GridPos position, bool isFriend, int maxRadius) const;
    void AddMarker(GridPos position);
    void RemoveMarker();
    void SetMarkerVisibility(bool visible);

protected:
    void OnDestroy() override;

private:
    PathFinder pathFinder_;  // scratch memory reused by every search of this level
};

}  // namespace pm
