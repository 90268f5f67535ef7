// The steps of the guided first level.
#pragma once

namespace pm {

enum class TutorialState {
    IDLE = 0,
    MOVE_RIGHT = 1,
    MOVE_RIGHT_TAP = 2,
    MOVE_LEFT = 3,
    MOVE_LEFT_TAP = 4,
    MOVE_UP = 5,
    MOVE_UP_TAP = 6,
    MOVE_DOWN = 7,
    MOVE_DOWN_TAP = 8,
    MOVE_TO_MARKER = 9,
    ATTACK1 = 10,
    ATTACK1_TAP = 11,
    HEALTH = 12,
    COMPLETED = 13,
};

const char* TutorialStateName(TutorialState state);

}  // namespace pm
