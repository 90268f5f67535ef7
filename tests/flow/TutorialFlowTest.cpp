// A first start played through the whole tutorial with touches alone, as a new player's
// finger would: touch the blinking area and drag the way each text says, walk to the red
// marker, hold the attack button and swipe at the monster until it dies, tap the heal. The
// touches are recorded as a --script, and the real binary replaying it must end on the level
// selector five seconds after the closing text, with every tutorial step in its analytics.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "game/GameAnalytics.h"
#include "input/Controls.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "spells/Spell.h"
#include "support/GameBinary.h"
#include "support/GameFixture.h"
#include "support/ScreenCases.h"
#include "support/ScriptRecorder.h"
#include "support/TouchBot.h"
#include "tutorial/TutorialController.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

using test::ScreenCase;

using Json = nlohmann::json;
using S = TutorialState;

// The fixture's seed and clock, as the binary is told them on its command line.
constexpr uint32_t FIXTURE_SEED = 20261223u;
constexpr const char* CLOCK = "2026-12-23T10:00:00";
constexpr int MAX_FRAMES = 2 * 60 * 60;  // two minutes: far more than the tutorial takes
constexpr int MOVE_DRAG = 80;            // pixels: twice the swipe threshold
constexpr int CAST_DRAG = 120;
constexpr const char* MARKER_SCRIPT = "tests/e2e/data/tutorial_to_marker.json";

// Plays the tutorial through the touch bot's fingers, deciding after each frame what they do
// in the next one. Finger 0 touches and drags where the blinking area is; finger 1 holds the
// attack button.
class TutorialBot {
public:
    TutorialBot(Engine& engine, test::ScriptRecorder& recorder)
        : engine_(engine), fingers_(engine, recorder) {}

    int casts = 0;
    int jumpsToMarker = 0;

    void Think() {
        Player* p = engine_.player.get();
        if (!p || engine_.camera.isIntro) return;
        TutorialController& t = *engine_.tutorialController;
        const S state = t.state;
        if (state != lastState_) {  // each step starts with the fingers' plans afresh
            lastState_ = state;
            phase_ = Phase::IDLE;
            dragged_ = false;
        }
        const bool touchStep = state == S::MOVE_RIGHT || state == S::MOVE_LEFT ||
                               state == S::MOVE_UP || state == S::MOVE_DOWN;
        if (touchStep) {
            // A step done cancels the touches; the finger still on the glass lifts first.
            if (Down(0)) {
                Up(0);
            } else {
                Finger(0, TouchAction::DOWN, Area());
                dragged_ = false;
            }
            return;
        }
        switch (state) {
            case S::MOVE_RIGHT_TAP:
                Drag({MOVE_DRAG, 0});
                break;
            case S::MOVE_LEFT_TAP:
                Drag({-MOVE_DRAG, 0});
                break;
            case S::MOVE_UP_TAP:
                Drag({0, MOVE_DRAG});
                break;
            case S::MOVE_DOWN_TAP:
                Drag({0, -MOVE_DRAG});
                break;
            case S::MOVE_TO_MARKER:
                Walk(*p);
                break;
            case S::ATTACK1:
                if (Down(0))
                    Up(0);
                else if (!Down(1))
                    Finger(1, TouchAction::DOWN,
                           test::TouchBot::Centre(*engine_.controls->spellButton1.get()));
                break;
            case S::ATTACK1_TAP:
                Cast(*p, t);
                break;
            case S::HEALTH:
                Heal();
                break;
            default:
                LetGo();
                break;
        }
    }

    void LetGo() { fingers_.LetGo(); }

private:
    enum class Phase { IDLE, DOWN, DRAGGED };

    glm::ivec2 Area() const {
        return test::TouchBot::Centre(
            *engine_.tutorialController->tutorialMoveAreaCanvasGroup.get());
    }
    void Finger(int finger, TouchAction action, glm::ivec2 at) {
        fingers_.Finger(finger, action, at);
    }
    void Up(int finger) { fingers_.Up(finger); }
    bool Down(int finger) const { return fingers_.IsDown(finger); }

    // One drag out from the area, held until the step moves on.
    void Drag(glm::ivec2 by) {
        if (dragged_ || !Down(0)) return;
        Finger(0, TouchAction::MOVE, Area() + by);
        dragged_ = true;
    }

