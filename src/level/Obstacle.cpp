/*
 * Turns an obstacle type into a model, a material and, for solid types, a collision box with a
 * body. Setup does all of this but claims no cell; MoveTo does that afterwards and needs the owner
 * that Setup stores.
 */
#include "level/Obstacle.h"

#include "game/ids/ObjectIds.h"
#include "level/LevelSection.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"

namespace pm {

std::string Obstacle::GetObjectPath(ObstacleType type) {
    switch (type) {
        case ObstacleType::BUSH:
            return ObjectIds::BUSH_MODEL;
        case ObstacleType::BUSH2:
            return ObjectIds::BUSH2_MODEL;
        case ObstacleType::TREE:
            return ObjectIds::TREE_MODEL;
        case ObstacleType::TREE2:
            return ObjectIds::TREE2_MODEL;
        case ObstacleType::DRY_BUSH:
            return ObjectIds::DRY_BUSH_MODEL;
        case ObstacleType::DRY_TREE:
            return ObjectIds::DRY_TREE_MODEL;
        case ObstacleType::DRY_TREE2:
            return ObjectIds::DRY_TREE2_MODEL;
        case ObstacleType::CHEST:
            return ObjectIds::CHEST_MODEL;
        case ObstacleType::FLOWERS:
            return ObjectIds::FLOWERS_MODEL;
        case ObstacleType::DRY_FLOWERS:
            return ObjectIds::DRY_FLOWERS_MODEL;
        case ObstacleType::DRY_MUSHROOMS:
            return ObjectIds::DRY_MUSHROOMS_MODEL;
    }
    // A value without a case of its own gets the dry tree, and IsSolidType makes it solid as well.
    return ObjectIds::DRY_TREE_MODEL;
}

// Lists the exceptions, so a newly added type blocks its cell unless it is named here.
bool Obstacle::IsSolidType(ObstacleType type) {
    return type != ObstacleType::FLOWERS && type != ObstacleType::DRY_FLOWERS &&
           type != ObstacleType::DRY_MUSHROOMS;
}

void Obstacle::Setup(LevelSection* o, ObstacleType t) {
    owner_ = o;
    const std::string path = GetObjectPath(t);
    // Must be set before LoadModel, which reads it to decide on the collider. The one path serves
    // as the key for both mesh and material.
    isSolid = IsSolidType(t);
    LoadModel(path, path);
}

// Reuses components already on the object, so loading another model does not stack a second
// filter, renderer or box.
void Obstacle::LoadModel(const std::string& objectPath, const std::string& materialPath) {
    SceneObject& object = sceneObject();
    MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter) filter = object.AddComponent<MeshFilter>();
    MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) renderer = object.AddComponent<MeshRenderer>();
    filter->mesh = RenderResources::LoadMesh(objectPath);
    renderer->SetMaterial(RenderResources::LoadMaterial(materialPath));
    // A missing model is only logged; a solid obstacle goes on to get its box and still blocks.
    if (!filter->mesh) Log::Warning("obstacle: no model at \"" + objectPath + "\"");
    // Flowers and mushrooms stop here, with neither collider nor body, so nothing collides with
    // them.
    if (!isSolid) return;
    BoxCollider* box = object.GetComponent<BoxCollider>();
    if (!box) box = object.AddComponent<BoxCollider>();
    // A mesh with zero bounds is treated like a missing one, as its box would have no volume to
    // hit.
    if (filter->mesh && filter->mesh->bounds.size != glm::vec3(0.0f)) {
        // The box a collider added to a model takes: the model's own bounds.
        box->center = filter->mesh->bounds.center;
        box->size = filter->mesh->bounds.size;
    } else {
        // No model: stand in the cell as a level block does, from 0.25 to 1.75 high.
        box->center = {0, 1, 0};
        box->size = {0.9f, 1.5f, 0.9f};
    }
    // Bodies here are always kinematic and weightless: the game alone moves them.
    if (!object.GetComponent<Rigidbody>()) object.AddComponent<Rigidbody>();
}

}  // namespace pm
