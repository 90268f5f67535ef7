// Resource paths of the materials the game loads, one name each; ResourceCheck resolves
// every one of them at start-up.
#pragma once

#include <array>

namespace pm::MaterialIds {

inline constexpr const char* CHARACTER = "Materials/Character";
inline constexpr const char* TINTED_CHARACTER = "Materials/TintedCharacterMaterial";
inline constexpr const char* GRID = "Materials/GridMaterial";
inline constexpr const char* LEVEL_LIMIT = "Materials/LevelLimitMaterial";
inline constexpr const char* SPELL = "Materials/SpellMaterial";
// The soft shadow every character stands on.
inline constexpr const char* BLOB_SHADOW = "Materials/Particles/blob_shadow";
// Beside their models.
inline constexpr const char* BLOCK = "Objects/Terrain/block";
inline constexpr const char* MARKER = "Objects/Level/Marker";

inline constexpr std::array ALL = {CHARACTER, TINTED_CHARACTER, GRID,       LEVEL_LIMIT, SPELL,
                                   BLOCK,     MARKER,           BLOB_SHADOW};

}  // namespace pm::MaterialIds
