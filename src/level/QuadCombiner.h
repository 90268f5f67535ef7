// Merges the quads built under an object into one mesh on that object, with a renderer and a
// trigger box around it (the bolts' cubes are built this way).
#pragma once

#include <memory>

namespace pm {

class Material;
class SceneObject;

class QuadCombiner {
public:
    // Every mesh under `parent`, each in its scene placement, becomes one mesh on `parent`
    // drawn with `material`; the children are destroyed at the end of the frame.
    static void Combine(SceneObject& parent, std::shared_ptr<Material> material);
};

}  // namespace pm
