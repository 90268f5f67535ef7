#include "platform/render/Transforms.h"

#include "platform/core/SceneObject.h"

namespace pm {

glm::quat Transforms::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-12f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Up and forward parallel: any roll fits; take the one about x so the result does not
        // depend on what the object faced before.
        float angle = std::atan2(-f.y, f.z);
        return glm::angleAxis(angle, glm::vec3(1, 0, 0));
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transforms::LookAt(SceneObject& object, const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 direction = target - object.position();
    if (glm::length(direction) < 1e-12f) return;
    object.SetRotation(LookRotation(direction, up));
}

void Transforms::RotateAround(SceneObject& object, const glm::vec3& point, const glm::vec3& axis,
                              float degrees) {
    if (glm::length(axis) < 1e-12f) return;
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    object.SetPosition(point + turn * (object.position() - point));
    object.SetRotation(glm::normalize(turn * object.rotation()));
}

}  // namespace pm
