// The first levels stay winnable: the balance bot, a fair player on touches alone, wins
// levels 1 and 2 at the easiest difficulty. A configuration change that makes either too
// hard for it fails here. Its skill levels differ in how well they play, never in what
// they may do, and a game repeats for the same seed and skill.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "tools/bot/BalanceRun.h"

namespace pm {
namespace {

BalanceResult PlayOnce(int level, uint32_t seed, const BotSkill& skill) {
    test::TempDir data;
    return BalanceRun::Play(level, 0, seed, PEBBLEMOOR_ASSETS, data.path(), skill);
}

TEST(BalanceBotTest, WinsTheFirstTwoLevelsAtTheEasiestDifficulty) {
    for (int level : {1, 2}) {
        test::TempDir data;
        const BalanceResult r = BalanceRun::Play(level, 0, 1, PEBBLEMOOR_ASSETS, data.path());
        EXPECT_TRUE(r.won) << "level " << level << ": " << BalanceRun::CsvRow(r);
        EXPECT_GT(r.casts, 0) << "level " << level;
        EXPECT_GT(r.hpLeft, 0) << "level " << level;
        EXPECT_GE(r.stars, 1) << "level " << level << ": a win shows its stars";
    }
}

TEST(BalanceBotTest, TheSameSeedAndSkillPlayTheSameGame) {
    for (const BotSkill* skill : {&BotSkill::Novice(), &BotSkill::Expert()}) {
        const BalanceResult first = PlayOnce(1, 7, *skill);
        const BalanceResult again = PlayOnce(1, 7, *skill);
        EXPECT_EQ(BalanceRun::CsvRow(first), BalanceRun::CsvRow(again)) << skill->name;
    }
}

// Over a few games the expert lands more of its casts and finishes sooner than the novice:
// the aim error, the reaction time and the pace of its decisions reach the touches.
TEST(BalanceBotTest, TheExpertAimsBetterAndFinishesSoonerThanTheNovice) {
    struct Totals {
        int casts = 0;
        double hits = 0, seconds = 0;
    };
    auto play = [](const BotSkill& skill) {
        Totals t;
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            const BalanceResult r = PlayOnce(2, seed, skill);
            EXPECT_TRUE(r.won) << skill.name << ": " << BalanceRun::CsvRow(r);
            t.casts += r.casts;
            t.hits += r.accuracy / 100.0 * r.casts;
            t.seconds += r.seconds;
        }
        return t;
    };
    const Totals novice = play(BotSkill::Novice()), expert = play(BotSkill::Expert());
    ASSERT_GT(novice.casts, 0);
    ASSERT_GT(expert.casts, 0);
    EXPECT_GT(expert.hits / expert.casts, novice.hits / novice.casts + 0.1);
    EXPECT_LT(expert.seconds, novice.seconds);
}

}  // namespace
}  // namespace pm
