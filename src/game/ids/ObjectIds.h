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
// The frost under a slowed character.
inline constexpr const char* FROZEN_GROUND = "Objects/Spells/Frozen Ground";
inline constexpr const char* MARKER = "Objects/Level/Marker";
inline constexpr const char* ALERT_BUTTON = "GUI/AlertButton";
inline constexpr const char* NPC_HP_SLIDER = "GUI/NPCHPSlider";

inline constexpr std::array TEMPLATES = {FIREBOLT,          FREEZING_BOLT, FIREWALL, FIREBOLT_HIT,
                                         FREEZING_BOLT_HIT, POTION_USAGE,  MARKER,   ALERT_BUTTON,
                                         NPC_HP_SLIDER,     FROZEN_GROUND};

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

// Terrain obstacles, one model (and material of the same path) per obstacle type.
inline constexpr const char* BUSH_MODEL = "Objects/Terrain/bush";
inline constexpr const char* BUSH2_MODEL = "Objects/Terrain/bush2";
inline constexpr const char* TREE_MODEL = "Objects/Terrain/tree";
inline constexpr const char* TREE2_MODEL = "Objects/Terrain/tree2";
inline constexpr const char* DRY_BUSH_MODEL = "Objects/Terrain/bush-dry";
inline constexpr const char* DRY_TREE_MODEL = "Objects/Terrain/tree-dry";
inline constexpr const char* DRY_TREE2_MODEL = "Objects/Terrain/tree-dry2";
inline constexpr const char* CHEST_MODEL = "Objects/Terrain/chest";
inline constexpr const char* FLOWERS_MODEL = "Objects/Terrain/flowers";
inline constexpr const char* DRY_FLOWERS_MODEL = "Objects/Terrain/flowers-dry";
inline constexpr const char* DRY_MUSHROOMS_MODEL = "Objects/Terrain/mushroom-dry";
// A boulder: dressing of the land round the arena, not an obstacle type.
inline constexpr const char* ROCK_MODEL = "Objects/Terrain/rock";
inline constexpr std::array TERRAIN_MODELS = {
    BUSH_MODEL, BUSH2_MODEL, CHEST_MODEL,   DRY_BUSH_MODEL,    DRY_TREE_MODEL,     DRY_TREE2_MODEL,
    TREE_MODEL, TREE2_MODEL, FLOWERS_MODEL, DRY_FLOWERS_MODEL, DRY_MUSHROOMS_MODEL};

// The bolts' looks: a round ember and a faceted shard, so the kinds differ by shape.
inline constexpr const char* FIREBOLT_MODEL = "Objects/Spells/firebolt_ember";
inline constexpr const char* FREEZING_BOLT_MODEL = "Objects/Spells/ice_shard";

inline constexpr std::array MODELS = {PLAYER_MODEL, BLOCK_MODEL,    MARKER_MODEL,
                                      ROCK_MODEL,   FIREBOLT_MODEL, FREEZING_BOLT_MODEL};

}  // namespace pm::ObjectIds
