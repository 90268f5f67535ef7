// A piece of terrain on a cell (a bush, a tree, a chest, flowers) loaded from its model by
// type. Solid ones block their cell, stop bolts and hide a foe from sight.
#pragma once

#include <string>

#include "config/GameTypes.h"
#include "level/MapObject.h"

namespace pm {

class LevelSection;

class Obstacle : public MapObject {
public:
    // Expects the object to be placed on its cell by the caller; adds the mesh holder, the
    // renderer and the body where the object does not carry them yet.
    void Setup(LevelSection* o, ObstacleType t);
    // Mesh and material by resource path; a solid obstacle also gets its collision box.
    void LoadModel(const std::string& objectPath, const std::string& materialPath);
    static std::string GetObjectPath(ObstacleType type);
    // Flowers and mushrooms are walked through; everything else stands in the way.
    static bool IsSolidType(ObstacleType type);
    static ObstacleType RandomObstacleTypeForTerrain() { return ObstacleType::BUSH; }

    // Only the solid ones carry a volume that a ray can meet.
    bool HidesFromSight() const override { return true; }

protected:
    // Keeps the solidity its type gave it (a plain map object turns solid here).
    void Start() override {}
};

}  // namespace pm
