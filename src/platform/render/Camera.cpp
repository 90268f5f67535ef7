#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

namespace pm {
namespace {

// The scene's cameras in creation order, so finding the main one (every health bar asks,
// every frame) does not scan all components.
struct CameraList : SceneModule {
    explicit CameraList(Scene&) {}
    std::vector<Ref<Camera>> cameras;
};

}  // namespace

void Camera::Awake() {
    auto& cameras = scene().Module<CameraList>().cameras;
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });  // destroyed ones
    cameras.emplace_back(this);
}

Camera* Camera::main(Scene& scene) {
    CameraList* list = scene.FindModule<CameraList>();
    if (!list) return nullptr;
    for (const Ref<Camera>& camera : list->cameras)
        if (camera && camera->isMain && camera->IsActiveAndEnabled()) return camera.get();
    return nullptr;
}

glm::vec2 Camera::pixelSize() const {
    const Screen& screen = scene().Module<Screen>();
    // A zero-sized window (minimised) would divide by zero below.
    return {static_cast<float>(std::max(screen.width(), 1)),
            static_cast<float>(std::max(screen.height(), 1))};
}

float Camera::aspect() const {
    glm::vec2 size = pixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // The inverse of the object's placement without its scale: view axes are the object's.
    glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(sceneObject().rotation()));
    return glm::translate(inverseRotation, -sceneObject().position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    float h = orthographicSize, w = orthographicSize * aspect();
    // View z already grows away from the viewer, as GL's clip depth does: no flip.
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::DrawProjectionMatrix() const {
    // Clip space spans 2 units across the screen's pixels.
    const glm::vec2 shift = 2.0f * viewShift / pixelSize();
    return glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0.0f)) * ProjectionMatrix();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ScreenMap()(world);
}

Camera::ScreenMapping Camera::ScreenMap() const {
    return {ViewMatrix(), pixelSize() * 0.5f, orthographicSize * aspect(), orthographicSize};
}

glm::vec3 Camera::ScreenMapping::operator()(const glm::vec3& world) const {
    glm::vec3 v = glm::vec3(view * glm::vec4(world, 1.0f));
    return {half.x + v.x / w * half.x, half.y + v.y / h * half.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 half = pixelSize() * 0.5f;
    float h = orthographicSize, w = orthographicSize * aspect();
    glm::vec3 view((screen.x - half.x) / half.x * w, (screen.y - half.y) / half.y * h, screen.z);
    return sceneObject().position() + sceneObject().rotation() * view;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return {ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), sceneObject().forward()};
}

}  // namespace pm
