#include "game/CameraFraming.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Transforms.h"

namespace pm {

float CameraFraming::Scale(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return aspect >= REFERENCE_ASPECT ? 1.0f : REFERENCE_ASPECT / aspect;
}

float CameraFraming::Scale(const Scene& scene) {
    const Screen* screen = scene.FindModule<Screen>();
    return screen ? Scale(screen->width(), screen->height()) : 1.0f;
}

void CameraFraming::Place(SceneObject& camera, glm::vec3 target, float distance, float tilt,
                          float turn) {
    camera.SetPosition(target + glm::vec3(0, distance, 0));
    camera.SetRotation(glm::quat(1, 0, 0, 0));
    Transforms::RotateAround(camera, target, glm::vec3(-1, 0, 0), tilt);
    Transforms::RotateAround(camera, target, glm::vec3(0, 1, 0), turn);
    Transforms::LookAt(camera, target);
}

}  // namespace pm
