// The shadow an enemy casts on its cell while it drops in: it grows and darkens as the enemy
// comes down, so the eye finds the cell before the body lands, then fades once it stands
// there. It lies on the floor under the level, not under the enemy, whose scale starts at 0.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace pm {

class Material;

class DropShadow : public Component {
public:
    static constexpr float RADIUS = 0.42f;      // at full size, most of a cell
    static constexpr float DARKNESS = 0.45f;    // its opacity at full size
    static constexpr float FADE_TIME = 0.25f;   // seconds of game time after the landing
    static constexpr float FLOOR_LIFT = 0.02f;  // just above the tiles, as burning ground is

    // A new shadow on the floor at `cell`'s centre (x, 0, z), under `parent`.
    static DropShadow* Create(SceneObject& parent, const glm::vec3& cell);

    // How far the drop has come, 0 (nothing yet) to 1 (landed).
    void SetProgress(float progress);
    // The enemy stands on its cell: the shadow fades out and goes.
    void Landed();

    float progress() const { return progress_; }
    // Its opacity now.
    float darkness() const;

protected:
    void Update() override;

private:
    std::shared_ptr<Material> material_;
    float progress_ = 0;
    bool landed_ = false;
    float fade_ = 0;  // seconds since the landing
};

}  // namespace pm
