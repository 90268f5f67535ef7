/*
 * Maps a tutorial step to its name by array index, so the table follows the enum's order; values
 * outside 0 to 13 read as IDLE.
 */
#include "tutorial/TutorialState.h"

namespace pm {

const char* TutorialStateName(TutorialState state) {
    static const char* const NAMES[] = {
        "IDLE",    "MOVE_RIGHT",  "MOVE_RIGHT_TAP", "MOVE_LEFT",     "MOVE_LEFT_TAP",
        "MOVE_UP", "MOVE_UP_TAP", "MOVE_DOWN",      "MOVE_DOWN_TAP", "MOVE_TO_MARKER",
        "ATTACK1", "ATTACK1_TAP", "HEALTH",         "COMPLETED"};
    int i = static_cast<int>(state);
    return i >= 0 && i < 14 ? NAMES[i] : "IDLE";
}

}  // namespace pm