    // One jump at a time toward the marker: across first, then along.
    void Walk(const Player& p) {
        const GridPos goal = TutorialController::MARKER_POSITION;
        switch (phase_) {
            case Phase::IDLE: {
                if (Down(0)) {
                    Up(0);
                    return;
                }
                if (p.isMoving() || p.position == goal) return;
                const GridPos d = goal - p.position;
                step_ = d.x != 0 ? GridPos{d.x > 0 ? 1 : -1, 0} : GridPos{0, d.y > 0 ? 1 : -1};
                from_ = p.position;
                Finger(0, TouchAction::DOWN, Area());
                phase_ = Phase::DOWN;
                return;
            }
            case Phase::DOWN:
                Finger(0, TouchAction::MOVE, Area() + fingers_.Drag(step_, MOVE_DRAG));
                phase_ = Phase::DRAGGED;
                return;
            case Phase::DRAGGED:
                if (p.position == from_) return;
                ++jumpsToMarker;
                Up(0);  // the jump that began is the last
                phase_ = Phase::IDLE;
                return;
        }
    }

    // With the button held: a swipe from the area toward the monster each time the spell is
    // charged.
    void Cast(const Player& p, const TutorialController& t) {
        const NPC* monster = t.npc();
        switch (phase_) {
            case Phase::IDLE:
                if (!monster || p.spellSlots[0]->cooldown < 1 || Down(0)) return;
                Finger(0, TouchAction::DOWN, Area());
                phase_ = Phase::DOWN;
                return;
            case Phase::DOWN: {
                const GridPos to =
                    monster ? monster->position : TutorialController::MONSTER_POSITION;
                Finger(0, TouchAction::MOVE, Area() + fingers_.Drag(to - p.position, CAST_DRAG));
                phase_ = Phase::DRAGGED;
                return;
            }
            case Phase::DRAGGED:
                ++casts;
                Up(0);
                phase_ = Phase::IDLE;
                return;
        }
    }

    // Hands off the glass, then a tap on the heal slot.
    void Heal() {
        if (Down(0) && !tapping_) {
            Up(0);
            phase_ = Phase::IDLE;
            return;
        }
        if (Down(1)) {
            Up(1);
            return;
        }
        if (tapping_) {
            Up(0);
            tapping_ = false;
            return;
        }
        Button* heal = HealButton();
        if (!heal) return;
        Finger(0, TouchAction::DOWN, test::TouchBot::Centre(*heal));
        tapping_ = true;
    }

    Button* HealButton() const {
        CanvasGroup* panel = engine_.controls->powerUpsCanvas.get();
        if (!panel || panel->sceneObject().childCount() == 0) return nullptr;
        return panel->sceneObject().child(0)->GetComponent<Button>();  // slots in type order
    }

    Engine& engine_;
    test::TouchBot fingers_;
    bool dragged_ = false;
    bool tapping_ = false;
    Phase phase_ = Phase::IDLE;
    S lastState_ = S::IDLE;
    GridPos step_, from_;
};

// Phones upright and sideways and 16:9 windows: the fingers find the area and the buttons
// wherever each layout puts them.
class TutorialFlowTest : public test::GameFixture,
                         public ::testing::WithParamInterface<ScreenCase> {
protected:
    TutorialFlowTest() { scene.Module<Screen>().SetSize(GetParam().width, GetParam().height); }

    struct Outcome {
        int markerFrame = -1;  // the walk to the marker began
        int completedFrame = -1;
        int selectorFrame = -1;
        int framesRun = 0;
    };

    Outcome Play(TutorialBot& bot) {
        Outcome out;
        while (out.framesRun < MAX_FRAMES) {
            Step();
            ++out.framesRun;
            const int frame = static_cast<int>(Time::frameCount());
            if (out.markerFrame < 0 && engine->tutorialController->state == S::MOVE_TO_MARKER)
                out.markerFrame = frame;
            if (out.completedFrame < 0 && engine->tutorialController->state == S::COMPLETED)
                out.completedFrame = frame;
            if (engine->guiController->IsLevelSelectorShown()) {
                out.selectorFrame = frame;
                break;
            }
            bot.Think();
        }
        bot.LetGo();
        Step(10);  // the last touches land
        out.framesRun += 10;
        return out;
    }

    int RunBinary(const std::string& script, int frames, const std::string& dump,
                  const std::string& output) {
        return test::RunHeadlessGame({.seed = FIXTURE_SEED,
                                      .clock = CLOCK,
                                      .width = GetParam().width,
                                      .height = GetParam().height,
                                      .frames = frames,
                                      .dataDir = DataDir(),
                                      .script = script,
                                      .dump = dump,
                                      .output = output});
    }
    std::filesystem::path DataDir() const { return work.path() / "data"; }

    test::ScriptRecorder recorder{scene};
    test::TempDir work;
};

