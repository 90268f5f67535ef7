// The soft shadow a character always stands on: a dark blur on the floor under its feet, so
// even a small one on a floor of its own colour reads as standing there. It lies on the floor
// whatever the character does (a jump lifts the body, not the shadow), grows and shrinks with
// its width, and goes with it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class BlobShadow : public Component {
public:
    static constexpr float RADIUS = 0.42f;       // a character of scale 1: most of a cell
    static constexpr float FLOOR_LIFT = 0.015f;  // just over the tiles, under burning ground
    // A body this high over the floor has no shadow of its own.
    static constexpr float LIFT_TO_NOTHING = 1.5f;

    // Gives `character` its shadow (once; a second call keeps the first).
    static BlobShadow* Attach(SceneObject& character);

    // The shadow's own object, beside the character under the same parent.
    SceneObject* shadow() const { return shadow_.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Follow();
    // True when the body, the shadow and their parents are placed as at the last Follow, so
    // it would write what the shadow already has: most of a crowd stands still most frames.
    bool Followed() const;

    // What the last Follow read and wrote.
    struct Placed {
        const SceneObject* bodyParent = nullptr;
        const SceneObject* shadowParent = nullptr;
        uint64_t bodyParentStamp = 0;  // 0: never placed
        uint64_t shadowParentStamp = 0;
        glm::vec3 body{0.0f};
        float depth = 0;
        glm::vec3 shadow{0.0f};
        glm::vec3 shadowScale{0.0f};
    };

    Ref<SceneObject> shadow_;
    Placed placed_;
};

}  // namespace pm
