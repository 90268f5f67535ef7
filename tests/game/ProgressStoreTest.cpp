// The progress records through the hub: the best of each result kept, the save file written
// only when something improved, and a reset that forgets everything.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "game/GameTexts.h"
#include "game/ProgressStore.h"
#include "platform/ui/Text.h"
#include "support/FakeFileSystem.h"
#include "support/GameFixture.h"
#include "ui/GUIController.h"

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
        std::optional<Level> l = e.progress.GetLevel(1, 0);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->stars, c.wantStars);
        EXPECT_EQ(l->score, c.wantScore);
        EXPECT_EQ(SaveText().has_value(), c.saved) << c.stars << "/" << c.score;
        EXPECT_EQ(e.progress.levels.back().id, 1);  // moved to the end either way
    }
}

TEST_F(ProgressStoreTest, ResetProgressDeletesTheFileAndRestartsTheTutorial) {
    WriteSave(
        R"({"levelStates":[{"id":1,"difficulty":0,"stars":2,"score":870}],"powerUps":[],"lastPowerUpBonusTime":5})");
    Engine& e = Start();
    e.ResetProgress();
    EXPECT_FALSE(SaveText());
    EXPECT_TRUE(e.progress.levels.empty());
    EXPECT_EQ(e.currentLevelIndex(), 0);
    EXPECT_EQ(e.inventory.lastPowerUpBonusTime > 0, true);  // kept for the next save
}

// A power-up type this game does not know (a later version's, say) is neither offered nor
// counted, but every rewrite keeps it in the file exactly as it was.
TEST_F(ProgressStoreTest, AnUnknownPowerUpStaysInTheFileAsItWas) {
    const std::string shield = R"({"type":"SHIELD","count":5,"colour":"blue"})";
    WriteSave(R"({"levelStates":[],"powerUps":[{"type":"HEAL","count":2},)" + shield +
              R"(],"lastPowerUpBonusTime":5})");
    Engine& e = Start();
    ASSERT_EQ(e.inventory.powerUps.size(), 1u);
    EXPECT_EQ(e.inventory.powerUps[0].type, PowerUpType::HEAL);
    for (int score : {100, 200}) {
        e.SetLevel(1, 0, 1, score);
        const std::string text = SaveText().value_or("");
        EXPECT_NE(text.find(R"({"type":"HEAL","count":2},)" + shield), std::string::npos) << text;
    }
    EXPECT_EQ(e.inventory.powerUps.size(), 1u);  // still not offered
}

// A save that cannot be written keeps the old file; the player is told once a run, in words,
// and the next save tries again.
TEST_F(ProgressStoreTest, ASaveThatCannotBeWrittenIsToldOnceAndTriedAgain) {
    WriteSave(R"({"levelStates":[{"id":1,"difficulty":0,"stars":1,"score":100}]})");
    const std::string before = SaveText().value();
    Engine& e = Start();
    test::FakeFileSystem files;
    files.failing = "write";
    files.failure = std::make_error_code(std::errc::no_space_on_device);
    Text& notice = *e.guiController->inlineAlertText;
    e.SetLevel(1, 0, 2, 300);
    EXPECT_EQ(notice.text, "Your progress could not be saved: the disk is full.");
    EXPECT_EQ(SaveText().value(), before);
    notice.text = "";
    e.SetLevel(1, 0, 3, 400);  // fails again: not told twice
    EXPECT_EQ(notice.text, "");
    files.failing = "";
    e.SetLevel(1, 0, 3, 500);
    EXPECT_NE(SaveText().value().find(R"("stars":3,"score":500)"), std::string::npos);
}

TEST(ProgressStoreReasons, EachFailureIsSaidInWords) {
    const struct {
        std::errc code;
        const char* words;
    } cases[] = {
        {std::errc::no_space_on_device, GameTexts::SAVE_FAILED_DISK_FULL},
        {std::errc::read_only_file_system, GameTexts::SAVE_FAILED_READ_ONLY},
        {std::errc::permission_denied, GameTexts::SAVE_FAILED_DENIED},
        {std::errc::operation_not_permitted, GameTexts::SAVE_FAILED_DENIED},
        {std::errc::io_error, GameTexts::SAVE_FAILED_DISK_ERROR},
        {std::errc::too_many_files_open, GameTexts::SAVE_FAILED_OTHER},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ProgressStore::SaveFailureReason(std::make_error_code(c.code)), c.words);
    EXPECT_STREQ(ProgressStore::SaveFailureReason({EDQUOT, std::generic_category()}),
                 GameTexts::SAVE_FAILED_DISK_FULL);
}

}  // namespace
}  // namespace pm
