// Turning and orbiting scene objects: the look-at and rotate-around a placed camera needs.
// Rotations follow GLM's quaternions: a positive turn about +y takes +z toward +x, a positive
// turn about +x takes +y toward +z. An object faces its +z and has +y as its up.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pm {

class SceneObject;

class Transforms {
public:
    // The rotation whose +z is `forward` and whose +y leans toward `up`. When the two are
    // parallel the rotation turns +z onto `forward` about the x axis (looking straight down
    // keeps world +z at the top); a zero `forward` gives no rotation.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
    // Turns `object` in world space to face `target` (nothing when they coincide).
    static void LookAt(SceneObject& object, const glm::vec3& target,
                       const glm::vec3& up = {0, 1, 0});
    // Orbits `object` about the line through `point` along `axis` by `degrees`, moving its
    // position and turning its rotation alike.
    static void RotateAround(SceneObject& object, const glm::vec3& point, const glm::vec3& axis,
                             float degrees);
};

}  // namespace pm
