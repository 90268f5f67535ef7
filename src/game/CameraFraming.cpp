/*
 * Computes how far the view must widen on a narrow screen and where the camera stands. FitScale
 * measures the arena's corners in the axes of the pose that Placement yields, and Place uses the
 * same pose, so the fit matches the real camera. SetShot stores what to fit, and Scale then
 * answers from a cache that holds one screen size.
 */
#include "game/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Transforms.h"

namespace pm {

float CameraFraming::MaxScale(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // A 1080 by 1920 screen has aspect 0.5625 and gets about 3.16.
    return aspect >= REFERENCE_ASPECT ? 1.0f : REFERENCE_ASPECT / aspect;
}

float CameraFraming::FitScale(const Shot& shot, int width, int height) {
    const float most = MaxScale(width, height);
    // Wide and empty screens leave here with 1; a shot without an arena or size cannot be fitted
    // and takes the full widening.
    if (most <= 1 || shot.arenaWidth <= 0 || shot.arenaHeight <= 0 || shot.size <= 0) return most;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // The conjugate of a unit rotation is its inverse, so this turns world offsets into the
    // camera's axes.
    const glm::quat toView =
        glm::conjugate(Placement(shot.target, shot.distance, shot.tilt, shot.turn).rotation);
    // The view is orthographic: a point's place on screen is its offset from the target in
    // the camera's axes, and over the arena's rectangle that is largest at a corner. The
    // corners are the outer edges of the edge cells, so those are wholly in sight.
    const float xs[] = {-0.5f, static_cast<float>(shot.arenaWidth) - 0.5f};
    const float zs[] = {-0.5f, static_cast<float>(shot.arenaHeight) - 0.5f};
    const float room = 1 - EDGE_MARGIN;
    float need = 1;
    for (float x : xs)
        for (float z : zs) {
            // The size counts as half the view's height. With size 12 and room 0.97, a corner
            // 17.46 above the centre needs 17.46 / 11.64 = 1.5.
            const glm::vec3 v = toView * (glm::vec3(x, 0, z) - shot.target);
            need = std::max({need, std::abs(v.x) / (shot.size * aspect * room),
                             std::abs(v.y) / (shot.size * room)});
        }
    return std::min(need, most);
}

void CameraFraming::SetShot(const Shot& shot) {
    shot_ = shot;
    hasShot_ = true;
    // Drops the cached factor, which belonged to the previous shot, so the next Scale computes it
    // again.
    cachedWidth_ = cachedHeight_ = -1;
}

void CameraFraming::ClearShot() {
    hasShot_ = false;
    cachedWidth_ = cachedHeight_ = -1;
}

float CameraFraming::Scale(int width, int height) const {
    if (width != cachedWidth_ || height != cachedHeight_) {
        cachedScale_ = hasShot_ ? FitScale(shot_, width, height) : MaxScale(width, height);
        cachedWidth_ = width;
        cachedHeight_ = height;
    }
    return cachedScale_;
}

float CameraFraming::Scale(const Scene& scene) const {
    const Screen* screen = scene.FindModule<Screen>();
    return screen ? Scale(screen->width(), screen->height()) : 1.0f;
}

CameraFraming::Pose CameraFraming::Placement(glm::vec3 target, float distance, float tilt,
                                             float turn) {
    // Starts straight above the target and tilts before it turns: distance 10, tilt 90 and turn 0
    // end at 10 along -z from the target.
    Pose pose{target + glm::vec3(0, distance, 0), glm::quat(1, 0, 0, 0)};
    // Orbits as Transforms::RotateAround does, then looks at the target as LookAt does.
    for (const auto& [axis, degrees] :
         {std::pair{glm::vec3(-1, 0, 0), tilt}, std::pair{glm::vec3(0, 1, 0), turn}}) {
        const glm::quat q = glm::angleAxis(glm::radians(degrees), axis);
        pose.position = target + q * (pose.position - target);
        pose.rotation = glm::normalize(q * pose.rotation);
    }
    const glm::vec3 direction = target - pose.position;
    // At zero distance there is no direction to look in, so the rotation gathered while orbiting
    // stays.
    if (glm::length(direction) >= 1e-12f) pose.rotation = Transforms::LookRotation(direction);
    return pose;
}

void CameraFraming::Place(SceneObject& camera, glm::vec3 target, float distance, float tilt,
                          float turn) {
    const Pose pose = Placement(target, distance, tilt, turn);
    camera.SetPosition(pose.position);
    camera.SetRotation(pose.rotation);
}

}  // namespace pm
