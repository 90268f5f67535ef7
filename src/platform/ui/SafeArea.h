// Fits its element to the screen's safe area (the part free of notches and rounded corners),
// so panels under it keep their buttons reachable.
#pragma once

#include "platform/core/Component.h"

namespace pm {

class SafeArea : public Component {
public:
    // Sets the anchors to the safe area; UI::UpdateLayout repeats it every frame, so a turn
    // of the phone or a resize is followed.
    void Fit();

protected:
    void Awake() override;
};

}  // namespace pm
