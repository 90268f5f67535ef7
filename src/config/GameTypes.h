// The kinds the configuration names (spells, enemies, power-ups, obstacles) and their
// conversion to and from the exact upper-case names used in the configuration file.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pm {

enum class SpellType { NO_SPELL, FREEZING_BOLT, FIREBOLT, FIREWALL };

enum class NPCType {
    ENEMY1,
    ENEMY2,
    ENEMY3,
    ENEMY4,
    ENEMY5,
    ENEMY6,
    ENEMY7,
    ENEMY8,
    ENEMY9,
    ENEMY10
};

enum class PowerUpType { HEAL, INCREASE_DAMAGE, AIM };

enum class ObstacleType {
    BUSH,
    BUSH2,
    TREE,
    TREE2,
    DRY_BUSH,
    DRY_TREE,
    DRY_TREE2,
    CHEST,
    FLOWERS,
    DRY_FLOWERS,
    DRY_MUSHROOMS
};

// Every member of each kind, in declaration order.
inline constexpr std::array<SpellType, 4> ALL_SPELL_TYPES = {
    SpellType::NO_SPELL, SpellType::FREEZING_BOLT, SpellType::FIREBOLT, SpellType::FIREWALL};
inline constexpr std::array<NPCType, 10> ALL_NPC_TYPES = {
    NPCType::ENEMY1, NPCType::ENEMY2, NPCType::ENEMY3, NPCType::ENEMY4, NPCType::ENEMY5,
    NPCType::ENEMY6, NPCType::ENEMY7, NPCType::ENEMY8, NPCType::ENEMY9, NPCType::ENEMY10};
inline constexpr std::array<PowerUpType, 3> ALL_POWER_UP_TYPES = {
    PowerUpType::HEAL, PowerUpType::INCREASE_DAMAGE, PowerUpType::AIM};
inline constexpr std::array<ObstacleType, 11> ALL_OBSTACLE_TYPES = {
    ObstacleType::BUSH,        ObstacleType::BUSH2,        ObstacleType::TREE,
    ObstacleType::TREE2,       ObstacleType::DRY_BUSH,     ObstacleType::DRY_TREE,
    ObstacleType::DRY_TREE2,   ObstacleType::CHEST,        ObstacleType::FLOWERS,
    ObstacleType::DRY_FLOWERS, ObstacleType::DRY_MUSHROOMS};

// The member's name as written in the configuration ("FIREBOLT"); empty for a value
// outside the enumeration.
std::string_view ToString(SpellType type);
std::string_view ToString(NPCType type);
std::string_view ToString(PowerUpType type);
std::string_view ToString(ObstacleType type);

// The member whose name equals `name` exactly (case-sensitive); none otherwise.
template <class E>
std::optional<E> ParseEnum(std::string_view name);

template <>
std::optional<SpellType> ParseEnum<SpellType>(std::string_view name);
template <>
std::optional<NPCType> ParseEnum<NPCType>(std::string_view name);
template <>
std::optional<PowerUpType> ParseEnum<PowerUpType>(std::string_view name);
template <>
std::optional<ObstacleType> ParseEnum<ObstacleType>(std::string_view name);

}  // namespace pm
