// Puts a character's model on its object: mesh (a unit cube stands in when the model is
// missing), material (a plain white one when missing), a solid box fitted to the mesh and a
// body moved only by the game.
#pragma once

#include <memory>
#include <string>

namespace pm {

class Material;
class SceneObject;

void LoadCharacterModel(SceneObject& object, const std::string& meshPath,
                        std::shared_ptr<Material> material);

}  // namespace pm
