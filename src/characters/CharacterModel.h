// Puts a character's model on its object: mesh (a unit cube stands in when the model is
// missing), material (a plain white one when missing), a solid box fitted to the mesh and a
// body moved only by the game; the model gets its dark outline and the character the soft
// shadow it stands on.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Bounds.h"

namespace pm {

class Material;
class Mesh;
class SceneObject;

// A character's outline: how far out of the body, and how dark against the body's colour
// (near black, with a hint of the kind's hue, so the rim reads as part of it).
inline constexpr float OUTLINE_THICKNESS = 0.065f;
inline constexpr float OUTLINE_SHADE = 0.16f;

// `model` with its outline (MeshBuilder::WithOutline), made once per model and shared.
std::shared_ptr<Mesh> OutlinedCharacterMesh(const std::shared_ptr<Mesh>& model);

// The box round a model's body: every vertex but those of its outline (drawn without normals).
Bounds BodyBounds(const Mesh& mesh);

void LoadCharacterModel(SceneObject& object, const std::string& meshPath,
                        std::shared_ptr<Material> material);

}  // namespace pm
