// The interface and play sounds of the game.
#pragma once

namespace pm {

enum class SoundType {
    BUTTON = 0,
    ERROR = 1,
    JUMP = 2,
    LEVEL_START = 3,
    PLAYER_DEATH = 4,
    PLAYER_WON = 5,
    POWER_UP = 6,
    SCORE = 7,
};

}  // namespace pm
