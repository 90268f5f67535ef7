// Resource paths of the pictures the game shows, one name each; ResourceCheck resolves
// every one of them at start-up.
#pragma once

#include <array>

namespace pm::TextureIds {

inline constexpr const char* PANEL = "Textures/GUI/panel";
inline constexpr const char* BUTTON = "Textures/GUI/button";
inline constexpr const char* BUTTON_ROUND = "Textures/GUI/button_round";
inline constexpr const char* STICK_RING = "Textures/GUI/stick_ring";
inline constexpr const char* STICK_KNOB = "Textures/GUI/stick_knob";
inline constexpr const char* CIRCLE = "Textures/GUI/circle";
inline constexpr const char* RING = "Textures/GUI/ring";
inline constexpr const char* VIGNETTE = "Textures/GUI/vignette";
inline constexpr const char* STAR_FILLED = "Textures/GUI/star_filled";
inline constexpr const char* STAR_EMPTY = "Textures/GUI/star_empty";
inline constexpr const char* ICON_LOCK = "Textures/GUI/icon_lock";
inline constexpr const char* ICON_MENU = "Textures/GUI/icon_menu";
// The state a setting is in now (not what its button will do): sound on, sound off, ...
inline constexpr const char* ICON_SOUND_ON = "Textures/GUI/icon_sound_on";
inline constexpr const char* ICON_SOUND_OFF = "Textures/GUI/icon_sound_off";
inline constexpr const char* ICON_VIBRATION_ON = "Textures/GUI/icon_vibration_on";
inline constexpr const char* ICON_VIBRATION_OFF = "Textures/GUI/icon_vibration_off";
inline constexpr const char* ARROW_RIGHT = "Textures/GUI/arrow_right";
inline constexpr const char* ARROW_LEFT = "Textures/GUI/arrow_left";
inline constexpr const char* ARROW_UP = "Textures/GUI/arrow_up";
inline constexpr const char* ARROW_DOWN = "Textures/GUI/arrow_down";
// The arrows pointing at enemies out of view: 16 turns on one sheet (OffscreenArrows).
inline constexpr const char* EDGE_ARROWS = "Textures/GUI/edge_arrows";
inline constexpr const char* ATTACK_FIRE = "Textures/Spells/attack_fire";
inline constexpr const char* ATTACK_SLOW = "Textures/Spells/attack_slow";
inline constexpr const char* ATTACK_AREA = "Textures/Spells/attack_area";
// The ground of a burning cell and of a frozen character's cell: tongues against facets, so
// they differ by shape, not by colour alone.
inline constexpr const char* BURNING_CELL = "Textures/Spells/burning_cell";
inline constexpr const char* FROZEN_CELL = "Textures/Spells/frozen_cell";
// The land round the arena, in light greys its theme tints (Landscape).
inline constexpr const char* GROUND = "Textures/Floor/ground";
// A power-up's picture is this folder and its picture name (PowerUpInventory::PowerUpPicture).
inline constexpr const char* POWER_UPS_FOLDER = "Textures/Powerups/";

inline constexpr std::array ALL = {PANEL,
                                   BUTTON,
                                   BUTTON_ROUND,
                                   STICK_RING,
                                   STICK_KNOB,
                                   CIRCLE,
                                   STAR_FILLED,
                                   STAR_EMPTY,
                                   ARROW_RIGHT,
                                   ARROW_LEFT,
                                   ARROW_UP,
                                   ARROW_DOWN,
                                   ATTACK_FIRE,
                                   ATTACK_SLOW,
                                   ATTACK_AREA,
                                   ICON_LOCK,
                                   RING,
                                   VIGNETTE,
                                   ICON_MENU,
                                   ICON_SOUND_ON,
                                   ICON_SOUND_OFF,
                                   ICON_VIBRATION_ON,
                                   ICON_VIBRATION_OFF,
                                   GROUND,
                                   EDGE_ARROWS};

}  // namespace pm::TextureIds
