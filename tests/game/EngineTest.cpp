// Start-up, level loading, the control layout and the mute flag of the hub.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "characters/Player.h"
#include "game/GameAnalytics.h"
#include "input/Controls.h"
#include "platform/audio/Audio.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "spells/AreaSpellBehaviour.h"
#include "support/GameFixture.h"
#include "tutorial/TutorialController.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

using EngineTest = test::GameFixture;

// Starts the whole game scene and checks the state the engine leaves behind. The save file picks
// the path: with none the tutorial level loads, while with one, readable or not, the level
// selector opens. Later tests load levels directly and look at the grid, the removal of the old
// level and the controls, which switch layout when the intro ends. The mute test builds a separate
// scene for each stored value, because the setting is read at start-up.
TEST_F(EngineTest, FirstRunGoesStraightIntoTheTutorial) {
    Engine& e = Start();
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(e.currentLevelIndex(), 0);
    EXPECT_EQ(e.currentDifficulty, 0);
    const LevelConfigModel& m = e.currentLevelSectionModel;
    ASSERT_TRUE(e.player);
    // The start in the level record is already in grid cells, unlike the size below, where one
    // unit makes two cells.
    EXPECT_EQ(e.player->position,
              (GridPos{static_cast<int>(m.start.x), static_cast<int>(m.start.y)}));
    EXPECT_EQ(level()->area->width, 2 * static_cast<int>(m.size.x));
    EXPECT_FALSE(e.guiController->IsLevelSelectorShown());
    EXPECT_FALSE(Shown(e.guiController->selectorAlertCanvas));  // no bonus offer
    EXPECT_TRUE(Shown(e.tutorialController->tutorialCanvasGroup));
    EXPECT_EQ(fakes.analytics->Count(GameAnalytics::LEVEL_START), 1);
    EXPECT_TRUE(e.camera.isIntro);
}

TEST_F(EngineTest, WithASaveFileTheSelectorOpensAndNoLevelLoads) {
    WriteSave(
        R"({"levelStates":[{"id":1,"difficulty":0,"stars":2,"score":870}],)"
        R"("powerUps":[{"type":"AIM","count":1},{"type":"NOPE","count":2}],"lastPowerUpBonusTime":0})");
    // The warning about the unknown power-up is expected, so it is captured and kept out of the
    // test output.
    Log::SetEchoToStderr(false);
    LogCapture log;
    Engine& e = Start();
    EXPECT_EQ(level(), nullptr);
    EXPECT_FALSE(e.player);
    EXPECT_TRUE(e.guiController->IsLevelSelectorShown());
    ASSERT_EQ(e.progress.levels.size(), 1u);
    EXPECT_EQ(e.progress.levels[0].score, 870);
    ASSERT_EQ(e.inventory.powerUps.size(), 1u);  // the unknown entry is skipped, the rest kept
    EXPECT_EQ(e.inventory.powerUps[0].type, PowerUpType::AIM);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "NOPE"));
    // Bonus time 0: the daily bonus is due at once.
    EXPECT_TRUE(Shown(e.guiController->selectorAlertCanvas));
    EXPECT_EQ(e.guiController->selectorAlertTitleText->text, "Power-up Bonus");
    // Offering the bonus also stamps its time, so the stored 0 must be gone.
    EXPECT_GT(e.inventory.lastPowerUpBonusTime, 0);
}

TEST_F(EngineTest, ADamagedSaveFileStillOpensTheSelectorWithEmptyProgress) {
    // The file exists but cannot be parsed. That is logged and leaves progress empty, yet it does
    // not count as a first run.
    WriteSave("{{{ not json");
    Log::SetEchoToStderr(false);
    LogCapture log;
    Engine& e = Start();
    EXPECT_TRUE(log.Contains("Cannot load game data!"));
    EXPECT_TRUE(e.progress.levels.empty());
    EXPECT_TRUE(e.guiController->IsLevelSelectorShown());
}

