// One whole round as a player makes it, by touches alone: a save with level 1 won at one star
// opens the selector; a tap on level 2, a tap declining the power-up offer, the level won by
// the touch bot, the results, a tap on OK, and the selector shows the new stars and best
// score on level 2's button while the save file holds them. The touches are recorded as a
// --script, and the real binary replaying them headless must end the same way.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameBinary.h"
#include "support/GameFixture.h"
#include "support/ScriptRecorder.h"
#include "support/TouchBot.h"
#include "ui/GUIController.h"
#include "ui/LevelSelectorButton.h"

namespace pm {
namespace {

using Json = nlohmann::json;

constexpr uint32_t SEED = 20261223u;
constexpr const char* CLOCK = "2026-12-23T10:00:00";
constexpr double MAX_SECONDS = 4 * 60;  // far more than a win takes
constexpr int LEVEL_2 = 1;              // its button's position among the level buttons

class LevelRoundFlowTest : public test::GameFixture {
protected:
    LevelRoundFlowTest() {
        // As the binary starts with --seed and --clock.
        Random::SetFixedSeed(SEED);
        Random::InitState(0);
        Time::SetClockStart(Time::ParseDateTime(CLOCK));
    }

    // The bonus was given on this very day: no alert covers the selector at start.
    std::string SaveWithLevel1AtOneStar() const {
        const int64_t today = *Time::ParseDateTime(CLOCK) / Time::TICKS_PER_SECOND;
        return R"({"levelStates":[{"id":1,"difficulty":0,"stars":1,"score":320}],)"
               R"("powerUps":[],"lastPowerUpBonusTime":)" +
               std::to_string(today) + "}";
    }

    GUIController& gui() { return *engine->guiController; }

    // A finger taps the element's centre, recorded for the replay.
    void Tap(SceneObject& element) {
        const glm::vec2 c = RectTransform::Of(element).screenCenter();
        const glm::ivec2 at{static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y))};
        recorder.Touch(0, TouchAction::DOWN, at);
        Step();
        recorder.Touch(0, TouchAction::UP, at);
        Step();
    }
    int RunBinary(const std::string& data, const std::string& script, int64_t frames,
                  const std::string& dump, const std::string& output) {
        return test::RunHeadlessGame({.seed = SEED,
                                      .clock = CLOCK,
                                      .frames = frames,
                                      .dataDir = data,
                                      .script = script,
                                      .dump = dump,
                                      .output = output});
    }

    test::ScriptRecorder recorder{scene};
    test::TempDir work;
};

TEST_F(LevelRoundFlowTest, FromTheSelectorThroughAWinBackToTheSelectorWithTheNewRecord) {
    WriteSave(SaveWithLevel1AtOneStar());
    Build();
    Step();
    ASSERT_TRUE(gui().IsLevelSelectorShown());
    SceneObject& button = *gui().levelSelectorButtonsCanvas->child(LEVEL_2);
    ASSERT_TRUE(button.GetComponent<Button>()->interactable);

    Tap(button);
    ASSERT_TRUE(engine->guiController->powerUpAlertCanvas->alpha == 1) << "no power-up offer";
    Tap(*gui().powerUpAlertButtonCanvas->child(1));  // play without the video
    ASSERT_NE(level(), nullptr);
    ASSERT_EQ(engine->currentLevelIndex(), 2);

    test::TouchBot bot(*engine, recorder);
    ASSERT_TRUE(StepUntil(
        [&] {
            bot.Think();
            Player* p = engine->player.get();
            return (level() && level()->finishTime > 0) || !p || p->hp <= 0;
        },
        MAX_SECONDS));
    ASSERT_GT(engine->player->hp, 0) << "the bot died";
    bot.LetGo();
    ASSERT_TRUE(StepUntil([&] { return gui().IsEndGameShown(); }, 5)) << "no results after the win";
    const GUIController::EndGameFigures result = gui().endGameFigures();
    EXPECT_EQ(result.bestScore, 0);  // level 2 was never won before
    EXPECT_GT(result.totalScore, 0);

    Tap(gui().levelOKButton->sceneObject());
    ASSERT_TRUE(gui().IsLevelSelectorShown());
    EXPECT_FALSE(gui().IsEndGameShown());
    LevelSelectorButton& looks = *button.GetComponent<LevelSelectorButton>();
    EXPECT_TRUE(looks.showStars());
    EXPECT_EQ(looks.stars(), result.stars);
    EXPECT_EQ(looks.scoreText->text, std::to_string(result.totalScore));
    Json save = Json::parse(*SaveText());
    const Json record = {
        {"id", 2}, {"difficulty", 0}, {"stars", result.stars}, {"score", result.totalScore}};
    ASSERT_EQ(save["levelStates"].size(), 2u) << save.dump();
    EXPECT_EQ(save["levelStates"][1], record);
    std::printf("[ round    ] level 2 won: %d stars, score %d, frame %lld, %zu touches\n",
                result.stars, result.totalScore, (long long)Time::frameCount(),
                recorder.events().size());
    Step(30);
    const int64_t frames = Time::frameCount() + 1;
    const Json inProcess = Json::parse(DumpState(scene, static_cast<int>(frames)));

    // The binary, given the same save and the recorded touches, ends on the same selector.
    const std::string data = (work.path() / "data").string();
    std::filesystem::create_directories(data);
    std::ofstream(data + "/saved9901.json") << SaveWithLevel1AtOneStar();
    const std::string script = (work.path() / "script.json").string();
    const std::string dump = (work.path() / "state.json").string();
    const std::string output = (work.path() / "out.txt").string();
    ASSERT_TRUE(recorder.Write(script));
    ASSERT_EQ(RunBinary(data, script, frames, dump, output), 0) << test::ReadFile(output);
    Json binary = Json::parse(test::ReadFile(dump), nullptr, false);
    ASSERT_FALSE(binary.is_discarded()) << test::ReadFile(dump);
    EXPECT_EQ(binary["selector"], inProcess["selector"]);
    EXPECT_EQ(binary["selector"]["levelButtons"][LEVEL_2],
              (Json{{"enabled", true},
                    {"showStars", true},
                    {"stars", result.stars},
                    {"scoreText", std::to_string(result.totalScore)}}));
    EXPECT_EQ(binary["results"], nullptr);
    EXPECT_EQ(binary["progress"]["levels"], inProcess["progress"]["levels"]);
    EXPECT_EQ(Json::parse(test::ReadFile(data + "/saved9901.json"))["levelStates"][1], record);
}

}  // namespace
}  // namespace pm
