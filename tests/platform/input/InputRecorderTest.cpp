// The recording written as the run goes: every kind of input with the frame that took it, a
// file that replays whether or not the run reached its end, and a recording that cannot be
// written says so before the run.
#include "platform/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/input/WindowEvents.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIRegistry.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace pm {
namespace {

using Json = nlohmann::json;

class InputRecorderTest : public test::UIFixture {
protected:
    InputRecorderTest() {
        SceneObject* hud = MakeCanvas("HUD");
        registry.Register("spellButton1", &MakeButton("spell", hud, {100, 100})->sceneObject());
        path = dir.str() + "/rec.json";
    }
    // A script of every kind a recording holds, played with a window's own changes between
    // its frames, as a backend reports them.
    void PlayAndRecord() {
        ASSERT_EQ(script.LoadText(R"([
            {"frame": 1, "touch": "down", "finger": 0, "x": 500.25, "y": 400},
            {"frame": 2, "wheel": [0, -1.5]},
            {"frame": 2, "press": "spellButton1"},
            {"frame": 3, "key": "down", "name": "Left"},
            {"frame": 4, "touch": "up", "finger": 0, "x": 510, "y": 400},
            {"frame": 4, "release": "spellButton1"},
            {"frame": 6, "focus": "lost"},
            {"frame": 7, "focus": "gained"},
            {"frame": 7, "pad": "down", "button": "dpleft"},
            {"frame": 7, "axis": "righty", "value": -0.75}])",
                                  "in.json"),
                  "");
        std::string error;
        ASSERT_TRUE(recorder->Open(path, Json{{"seed", 7}}, error)) << error;
        recorder->Attach(scene.Module<Input>(), window, &script);
        Step(5);
        window.Resize(844, 390);  // between frames 4 and 5: taken by frame 5
        Step(3);
    }
    // The events of a recording file, as a replay reads them, in "frame kind" form.
    std::vector<std::string> Replayed(bool& cut) {
        std::vector<ScriptEvent> events;
        EXPECT_EQ(ScriptPlayer::Parse(test::ReadFile(path), path, events, {}, &cut), "");
        std::vector<std::string> out;
        const char* names[] = {"touch", "press",  "release", "click", "advert", "key",
                               "wheel", "resize", "focus",   "pad",   "axis"};
        for (const ScriptEvent& e : events)
            out.push_back(std::to_string(e.frame) + " " + names[static_cast<int>(e.kind)]);
        return out;
    }

    test::TempDir dir;
    std::string path;
    UIRegistry& registry = scene.Module<UIRegistry>();
    ScriptPlayer& script = scene.Module<ScriptPlayer>();
    WindowEvents& window = scene.Module<WindowEvents>();
    std::unique_ptr<InputRecorder> recorder = std::make_unique<InputRecorder>();
};

const std::vector<std::string> PLAYED = {"1 touch", "2 wheel",   "2 press",  "3 key",
                                         "4 touch", "4 release", "5 resize", "6 focus",
                                         "7 focus", "7 pad",     "7 axis"};

TEST_F(InputRecorderTest, ACleanEndClosesTheRecordingWithItsFinalPart) {
    PlayAndRecord();
    ASSERT_TRUE(recorder->Finish(Json{{"frames", 8}}));
    bool cut = true;
    EXPECT_EQ(Replayed(cut), PLAYED);
    EXPECT_FALSE(cut);
    Json doc = Json::parse(test::ReadFile(path));
    EXPECT_EQ(doc.front(), (Json{{"header", {{"seed", 7}}}}));
    EXPECT_EQ(doc.back(), (Json{{"final", {{"frames", 8}}}}));
    // The values a replay needs exactly as they came.
    EXPECT_EQ(doc[1], Json::parse(R"({"frame": 1, "touch": "down", "finger": 0, "x": 500.25,
                                      "y": 400.0})"));
    EXPECT_EQ(doc[2], Json::parse(R"({"frame": 2, "wheel": [0.0, -1.5]})"));
    EXPECT_EQ(doc[7], Json::parse(R"({"frame": 5, "resize": [844, 390]})"));
    EXPECT_EQ(doc[8], Json::parse(R"({"frame": 6, "focus": "lost"})"));
    EXPECT_EQ(doc[10], Json::parse(R"({"frame": 7, "pad": "down", "button": "dpleft"})"));
    EXPECT_EQ(doc[11], Json::parse(R"({"frame": 7, "axis": "righty", "value": -0.75})"));
}

TEST_F(InputRecorderTest, ARunThatNeverEndsLeavesEveryEventOnDisk) {
    PlayAndRecord();
    // Read while the run still goes, as after a crash: nothing waits in a buffer.
    bool cut = false;
    EXPECT_EQ(Replayed(cut), PLAYED);
    EXPECT_TRUE(cut);
    recorder.reset();  // gone without its end
    EXPECT_EQ(Replayed(cut), PLAYED);
    EXPECT_TRUE(cut);
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenIsRefusedAtOnce) {
    std::string error;
    const std::string nowhere = dir.str() + "/missing/rec.json";
    EXPECT_FALSE(recorder->Open(nowhere, Json::object(), error));
    EXPECT_EQ(error, "cannot write the recording to " + nowhere);
}

}  // namespace
}  // namespace pm
