// The soft shadow a character always stands on: a dark blur on the floor under its feet, so
// even a small one on a floor of its own colour reads as standing there. It lies on the floor
// whatever the character does (a jump lifts the body, not the shadow), grows and shrinks with
// its width, and goes with it.
#pragma once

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

    Ref<SceneObject> shadow_;
};

}  // namespace pm
