// Puts a character's model on its object: mesh (a unit cube stands in when the model is
// missing), material (a plain white one when missing), a solid box fitted to the mesh and a
// body moved only by the game; and the soft shadow it stands on.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Bounds.h"

namespace pm {

class Material;
class Mesh;
class SceneObject;

// The box round a model's body: every vertex but those of its outline (drawn without normals).
Bounds BodyBounds(const Mesh& mesh);

void LoadCharacterModel(SceneObject& object, const std::string& meshPath,
                        std::shared_ptr<Material> material);

}  // namespace pm
