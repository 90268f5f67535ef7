// Fades the burning ground's glow out once its Animator is told "HideGround".
#pragma once

#include "platform/core/Component.h"

namespace pm {

class GroundFader : public Component {
public:
    static constexpr const char* HIDE_TRIGGER = "HideGround";

    float fadeTime = 0.8f;  // seconds from full glow to none

    bool fading() const { return fading_; }

protected:
    void Update() override;

private:
    bool fading_ = false;
    float startAlpha_ = -1;  // the material's alpha when the fade began
    float elapsed_ = 0;
};

}  // namespace pm
