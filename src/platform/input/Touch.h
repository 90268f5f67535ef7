// One finger on the screen as the game sees it during a frame, and the raw actions that
// backends and the script report for a finger.
#pragma once

#include <glm/glm.hpp>

namespace pm {

// Began on the frame the finger goes down; Moved or Stationary while it stays; Ended or
// Canceled on the frame it lifts (the touch is gone the frame after).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    // Physical pixels, origin at the bottom-left of the screen, y up.
    glm::vec2 position{0.0f};
    // Change of position since the previous frame; (0, 0) on the Began frame.
    glm::vec2 deltaPosition{0.0f};
};

enum class TouchAction { DOWN, MOVE, UP, CANCEL };
inline constexpr TouchAction TOUCH_ACTIONS[] = {TouchAction::DOWN, TouchAction::MOVE,
                                                TouchAction::UP, TouchAction::CANCEL};

// The action's name in a script: "down", "move", "up" or "cancel".
constexpr const char* TouchActionName(TouchAction action) {
    switch (action) {
        case TouchAction::DOWN:
            return "down";
        case TouchAction::MOVE:
            return "move";
        case TouchAction::UP:
            return "up";
        case TouchAction::CANCEL:
            return "cancel";
    }
    return "cancel";
}

}  // namespace pm
