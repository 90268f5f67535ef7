// An orthographic camera on its object: it looks along the object's +z with the object's +y
// up the screen and +x to the right. That view is left-handed, so with y up in the world a
// camera looking toward +z shows +x on the right, not mirrored. Screen points are pixels of
// the scene's Screen, origin bottom-left, y up.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Ray.h"

namespace pm {

class Scene;

class Camera : public Component {
public:
    // Half the view's height in world units; the width follows the screen's aspect.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.2f, 0.3f, 0.4f, 1.0f};
    // The scene's main camera is the first enabled camera with this set.
    bool isMain = true;
    // Moves the drawn picture by this many pixels without moving the camera (a shake).
    // World-to-screen, screen-to-world and rays ignore it: a touch still finds what lies
    // under it in the steady view, and overlays placed over the world stay put.
    glm::vec2 viewShift{0.0f};

    // The main camera, or null; look it up when needed, never keep it across frames.
    static Camera* main(Scene& scene);

    // Screen size in pixels and its width / height.
    glm::vec2 pixelSize() const;
    float aspect() const;

    // World to view space: x right, y up, z the distance ahead along the view.
    glm::mat4 ViewMatrix() const;
    // View space to GL clip space; depth -1 at the near plane and 1 at the far one.
    glm::mat4 ProjectionMatrix() const;
    // ProjectionMatrix with viewShift applied: what the picture is drawn with.
    glm::mat4 DrawProjectionMatrix() const;

    // x, y in pixels from the screen's bottom-left; z the distance ahead of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // WorldToScreenPoint with the camera's placement and the screen taken once, for several
    // points in a row (each health bar places three a frame). Valid until either changes.
    struct ScreenMapping {
        glm::mat4 view;
        glm::vec2 half;      // half the screen in pixels
        float w = 0, h = 0;  // half the view in world units
        glm::vec3 operator()(const glm::vec3& world) const;
    };
    ScreenMapping ScreenMap() const;
    // The inverse: x, y in pixels, z the distance ahead.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Starts on the near plane under the pixel and runs along the view.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

protected:
    void Awake() override;
};

}  // namespace pm
