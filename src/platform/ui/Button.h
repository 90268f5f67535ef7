// A button: a finger going down on it fires onPress, lifting fires onRelease, and lifting
// while still over it fires onClick. Only an interactable button (its own flag and every
// opacity group above it) reacts to a new press. A tap on a button locked by its own flag
// alone (shown and reachable, only not pressable yet) fires onLockedClick, so the game can
// say what would open it.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UIEvent.h"

namespace pm {

class Button : public Component {
public:
    // Whether the button can be pressed at all ("pressable"); a locked level is not.
    bool interactable = true;
    UIEvent onClick;
    // Pointer down and up, for buttons that act while held (the spell buttons).
    UIEvent onPress;
    UIEvent onRelease;
    // A whole tap (down and up over it) while only its own flag keeps it from being pressed.
    UIEvent onLockedClick;

    // Enabled, active, its own flag and the groups above it all allow it.
    bool IsInteractable() const;
    // Active, reachable through its groups, but its own flag is off.
    bool IsLocked() const;
    // Held down by at least one finger or pointer right now.
    bool isPressed() const { return pressCount_ > 0; }

protected:
    void Awake() override;

private:
    friend class EventSystem;
    int pressCount_ = 0;
};

}  // namespace pm