// Levels 3 and 5 announce a new spell while fewer records than the level's number are stored:
// level 3 does so with 2 records but not with 3. Level 4 brings no spell, so it gives no notice
// even with none.
TEST_F(EngineTest, NewSpellNoticesDependOnStoredRecords) {
    struct Case {
        int level;
        int records;
        bool notice;
    };
    Engine& e = Build();
    for (Case c : {Case{3, 2, true}, Case{3, 3, false}, Case{5, 4, true}, Case{5, 5, false},
                   Case{4, 0, false}}) {
        // The records are identical fillers; in these cases only their count differs.
        e.progress.levels.assign(static_cast<size_t>(c.records), Level(9, 0, 1, 1));
        e.OnLevelSelected(c.level, 1);
        EXPECT_EQ(Shown(e.guiController->selectorAlertCanvas), c.notice)
            << c.level << "/" << c.records;
        // One panel at a time: without a notice the power-up offer comes up directly.
        EXPECT_EQ(Shown(e.guiController->powerUpAlertCanvas), !c.notice) << c.level;
        if (c.notice) {
            EXPECT_EQ(e.guiController->selectorAlertTitleText->text, "New spell");
            // Its OK button goes on to the power-up offer.
            SceneObject* ok = e.guiController->selectorAlertButtonCanvas->child(0);
            ok->GetComponent<Button>()->onClick.Invoke();
            EXPECT_TRUE(Shown(e.guiController->powerUpAlertCanvas));
        }
        // The choice is kept even when the notice came first, so the offer after it still belongs
        // to this level.
        EXPECT_EQ(e.inventory.selectedLevel, c.level);
        // Both panels are closed so the next case does not find one left open.
        e.guiController->HideSelectorAlert();
        e.guiController->HidePowerUpAlert();
    }
}

TEST_F(EngineTest, ObstacleRectanglesAndGridSizeFromTheLevelRecord) {
    // Level 1 rebuilt: origin (10, 5, 0), size (6, 4), one obstacle at (8, 2) of size (1, 2).
    nlohmann::json doc = nlohmann::json::parse(*Resources::LoadText("config"));
    nlohmann::json& l = doc["levels"][1];
    l["origin"] = {{"x", 10}, {"y", 5}, {"z", 0}};
    l["size"] = {{"x", 6}, {"y", 4}, {"z", 0}};
    l["start"] = {{"x", 0}, {"y", 0}, {"z", 0}};
    l["obstacles"] = {
        {{"origin", {{"x", 8}, {"y", 2}, {"z", 0}}}, {"size", {{"x", 1}, {"y", 2}, {"z", 0}}}}};
    // The changed config must be in place before the engine starts and reads its levels.
    ASSERT_TRUE(Config::Instance()->LoadFromText(doc.dump()));
    Engine& e = Start();
    e.LoadLevelSection(1, 0);
    EXPECT_EQ(level()->area->width, 12);
    EXPECT_EQ(level()->area->height, 8);
    MapObject* blocker = level()->area->levelObstacle();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // The first cell is twice the level origin minus the obstacle origin: 2 x (10 - 8) = 4
            // and 2 x (5 - 2) = 6. The size (1, 2) doubles to 2 by 4 cells, giving x 4 to 5 and y
            // 6 to 9. The grid is only 8 high, so rows 8 and 9 fall outside it and just rows 6 and
            // 7 are blocked.
            bool inside = x >= 4 && x < 6 && y >= 6 && y < 10;
            EXPECT_EQ(level()->area->MapObjectAt({x, y}) == blocker, inside) << x << "," << y;
        }
}

TEST_F(EngineTest, LoadingALevelRemovesThePreviousLevelsSpellsAndPlayer) {
    Engine& e = Start();
    // These references turn empty once their object is destroyed, which is how the removal is seen
    // below.
    Ref<LevelSection> oldLevel(level());
    Ref<Player> oldPlayer(e.player.get());
    // Hangs under the engine's object, not the level's, so destroying the level alone would leave
    // it burning.
    SceneObject* burning = scene.CreateObject("Firewall", &e.sceneObject());
    Ref<AreaSpellBehaviour> spell(burning->AddComponent<AreaSpellBehaviour>());
    e.LoadLevelSection(1, 0);
    // The references are checked after a frame has run, by which time the destroyed objects must
    // be gone.
    Step();
    EXPECT_FALSE(spell);
    EXPECT_FALSE(oldLevel);
    EXPECT_FALSE(oldPlayer);
    EXPECT_EQ(e.currentLevelSectionModel.id, 1);
    EXPECT_TRUE(e.player);
}

