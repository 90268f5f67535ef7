// Checks the spell records: rates, damage and the fire wall's disc and ticks, and a record
// for every spell slot of the player.
#pragma once

#include "config/ConfigCheckContext.h"

namespace pm {

class SpellConfigChecker {
public:
    explicit SpellConfigChecker(ConfigCheckContext& context) : c_(context) {}
    void Run();

private:
    void CheckFireWall(const SpellConfigModel& s, const std::string& p);
    ConfigCheckContext& c_;
};

}  // namespace pm
