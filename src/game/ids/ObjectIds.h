// Ids of the object templates the game copies and of the models it loads, one name each;
// ResourceCheck resolves every one of them at start-up.
#pragma once

#include <array>

namespace pm::ObjectIds {

// Templates, registered in code and copied by id.
inline constexpr const char* FIREBOLT = "Objects/Spells/Firebolt";
inline constexpr const char* FREEZING_BOLT = "Objects/Spells/Freezing Bolt";
inline constexpr const char* FIREWALL = "Objects/Spells/Firewall";
inline constexpr const char* FIREBOLT_HIT = "Objects/Spells/Firebolt Hit";
inline constexpr const char* FREEZING_BOLT_HIT = "Objects/Spells/Freezing Bolt Hit";
inline constexpr const char* POTION_USAGE = "Objects/Effects/Potion Usage";
inline constexpr const char* MARKER = "Objects/Level/Marker";
inline constexpr const char* ALERT_BUTTON = "GUI/AlertButton";
inline constexpr const char* NPC_HP_SLIDER = "GUI/NPCHPSlider";

inline constexpr std::array TEMPLATES = {FIREBOLT,     FREEZING_BOLT,     FIREWALL,
                                         FIREBOLT_HIT, FREEZING_BOLT_HIT, POTION_USAGE,
                                         MARKER,       ALERT_BUTTON,      NPC_HP_SLIDER};

// Models (.gltf).
inline constexpr const char* PLAYER_MODEL = "Objects/Characters/me";
// One per enemy kind, ENEMY1 first.
inline constexpr std::array ENEMY_MODELS = {
    "Objects/Characters/enemy1", "Objects/Characters/enemy2", "Objects/Characters/enemy3",
    "Objects/Characters/enemy4", "Objects/Characters/enemy5", "Objects/Characters/enemy6",
    "Objects/Characters/enemy7", "Objects/Characters/enemy8", "Objects/Characters/enemy9",
    "Objects/Characters/enemy10"};
inline constexpr const char* BLOCK_MODEL = "Objects/Terrain/block";  // the level's edge
inline constexpr const char* MARKER_MODEL = "Objects/Level/Marker";  // inside MARKER

inline constexpr std::array MODELS = {PLAYER_MODEL, BLOCK_MODEL, MARKER_MODEL};

}  // namespace pm::ObjectIds