// The first attack appears from level 1, the second from level 3 and the third from level 5;
// health and mana show from level 1.
TEST_F(EngineTest, ControlLayoutByLevelDuringAndAfterTheIntro) {
    Engine& e = Start();
    struct Case {
        int level;
        bool a1, a2, a3, hp;
    };
    for (Case c : {Case{0, false, false, false, false}, Case{1, true, false, false, true},
                   Case{3, true, true, false, true}, Case{5, true, true, true, true}}) {
        e.LoadLevelSection(c.level, 0);
        Controls& k = *e.controls;
        // During the intro the layout is WORLD, which hides spells and bars. The menu button is
        // already there, except on level 0.
        EXPECT_EQ(k.controlsState.type, ControlsStateType::WORLD);
        EXPECT_FALSE(Shown(k.spellsCanvas));
        EXPECT_FALSE(Shown(k.HPManaCanvas));
        EXPECT_EQ(Shown(k.menuButton->sceneObject().GetComponent<CanvasGroup>()), c.level > 0);
        SkipIntro();
        EXPECT_EQ(k.controlsState.type, ControlsStateType::DUNGEON) << c.level;
        EXPECT_EQ(k.controlsState.showAttack1, c.a1);
        EXPECT_EQ(k.controlsState.showAttack2, c.a2);
        EXPECT_EQ(k.controlsState.showAttack3, c.a3);
        EXPECT_EQ(Shown(k.HPManaCanvas), c.hp);
        // Shown on level 0 too: the three flags, not this canvas, keep the attack buttons away
        // there.
        EXPECT_EQ(Shown(k.spellsCanvas), true);
    }
    // The tutorial begins once the intro of level 0 is over.
    e.LoadLevelSection(0, 0);
    // Put back to idle, so that MOVE_RIGHT below can only come from the end of this intro.
    e.tutorialController->state = TutorialState::IDLE;
    SkipIntro();
    EXPECT_EQ(e.tutorialController->state, TutorialState::MOVE_RIGHT);
}

// Only a stored 1 means muted; a missing value, 0 or 2 leaves the sound on.
TEST_F(EngineTest, MuteFlagAppliedAtStartAndToggled) {
    struct Case {
        std::optional<int> stored;
        bool muted;
    };
    for (Case c : {Case{std::nullopt, false}, Case{1, true}, Case{2, false}, Case{0, false}}) {
        // A fresh folder for each case, so the flag saved by one does not reach the next. Declared
        // before the scene, it also outlives it.
        test::TempDir dir;
        DataFolder::SetDefault(dir.path());
        Scene s;
        FrameLoop l(s);
        test::FakeServices::Install(s);
        // Written before the scene is built, since the flag is applied at start-up.
        if (c.stored) SettingsStore(DataFolder::Default()).SetInt("Muted", *c.stored);
        Engine* e = BuildGameScene(s);
        l.RunFrame(DT);
        EXPECT_EQ(s.Module<Audio>().masterVolume() == 0, c.muted);
        Text* label = s.FindObjectOfType<MenuController>()->soundMenuButtonText.get();
        // The label names what the next tap will do, not the present state.
        EXPECT_EQ(label->text, c.muted ? "Sound ON" : "Sound OFF");
        // Start-up writes the flag back as 0 or 1, so a stored 2 or a missing value becomes 0. The
        // default of -1 would reveal that nothing was written.
        EXPECT_EQ(SettingsStore(DataFolder::Default()).GetInt("Muted", -1), c.muted ? 1 : 0);
        // Two taps bring the flag back to where it began, and the stored value must follow.
        e->SoundMenuButtonTapped();
        e->SoundMenuButtonTapped();
        EXPECT_EQ(SettingsStore(DataFolder::Default()).GetInt("Muted", -1), c.muted ? 1 : 0);
    }
}

}  // namespace
}  // namespace pm
