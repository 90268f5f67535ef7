/*
 * Walks the spell records once, resolving each type name, noting in the shared context which
 * record stands for which type, and reporting numbers outside their limits. Fire walls get a
 * further, stricter pass at level 1. The player's slots are checked last, once the walk has filled
 * in the context.
 */
#include "config/SpellConfigChecker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <queue>

namespace pm {
namespace {

using C = ConfigCheckContext;

}  // namespace

void SpellConfigChecker::Run() {
    std::map<SpellType, size_t> first;
    for (size_t i = 0; i < c_.model.spells.size(); ++i) {
        const auto& s = c_.model.spells[i];
        std::string p = C::Index("/spells", i);
        auto type = ParseEnum<SpellType>(s.type);
        if (!type) {
            // An unknown name leaves a mark in the context and the record is skipped, since the
            // checks below choose their rules by type.
            c_.spellNameUnresolved = true;
            continue;
        }
        if (auto it = first.find(*type); it != first.end())
            c_.Warn(p + "/type", "a second " + s.type + " record: the game uses this one and " +
                                     "ignores the one at " + C::Index("/spells", it->second));
        else
            first[*type] = i;
        // Overwrites on purpose, so that the last record wins as the warning says: with fire bolts
        // at 0 and 3, the context ends up pointing to 3.
        c_.spells[*type] = i;
        // Fire walls are left out because CheckFireWall calls Magnitudes itself for radius,
        // duration and hitInterval, and their findings would come twice.
        for (auto [value, key] :
             {std::pair{&s.radius, "/radius"}, std::pair{&s.duration, "/duration"},
              std::pair{&s.hitInterval, "/hitInterval"}, std::pair{&s.maxDistance, "/maxDistance"}})
            if (*type != SpellType::FIREWALL) c_.Magnitudes(*value, p + key);
        c_.Positive(s.shootsPerSecond, p + "/shootsPerSecond", ", or the spell never recharges");
        // Damage is always taken at level 0, whatever the caster's level.
        c_.NotNegative(s.damage, p + "/damage", 0, 0);
        // The effect values are always taken at level 1.
        if (*type == SpellType::FREEZING_BOLT) c_.NotNegative(s.duration, p + "/duration", 1, 1);
        if (*type == SpellType::FIREWALL) CheckFireWall(s, p);
    }
    const struct {
        SpellType type;
        const char* slot;
    } slots[] = {{SpellType::FIREBOLT, "first"},
                 {SpellType::FREEZING_BOLT, "second"},
                 {SpellType::FIREWALL, "third"}};
    for (const auto& slot : slots)
        if (!c_.HasSpellRecord(slot.type))
            c_.Add("/spells", "no " + std::string(ToString(slot.type)) + " record: the player's " +
                                  slot.slot + " spell slot needs one");
}

void SpellConfigChecker::CheckFireWall(const SpellConfigModel& s, const std::string& p) {
    // The disc is walked cell by cell at every cast, so its radius is bounded too.
    c_.NotNegative(s.radius, p + "/radius", 1, 1);
    // The range is worked out and held against the cell limit only if the magnitudes pass.
    if (c_.Magnitudes(s.radius, p + "/radius")) {
        C::Bounds b = C::RangeOf(s.radius, 1, 1);
        if (b.highest > C::MAX_AREA_RADIUS)
            c_.Add(p + "/radius", "can be " + C::Num(b.highest) + " at level 1, beyond the " +
                                      C::Num(C::MAX_AREA_RADIUS) + " cells a fire wall can reach");
    }
    for (auto [value, key] :
         {std::pair{&s.duration, "/duration"}, std::pair{&s.hitInterval, "/hitInterval"}}) {
        if (!c_.Magnitudes(*value, p + key)) continue;
        C::Bounds b = C::RangeOf(*value, 1, 1);
        // One message per value at most: a hitInterval of 0 is reported here and not again as too
        // short, while a positive one below MIN_HIT_INTERVAL falls to the next branch. The address
        // comparison there keeps that lower limit off the duration.
        if (b.lowest <= 0)
            c_.Add(p + key,
                   "must be above 0 at level 1 for the fire wall, but can be " + C::Num(b.lowest));
        else if (value == &s.hitInterval && b.lowest < C::MIN_HIT_INTERVAL)
            c_.Add(p + key, "can be " + C::Num(b.lowest) + " at level 1, below the " +
                                C::Num(C::MIN_HIT_INTERVAL) + " seconds a burning cell can tick");
    }
    c_.NotNegative(s.maxDistance, p + "/maxDistance", 1, 1);
}

}  // namespace pm
