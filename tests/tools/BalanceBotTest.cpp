// The first levels stay winnable: the balance bot, a fair player on touches alone, wins
// levels 1 and 2 at the easiest difficulty. A configuration change that makes either too
// hard for it fails here.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "tools/bot/BalanceRun.h"

namespace pm {
namespace {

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

TEST(BalanceBotTest, TheSameSeedPlaysTheSameGame) {
    test::TempDir a, b;
    const BalanceResult first = BalanceRun::Play(1, 0, 7, PEBBLEMOOR_ASSETS, a.path());
    const BalanceResult again = BalanceRun::Play(1, 0, 7, PEBBLEMOOR_ASSETS, b.path());
    EXPECT_EQ(BalanceRun::CsvRow(first), BalanceRun::CsvRow(again));
}

}  // namespace
}  // namespace pm
