// Validates a configuration text as the game reads it and lists every fault, each with its
// JSON pointer and a plain sentence; behind `pebblemoor --check-config PATH`.
#pragma once

#include <string>
#include <vector>

#include "config/ConfigProblem.h"
#include "config/ConfigReader.h"

namespace pm {

class ConfigChecker {
public:
    // Level-scaled values are checked from character level 0 (the tutorial's monster) up to
    // this level, which covers the difficulties the level selector offers.
    static constexpr int HIGHEST_CHECKED_LEVEL = 5;
    // Enemies and the player play at the difficulty + 1, so this is the highest difficulty
    // whose values the check vouches for.
    static constexpr int HIGHEST_DIFFICULTY = HIGHEST_CHECKED_LEVEL - 1;
    // The level whose win unlocks the next difficulty in the selector.
    static constexpr int DIFFICULTY_UNLOCK_LEVEL = 12;

    // Every finding of `text`, sorted by pointer (list positions in numeric order); empty
    // when the configuration is clean. Only those that are errors stop the game from starting.
    static std::vector<ConfigProblem> Check(const std::string& text);
    // The same for a text the reader has read already (the game checks what it loaded, so
    // it parses its configuration once).
    static std::vector<ConfigProblem> Check(ConfigReadResult read);

    // One line "POINTER: message" per problem; the whole text's pointer "" prints as "(root)".
    static std::string Format(const std::vector<ConfigProblem>& problems);
};

}  // namespace pm
