/*
 * Converts enum members to configuration names and back through one name table per kind. A name's
 * index in its table is the numeric value of its member, so ToString indexes the table, while
 * ParseEnum searches it and casts the index it finds. Two templates hold this logic, and the
 * public functions only pair a kind with its table.
 */
#include "config/GameTypes.h"

#include <string_view>

namespace pm {
namespace {

// The order must follow the enum in the header: FIREBOLT is 2 there and sits at index 2 here, so
// swapping two entries would misname them in both directions.
constexpr std::array<std::string_view, 4> SPELL_NAMES = {"NO_SPELL", "FREEZING_BOLT", "FIREBOLT",
                                                         "FIREWALL"};
constexpr std::array<std::string_view, 10> NPC_NAMES = {"ENEMY1", "ENEMY2", "ENEMY3", "ENEMY4",
                                                        "ENEMY5", "ENEMY6", "ENEMY7", "ENEMY8",
                                                        "ENEMY9", "ENEMY10"};
constexpr std::array<std::string_view, 3> POWER_UP_NAMES = {"HEAL", "INCREASE_DAMAGE", "AIM"};
constexpr std::array<std::string_view, 11> OBSTACLE_NAMES = {
    "BUSH",      "BUSH2", "TREE",    "TREE2",       "DRY_BUSH",     "DRY_TREE",
    "DRY_TREE2", "CHEST", "FLOWERS", "DRY_FLOWERS", "DRY_MUSHROOMS"};

template <class E, size_t N>
std::string_view NameOf(E value, const std::array<std::string_view, N>& names) {
    // A negative value wraps to a huge index, so the single upper bound check covers both ends.
    auto index = static_cast<size_t>(value);
    return index < N ? names[index] : std::string_view{};
}

template <class E, size_t N>
std::optional<E> FromName(std::string_view name, const std::array<std::string_view, N>& names) {
    // Whole names are compared, so "firebolt" or "FIRE" finds nothing.
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::string_view ToString(SpellType type) {
    return NameOf(type, SPELL_NAMES);
}
std::string_view ToString(NPCType type) {
    return NameOf(type, NPC_NAMES);
}
std::string_view ToString(PowerUpType type) {
    return NameOf(type, POWER_UP_NAMES);
}
std::string_view ToString(ObstacleType type) {
    return NameOf(type, OBSTACLE_NAMES);
}

template <>
std::optional<SpellType> ParseEnum<SpellType>(std::string_view name) {
    return FromName<SpellType>(name, SPELL_NAMES);
}
template <>
std::optional<NPCType> ParseEnum<NPCType>(std::string_view name) {
    return FromName<NPCType>(name, NPC_NAMES);
}
template <>
std::optional<PowerUpType> ParseEnum<PowerUpType>(std::string_view name) {
    return FromName<PowerUpType>(name, POWER_UP_NAMES);
}
template <>
std::optional<ObstacleType> ParseEnum<ObstacleType>(std::string_view name) {
    return FromName<ObstacleType>(name, OBSTACLE_NAMES);
}

}  // namespace pm
