// A short side-to-side shake of a UI element, the answer to a tap that is refused (a locked
// level, a power-up with none left). It moves the element on top of wherever its layout puts
// it and runs on real time, so it shows even while the game is paused.
#pragma once

#include "platform/core/Component.h"

namespace pm {

class SceneObject;

class UIShake : public Component {
public:
    static constexpr float DURATION = 0.35f;  // seconds
    static constexpr float AMPLITUDE = 9;     // reference pixels either side

    // Starts (or restarts) a shake of `element`, adding the component when it has none.
    static UIShake& Play(SceneObject& element);

    void Begin();
    bool IsShaking() const { return left_ > 0; }

protected:
    void Update() override;

private:
    void Settle();
    float left_ = 0;  // seconds of the shake still to run
};

}  // namespace pm
