// Resource paths of the sound clips the game plays, one name each; ResourceCheck resolves
// every one of them at start-up.
#pragma once

#include <array>

namespace pm::SoundIds {

// These are resource paths without a file extension. Names follow the usage, so a clip can move to
// another folder by changing its string here alone.
inline constexpr const char* BUTTON = "Sounds/UI/button";
inline constexpr const char* ERROR = "Sounds/UI/error";
inline constexpr const char* JUMP = "Sounds/UI/jump";
inline constexpr const char* LEVEL_START = "Sounds/UI/level_start";
inline constexpr const char* PLAYER_DEATH = "Sounds/UI/player_death";
inline constexpr const char* PLAYER_WON = "Sounds/UI/player_won";
inline constexpr const char* POWER_UP = "Sounds/UI/power_up";
inline constexpr const char* SCORE = "Sounds/UI/score";
inline constexpr const char* NPC_SPAWN = "Sounds/NPC Spawn";
inline constexpr const char* NPC_DEATH = "Sounds/NPC Death";
inline constexpr const char* FIRE_SHOT = "Sounds/Fire Shot";
inline constexpr const char* FIRE_HIT = "Sounds/Fire Hit";
inline constexpr const char* ICE_SHOT = "Sounds/Ice Shot";
inline constexpr const char* ICE_HIT = "Sounds/Ice Hit";
inline constexpr const char* AREA_BURN = "Sounds/Area Burn";

// The list is kept by hand: a new constant compiles without an entry here, but code that walks the
// list then misses it. Element type and size are deduced from the initialisers, now 15 entries of
// const char*, so there is no count to update.
inline constexpr std::array ALL = {BUTTON,     ERROR,    JUMP,     LEVEL_START, PLAYER_DEATH,
                                   PLAYER_WON, POWER_UP, SCORE,    NPC_SPAWN,   NPC_DEATH,
                                   FIRE_SHOT,  FIRE_HIT, ICE_SHOT, ICE_HIT,     AREA_BURN};

}  // namespace pm::SoundIds
