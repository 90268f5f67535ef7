#include "level/LevelSection.h"

#include <cmath>
#include <limits>

#include "characters/Character.h"
#include "level/MapObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "spells/AreaSpellBehaviour.h"

namespace pm {

LevelSection::LevelSection() = default;
LevelSection::~LevelSection() = default;

void LevelSection::Setup(Engine* e) {
    engine = e;
    npcs.clear();
    obstacles.clear();
}

void LevelSection::Generate(GridPos size, const glm::vec4& /*gridColor*/,
                            const std::vector<GridRect>& levelObstacles) {
    numberOfEnemies = 0;
    numberOfEnemiesKilled = 0;
    if (area) area->ReleaseBlocker();
    area = std::make_unique<LevelArea>(scene());
    area->Generate(size, levelObstacles);
}

void LevelSection::OnDestroy() {
    if (area) area->ReleaseBlocker();
}

bool LevelSection::CanMoveTo(GridPos position) const {
    if (!area || !area->Inside(position)) return false;
    MapObject* occupant = area->MapObjectAt(position);
    return !occupant || !occupant->isSolid;
}

bool LevelSection::MoveMapObjectTo(MapObject& mapObject, GridPos newPosition) {
    if (!CanMoveTo(newPosition)) return false;
    GridPos old = mapObject.position;
    if (area->Inside(old) && area->MapObjectAt(old) == &mapObject) area->SetMapObjectAt(old, nullptr);
    area->SetMapObjectAt(newPosition, &mapObject);
    return true;
}

Character* LevelSection::GetCharacterAtPosition(GridPos position) const {
    if (!area) return nullptr;
    return dynamic_cast<Character*>(area->MapObjectAt(position));
}

std::vector<Character*> LevelSection::GetCharactersInRange(GridPos position, int range) const {
    std::vector<Character*> out;
    if (!area || range < 0) return out;
    for (int dy = -range; dy <= range; ++dy)
        for (int dx = -range; dx <= range; ++dx)
            if (Character* c = GetCharacterAtPosition({position.x + dx, position.y + dy}))
                out.push_back(c);
    return out;
}

bool LevelSection::CanCastAreaSpellAt(GridPos position) const {
    return area && area->Inside(position);
}

void LevelSection::CastAreaSpellAt(AreaSpellBehaviour* areaSpellBehaviour, GridPos position) {
    if (!CanCastAreaSpellAt(position)) return;
    if (AreaSpellBehaviour* old = area->AreaSpellAt(position))
        if (old != areaSpellBehaviour) scene().Destroy(&old->sceneObject());
    area->SetAreaSpellAt(position, areaSpellBehaviour);
}

bool LevelSection::IsActiveAreaSpellAt(GridPos position, bool isFriend) const {
    if (!area) return false;
    AreaSpellBehaviour* burning = area->AreaSpellAt(position);
    return burning && burning->OwnerIsFriend() != isFriend;
}

GridPos LevelSection::FindWithoutAreaSpellAt(GridPos position, bool isFriend, int maxRadius) const {
    GridPos best = position;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int dy = -maxRadius; dy <= maxRadius; ++dy)
        for (int dx = -maxRadius; dx <= maxRadius; ++dx) {
            GridPos cell{position.x + dx, position.y + dy};
            if (!area || !area->Inside(cell) || IsActiveAreaSpellAt(cell, isFriend) ||
                !CanMoveTo(cell))
                continue;
            float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            if (d < bestDistance) {  // strict: the first in scan order keeps a tie
                bestDistance = d;
                best = cell;
            }
        }
    return best;
}

void LevelSection::AddMarker(GridPos position) {
    RemoveMarker();
    SceneObject* copy = Resources::Instantiate("Objects/Level/Marker", scene(), &sceneObject());
    if (!copy) return;
    marker = copy;
    copy->SetPosition({static_cast<float>(position.x), 0.01f, static_cast<float>(position.y)});
}

void LevelSection::RemoveMarker() {
    if (SceneObject* m = marker.get()) scene().Destroy(m);
    marker.Reset();
}

void LevelSection::SetMarkerVisibility(bool /*visible*/) {
    // Needs the marker mesh's material; completed with the render model.
}

}  // namespace pm