TEST_P(TutorialFlowTest, AFirstStartPlayedByTouchEndsOnTheSelector) {
    Build();
    TutorialBot bot(*engine, recorder);
    const Outcome out = Play(bot);
    ASSERT_GE(out.completedFrame, 0)
        << "stuck in " << TutorialStateName(engine->tutorialController->state);
    ASSERT_GE(out.selectorFrame, 0);
    // Five seconds of game time after the closing text, to the frame.
    EXPECT_NEAR((out.selectorFrame - out.completedFrame) * DT, 5.0, 1.5 * DT);
    EXPECT_GE(bot.jumpsToMarker, 2);
    EXPECT_GE(bot.casts, 1);
    EXPECT_TRUE(engine->player && engine->player->hp == engine->player->maxHp);
    // Each step once, in order: no finger lifted too early, no release before the kill.
    std::vector<int> steps;
    for (const AnalyticsEvent& e : fakes.analytics->events)
        if (e.name == GameAnalytics::TUTORIAL_STEP) steps.push_back(e.params.at("step").Get<int>());
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Only touches, and every finger lifted.
    for (const auto& e : recorder.events()) ASSERT_LE(e.finger, 1);
    EXPECT_TRUE(scene.Module<Input>().touches().empty());
    std::printf(
        "[ bot      ] closing text at frame %d, selector at %d; %d jumps to the marker, "
        "%d swipes at the monster, %zu touches\n",
        out.completedFrame, out.selectorFrame, bot.jumpsToMarker, bot.casts,
        recorder.events().size());

    const std::string script = (work.path() / "script.json").string();
    const std::string dump = (work.path() / "state.json").string();
    const std::string output = (work.path() / "out.txt").string();
    ASSERT_TRUE(recorder.Write(script));
    ASSERT_EQ(RunBinary(script, out.framesRun, dump, output), 0) << test::ReadFile(output);

    Json state = Json::parse(test::ReadFile(dump), nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << test::ReadFile(dump);
    EXPECT_EQ(state["tutorial"]["state"], "COMPLETED");
    EXPECT_EQ(state["ui"]["visible"]["levelSelectorCanvas"], true);
    EXPECT_EQ(state["level"]["index"], 0);  // the tutorial level stays behind the selector
    EXPECT_EQ(state["player"]["hp"], state["player"]["maxHp"]);
    EXPECT_TRUE(state["npcs"].empty()) << "the monster is dead and gone";

    // The analytics file: the start, every step in order, then the completion.
    std::vector<std::string> names;
    std::vector<int> fileSteps;
    std::istringstream lines(test::ReadFile(DataDir() / LocalAnalytics::FILE_NAME));
    for (std::string line; std::getline(lines, line);) {
        Json e = Json::parse(line, nullptr, false);
        ASSERT_FALSE(e.is_discarded()) << line;
        const std::string name = e["event"];
        if (name.rfind("tutorial_", 0) != 0) continue;
        names.push_back(name);
        if (name == GameAnalytics::TUTORIAL_STEP) fileSteps.push_back(e["step"]);
    }
    ASSERT_FALSE(names.empty()) << test::ReadFile(output);
    EXPECT_EQ(names.front(), GameAnalytics::TUTORIAL_START);
    EXPECT_EQ(names.back(), GameAnalytics::TUTORIAL_COMPLETE);
    EXPECT_EQ(names.size(), 2 + fileSteps.size());
    EXPECT_EQ(fileSteps, steps);

    // PEBBLEMOOR_RECORD=1 refreshes the touches up to the walk to the marker, which the e2e
    // test replays in a window to look at the marker on its cell.
    const char* record = std::getenv("PEBBLEMOOR_RECORD");
    if (GetParam().width == 1280 && GetParam().height == 720 && record &&
        std::string(record) == "1") {
        const std::filesystem::path target =
            std::filesystem::path(PEBBLEMOOR_ASSETS).parent_path() / MARKER_SCRIPT;
        ASSERT_TRUE(recorder.Write(target.string(), out.markerFrame + 1)) << target;
        std::printf("[ recorded ] %s\n", target.string().c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialFlowTest, ::testing::ValuesIn(test::PhoneScreens()),
                         test::ScreenName);

}  // namespace
}  // namespace pm
