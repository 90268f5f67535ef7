#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameSaver.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace pm {
namespace {

class GameSaverTest : public ::testing::Test {
protected:
    GameSaverTest() {
        DataFolder::SetDefault(dir.path());
        Log::SetEchoToStderr(false);
    }
    ~GameSaverTest() override { Log::SetEchoToStderr(true); }
    void WriteFile(const std::string& text) {
        DataFolder::Default().WriteText(GameSaver::path, text);
    }

    test::TempDir dir;
};

TEST_F(GameSaverTest, WritesTheExactBytesOfTheFormat) {
    SavedGameState s;
    s.levelStates = {{1, 0, 2, 870}};
    s.powerUps = {{"AIM", 1}};
    GameSaver::Save(s);
    EXPECT_EQ(DataFolder::Default().ReadText("saved9901.json").value(),
              R"({"levelStates":[{"id":1,"difficulty":0,"stars":2,"score":870}],)"
              R"("powerUps":[{"type":"AIM","count":1}],"lastPowerUpBonusTime":0})");
    EXPECT_EQ(GameSaver::Serialize({}),
              R"({"levelStates":[],"powerUps":[],"lastPowerUpBonusTime":0})");
}

TEST_F(GameSaverTest, RoundTripsIncludingA64BitBonusTime) {
    SavedGameState s;
    s.levelStates = {{3, 1, 3, 1200}, {1, 0, 0, 0}};
    s.powerUps = {{"HEAL", 0}, {"INCREASE_DAMAGE", 4}};
    s.lastPowerUpBonusTime = 63'900'000'000LL;
    GameSaver::Save(s);
    ASSERT_TRUE(GameSaver::CanLoad());
    SavedGameState back = GameSaver::Load();
    ASSERT_EQ(back.levelStates.size(), 2u);
    EXPECT_EQ(back.levelStates[0].score, 1200);
    EXPECT_EQ(back.powerUps[1].type, "INCREASE_DAMAGE");
    EXPECT_EQ(back.lastPowerUpBonusTime, 63'900'000'000LL);
    GameSaver::Delete();
    EXPECT_FALSE(GameSaver::CanLoad());
}

TEST_F(GameSaverTest, MissingListsCountAsEmpty) {
    WriteFile(R"({"levelStates":[{"id":2,"difficulty":0,"stars":1,"score":10}]})");
    LogCapture log;
    SavedGameState s = GameSaver::Load();
    EXPECT_EQ(s.levelStates.size(), 1u);
    EXPECT_TRUE(s.powerUps.empty());
    EXPECT_EQ(s.lastPowerUpBonusTime, 0);
    EXPECT_FALSE(log.Contains("Cannot load game data!"));
}

TEST_F(GameSaverTest, DamagedFilesYieldEmptyProgressAndTheMessage) {
    for (const char* text : {"not json", "", "[]", R"({"levelStates":{}})",
                             R"({"levelStates":[{"id":"x"}]})", R"({"powerUps":[{"count":1}]})",
                             R"({"levelStates":[{"id":1,"difficulty":0,"stars":2,"score":1})"}) {
        WriteFile(text);
        LogCapture log;
        SavedGameState s = GameSaver::Load();
        EXPECT_TRUE(s.levelStates.empty()) << text;
        EXPECT_TRUE(s.powerUps.empty()) << text;
        EXPECT_TRUE(log.Contains(LogLevel::MESSAGE, "Cannot load game data!")) << text;
    }
}

}  // namespace
}  // namespace pm
