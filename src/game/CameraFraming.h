// How much of the level the camera shows on a given screen. The camera's sizes (after the
// intro, during it, and the zoom limits) are tuned for a 16:9 screen held sideways; on a
// narrower screen, such as a phone held upright, they grow by (16/9) / aspect so that the
// view is as wide as at 16:9 and the whole arena stays in sight. At 16:9 and wider they
// stay exactly as tuned. And where the camera stands: above its target, tilted and turned.
#pragma once

#include <glm/vec3.hpp>

namespace pm {

class Scene;
class SceneObject;

class CameraFraming {
public:
    static constexpr float REFERENCE_ASPECT = 16.0f / 9.0f;

    // 1 at 16:9 and wider, (16/9) / (width / height) below; 1 for an empty screen.
    static float Scale(int width, int height);
    // The scale for the scene's screen.
    static float Scale(const Scene& scene);

    // Puts `camera` `distance` above `target`, tilted back by `tilt` degrees and turned by
    // `turn` degrees about it, looking at it.
    static void Place(SceneObject& camera, glm::vec3 target, float distance, float tilt,
                      float turn);
};

}  // namespace pm
