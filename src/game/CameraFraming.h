// How much of the level the camera shows on a given screen, and where the camera stands. The
// camera's sizes (after the intro, during it, and the zoom limits) are tuned for a 16:9 screen
// held sideways and stay exactly so at 16:9 and wider. On a narrower screen, such as a phone
// held upright, they grow by the least factor that brings the whole arena into sight from
// where the camera stands once the intro is over, and never beyond the factor that makes the
// view as wide as at 16:9: a small arena stays big enough to tap on. There the camera also
// keeps the arena in sight as the player moves (Follow).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace pm {

class Scene;
class SceneObject;

class CameraFraming {
public:
    static constexpr float REFERENCE_ASPECT = 16.0f / 9.0f;
    // Room left between the arena's outer cell edges and the screen's edges, as a share of
    // the view, so that the edge cells (and whoever stands there) are not cut.
    static constexpr float EDGE_MARGIN = 0.03f;

    // What the fit depends on besides the screen: the arena (cells 0 .. width-1 by
    // 0 .. height-1) and the camera once the intro is over.
    struct Shot {
        int arenaWidth = 0, arenaHeight = 0;
        glm::vec3 target{0.0f};  // the player's start cell
        float distance = 0, tilt = 0, turn = 0;
        float size = 12;  // the least camera size the intro ends on, at 16:9
    };

    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // The widest the view may grow: 1 at 16:9 and wider, (16/9) / (width / height) below;
    // 1 for an empty screen.
    static float MaxScale(int width, int height);
    // The least scale in [1, MaxScale] at which every cell of the shot's arena, centred as
    // Follow centres it, lies inside the screen's margin; MaxScale when even that is not
    // enough, 1 at 16:9 and wider.
    static float FitScale(const Shot& shot, int width, int height);

    // The level being played; until one is set the scale is MaxScale.
    void SetShot(const Shot& shot);
    void ClearShot();
    // FitScale for the current shot, kept until the screen's size or the shot changes.
    float Scale(int width, int height) const;
    // The scale for the scene's screen.
    float Scale(const Scene& scene) const;

    // Where the camera looks on a screen narrower than 16:9, given where it would look
    // (`target`, on the ground) and its size: along each of the screen's axes the arena is
    // centred when it fits the view and otherwise followed only until its outer edge meets
    // the screen's, so the whole arena stays in sight as far as it can. `target` itself at
    // 16:9 and wider, and while no level is set.
    static glm::vec3 Follow(const Shot& shot, glm::vec3 target, float size, int width, int height);
    glm::vec3 Follow(glm::vec3 target, float size, const Scene& scene) const;

    // Where `Place` puts the camera.
    static Pose Placement(glm::vec3 target, float distance, float tilt, float turn);
    // Puts `camera` `distance` above `target`, tilted back by `tilt` degrees and turned by
    // `turn` degrees about it, looking at it.
    static void Place(SceneObject& camera, glm::vec3 target, float distance, float tilt,
                      float turn);

private:
    Shot shot_;
    bool hasShot_ = false;
    mutable int cachedWidth_ = -1, cachedHeight_ = -1;
    mutable float cachedScale_ = 1;
};

}  // namespace pm
