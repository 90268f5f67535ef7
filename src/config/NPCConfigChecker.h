// Checks the enemy kinds: their level-scaled values, chances, kept distances and spell weights,
// and a record for the tutorial's monster.
#pragma once

#include "config/ConfigCheckContext.h"

namespace pm {

class NPCConfigChecker {
public:
    explicit NPCConfigChecker(ConfigCheckContext& context) : c_(context) {}
    void Run();

private:
    void CheckNPCValues(const NPCConfigModel& n, const std::string& p);
    void CheckSpellWeights(const NPCConfigModel& n, const std::string& p);
    ConfigCheckContext& c_;
};

}  // namespace pm
