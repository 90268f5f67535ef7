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
    if (most <= 1 || shot.arenaWidth <= 0 || shot.arenaHeight <= 0 || shot.size <= 0) return most;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const glm::quat toView =
        glm::conjugate(Placement(shot.target, shot.distance, shot.tilt, shot.turn).rotation);
    // The view is orthographic: a point's place on screen is its offset from the target in
    // the camera's axes, and over the arena's rectangle that is extreme at a corner. The
    // corners are the outer edges of the edge cells, so those are wholly in sight. Follow
    // centres an arena that fits, so it is the arena's span that must fit, not its reach
    // from the player.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float x : {-0.5f, static_cast<float>(shot.arenaWidth) - 0.5f})
        for (float z : {-0.5f, static_cast<float>(shot.arenaHeight) - 0.5f}) {
            const glm::vec3 v = toView * (glm::vec3(x, 0, z) - shot.target);
            lo = glm::min(lo, glm::vec2(v));
            hi = glm::max(hi, glm::vec2(v));
        }
    const float room = 1 - EDGE_MARGIN;
    const float need = std::max({1.0f, (hi.x - lo.x) * 0.5f / (shot.size * aspect * room),
                                 (hi.y - lo.y) * 0.5f / (shot.size * room)});
    return std::min(need, most);
}

glm::vec3 CameraFraming::Follow(const Shot& shot, glm::vec3 target, float size, int width,
                                int height) {
    if (MaxScale(width, height) <= 1 || shot.arenaWidth <= 0 || shot.arenaHeight <= 0 || size <= 0)
        return target;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const glm::quat rotation = Placement(target, shot.distance, shot.tilt, shot.turn).rotation;
    const glm::quat toView = glm::conjugate(rotation);
    // The arena's corners on screen, as offsets from the target in the camera's axes.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float x : {-0.5f, static_cast<float>(shot.arenaWidth) - 0.5f})
        for (float z : {-0.5f, static_cast<float>(shot.arenaHeight) - 0.5f}) {
            const glm::vec3 v = toView * (glm::vec3(x, 0, z) - target);
            lo = glm::min(lo, glm::vec2(v));
            hi = glm::max(hi, glm::vec2(v));
        }
    const float room = 1 - EDGE_MARGIN;
    const glm::vec2 half(size * aspect * room, size * room);
    glm::vec2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
        if (hi[axis] - lo[axis] <= 2 * half[axis])
            shift[axis] = (lo[axis] + hi[axis]) * 0.5f;
        else
            shift[axis] = std::clamp(0.0f, lo[axis] + half[axis], hi[axis] - half[axis]);
    }
    // A step along the ground moves the view by its share along each of the camera's axes:
    // all of it sideways (the camera's right is level), the tilt's cosine up the screen.
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0), up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 ahead(up.x, 0, up.z);
    const float along = glm::length(ahead);
    glm::vec3 moved = target + right * shift.x;
    if (along > 1e-4f) moved += ahead / along * (shift.y / along);
    moved.y = target.y;
    return moved;
}

glm::vec3 CameraFraming::Follow(glm::vec3 target, float size, const Scene& scene) const {
    const Screen* screen = scene.FindModule<Screen>();
    if (!hasShot_ || !screen) return target;
    return Follow(shot_, target, size, screen->width(), screen->height());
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
