// The progress records through the hub: the best of each result kept, the save file written
// only when something improved, and a reset that forgets everything.
#include <gtest/gtest.h>

#include <optional>

#include "support/GameFixture.h"

namespace pm {
namespace {

using ProgressStoreTest = test::GameFixture;

TEST_F(ProgressStoreTest, SetLevelKeepsTheBestOfEachAndSavesWhenAtLeastAsGood) {
    Engine& e = Build();
    e.SetLevel(1, 0, 2, 500);
    ASSERT_TRUE(SaveText());
    struct Case {
        int stars, score;
        int wantStars, wantScore;
        bool saved;
    };
    for (Case c : {Case{2, 600, 2, 600, true}, Case{1, 700, 2, 700, true},
                   Case{1, 100, 2, 700, false}, Case{2, 700, 2, 700, true}}) {
        DataFolder::Default().Delete(GameSaver::path);
        e.SetLevel(2, 1, 3, 1);  // another record ahead of it
        DataFolder::Default().Delete(GameSaver::path);
        e.SetLevel(1, 0, c.stars, c.score);
        std::optional<Level> l = e.GetLevel(1, 0);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->stars, c.wantStars);
        EXPECT_EQ(l->score, c.wantScore);
        EXPECT_EQ(SaveText().has_value(), c.saved) << c.stars << "/" << c.score;
        EXPECT_EQ(e.levels.back().id, 1);  // moved to the end either way
    }
}

TEST_F(ProgressStoreTest, ResetProgressDeletesTheFileAndRestartsTheTutorial) {
    WriteSave(
        R"({"levelStates":[{"id":1,"difficulty":0,"stars":2,"score":870}],"powerUps":[],"lastPowerUpBonusTime":5})");
    Engine& e = Start();
    e.ResetProgress();
    EXPECT_FALSE(SaveText());
    EXPECT_TRUE(e.levels.empty());
    EXPECT_EQ(e.currentLevelIndex(), 0);
    EXPECT_EQ(e.lastPowerUpBonusTime > 0, true);  // kept for the next save
}

}  // namespace
}  // namespace pm
