// One level being played: its grid, its enemy waves, NPCs and obstacles, its counters and
// times, the burning cells and the tutorial's cell marker, and the route searches the NPCs use.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "config/ConfigModel.h"
#include "config/GameTypes.h"
#include "level/GridPos.h"
#include "level/GridRect.h"
#include "level/LevelArea.h"
#include "level/PathFinder.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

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
    // The floor (one mesh, see ArenaFloor) and the four borders round it.
    void GenerateGrid(const glm::vec4& gridColor, const std::vector<GridRect>& levelObstacles);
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

    // --- enemy waves and the NPC registry ---
    // Brings the enemies of `enemyConfigModels` in one at a time, mixed into one random
    // order: the first 2 s after the start, each next one `spawnInterval` s after the
    // previous, or at once when all spawned so far are dead. Runs on the caller's routines.
    Routine SpawnEnemies(float spawnInterval, std::vector<LevelEnemyConfigModel> enemyConfigModels,
                         int level);
    // The mixed order: each enemy goes in before a randomly chosen one already there, never
    // at the end, so the first one put in stays last.
    static std::vector<NPCType> MixEnemies(const std::vector<LevelEnemyConfigModel>& enemies);
    // On a random empty cell; none when the grid has no empty cell.
    NPC* AddNPC(NPCType type, bool isFriend, int level);
    // None (and nothing left behind) when the cell cannot be entered.
    NPC* AddNPC(NPCType type, bool isFriend, GridPos position, int level,
                std::optional<glm::vec4> tintColor, bool active);
    // An NPC's health reached 0: counts the kill.
    void NPCDeath(NPC* npc);
    // An NPC's death animation ended: it leaves the list and the scene.
    void DestroyNPC(NPC* npc);
    // Seconds from the first spawn to the last kill (or to now while enemies remain).
    float GetLevelTime() const;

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
