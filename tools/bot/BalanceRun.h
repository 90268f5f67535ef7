// One balance game: a level at a difficulty, played headless by the BalanceBot of a skill
// for a seed,
// and what came of it (the figures the results screen shows, read from the state dump).
#pragma once

#include <cstdint>
#include <string>

#include "tools/bot/BotSkill.h"

namespace pm {

struct BalanceResult {
    int level = 0;
    int difficulty = 0;
    uint32_t seed = 0;
    bool won = false;
    double seconds = 0;   // game time from the level's start to the win or the death
    double accuracy = 0;  // per cent of the player's spells that hit, as the results show
    int stars = 0;
    double hpLeft = 0;  // per cent of full health
    int casts = 0;
    int dodges = 0;
    int heals = 0;
};

class BalanceRun {
public:
    // Game seconds after which a level counts as not won.
    static constexpr double MAX_SECONDS = 240;

    // `dataDir` must be an empty folder of its own (the save file is written there).
    static BalanceResult Play(int level, int difficulty, uint32_t seed, const std::string& assets,
                              const std::string& dataDir,
                              const BotSkill& skill = BotSkill::Average());
    static std::string CsvHeader();
    static std::string CsvRow(const BalanceResult& r);
};

}  // namespace pm
