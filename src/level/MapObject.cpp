/*
 * Moves a map object by asking its level for the cell first; position and scene placement change
 * only if the level agrees, so they match the table.
 */
#include "level/MapObject.h"

#include "level/LevelSection.h"
#include "platform/core/SceneObject.h"

namespace pm {

// Until this runs isSolid is false, and CanMoveTo lets others enter the cell.
void MapObject::Start() {
    isSolid = true;
}

bool MapObject::MoveTo(GridPos newPosition) {
    LevelSection* section = owner_.get();
    if (!section || !section->MoveMapObjectTo(*this, newPosition)) return false;
    position = newPosition;
    sceneObject().SetPosition(
        {static_cast<float>(newPosition.x), 0.0f, static_cast<float>(newPosition.y)});
    return true;
}

}  // namespace pm
