/*
 * Checks the enemy records one by one and notes in the shared context which kinds they cover. For
 * each record the name is looked at first, then the values, then the spell weights; the last two
 * are checked even when the name is unknown or repeated.
 */
#include "config/NPCConfigChecker.h"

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

// The map keeps the first record of each kind so that a repeat can point back to it. The test for
// ENEMY2 waits until the loop has entered the kinds in c_.npcs, since its record may stand
// anywhere in the list.
void NPCConfigChecker::Run() {
    std::map<NPCType, size_t> first;
    for (size_t i = 0; i < c_.model.npcs.size(); ++i) {
        const auto& n = c_.model.npcs[i];
        std::string p = C::Index("/npcs", i);
        if (auto type = ParseEnum<NPCType>(n.type)) {
            if (auto it = first.find(*type); it != first.end())
                c_.Warn(p + "/type", "a second " + n.type + " record: the game uses this one " +
                                         "and ignores the one at " + C::Index("/npcs", it->second));
            else
                first[*type] = i;
            c_.npcs.insert(*type);
        } else {
            // No kind can be entered for this record, so the flag notes that the set in c_.npcs
            // may be incomplete.
            c_.npcNameUnresolved = true;
        }
        CheckNPCValues(n, p);
        CheckSpellWeights(n, p);
    }
    if (!c_.HasNPCRecord(NPCType::ENEMY2))
        c_.Add("/npcs", "no ENEMY2 record: the tutorial's monster needs one");
}

void NPCConfigChecker::CheckNPCValues(const NPCConfigModel& n, const std::string& p) {
    // The two intervals are checked over levels 0 to TOP, because a level-scaled value with a
    // slope can be fine at one level and negative at another.
    constexpr float TOP = ConfigChecker::HIGHEST_CHECKED_LEVEL;
    c_.Positive(n.hp, p + "/hp", ", so the enemy would be dead on arrival");
    c_.Positive(n.jumpSpeed, p + "/jumpSpeed", ", so a jump would never end");
    c_.NotNegative(n.moveTimeInterval, p + "/moveTimeInterval", 0, TOP);
    c_.NotNegative(n.attackTimeInterval, p + "/attackTimeInterval", 0, TOP);
    if (n.sight < 0)
        c_.Add(p + "/sight", "must not be negative, not " + C::Num(n.sight));
    else
        c_.AtMost(n.sight, C::MAX_MAGNITUDE, p + "/sight");
    c_.Chance(n.attackProbability, p + "/attackProbability");
    c_.Chance(n.shotAccuracy, p + "/shotAccuracy");
    c_.Chance(n.avoidSpellProbability, p + "/avoidSpellProbability");
    c_.Chance(n.avoidAreaSpellProbability, p + "/avoidAreaSpellProbability");
    c_.Chance(n.moveTowardsProbability, p + "/moveTowardsProbability");
    c_.Chance(n.moveAwayProbability, p + "/moveAwayProbability");
    c_.Chance(n.moveAroundTargetProbability, p + "/moveAroundTargetProbability");
    c_.Chance(n.moveAroundProbability, p + "/moveAroundProbability");
    // The order makes each branch rely on the one before, and at most one problem comes out. A
    // minimum of 3 with a maximum of 2 is reported at maxDistance; equal values pass. The last
    // limit covers minDistance too, which by then is known not to exceed maxDistance.
    if (n.minDistance < 0)
        c_.Add(p + "/minDistance", "must not be negative, not " + std::to_string(n.minDistance));
    else if (n.maxDistance < n.minDistance)
        c_.Add(p + "/maxDistance",
               "must not be less than minDistance (" + std::to_string(n.minDistance) + ")");
    else if (n.maxDistance > C::MAX_DISTANCE_CELLS)
        c_.Add(p + "/maxDistance", "is " + std::to_string(n.maxDistance) + ", beyond the " +
                                       std::to_string(C::MAX_DISTANCE_CELLS) +
                                       " cells the game can run");
}

void NPCConfigChecker::CheckSpellWeights(const NPCConfigModel& n, const std::string& p) {
    std::map<SpellType, size_t> first;
    double sum = 0;
    for (size_t k = 0; k < n.spellWeights.size(); ++k) {
        const auto& w = n.spellWeights[k];
        std::string q = C::Index(p + "/spellWeights", k);
        // A weight that is negative or beyond the limit is reported and left out of the sum, so a
        // -3 cannot cancel a 3 beside it.
        if (w.weight < 0)
            c_.Add(q + "/weight", "must not be negative, not " + C::Num(w.weight));
        else if (c_.AtMost(w.weight, C::MAX_MAGNITUDE, q + "/weight"))
            sum += w.weight;
        auto type = ParseEnum<SpellType>(w.spell);
        // Without a known spell there is no record to look for and no repeat to detect; the weight
        // itself has already been judged above.
        if (!type) continue;
        if (!c_.HasSpellRecord(*type))
            c_.Add(q + "/spell",
                   "no " + w.spell + " record in /spells, so this spell cannot be made");
        if (auto it = first.find(*type); it != first.end())
            c_.Warn(q + "/spell", w.spell + " is listed again (first at " +
                                      C::Index(p + "/spellWeights", it->second) +
                                      "): only this later weight counts");
        else
            first[*type] = k;
    }
    // No negative weight reaches the sum, so this means exactly 0: an empty list, or one such as 0
    // and 0. A list holding only -1 gets two problems, one at its weight and this one.
    if (sum <= 0)
        c_.Add(p + "/spellWeights",
               "the weights add up to 0, so this enemy never picks a spell to attack with");
}

}  // namespace pm
