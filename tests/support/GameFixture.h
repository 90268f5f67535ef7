// The whole game scene, headless, with a fresh data folder and the packaged assets: the
// fixture shared by game and flow tests. Nothing runs until the first Step().
#pragma once

#include <optional>
#include <string>

#include "app/GameScene.h"
#include "config/Config.h"
#include "game/Engine.h"
#include "game/GameSaver.h"
#include "level/LevelSection.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/FakeServices.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace pm::test {

class GameFixture : public SceneFixture {
protected:
    GameFixture() {
        // Every re-seed and clock read repeat, so a game test runs the same way every time.
        Random::SetFixedSeed(20261223u);
        Time::SetClockStart(Time::TicksFromCivil(2026, 12, 23, 10, 0, 0));
        DataFolder::SetDefault(data.path());
        Resources::SetRoot(PEBBLEMOOR_ASSETS);
        Singleton<Config>::ResetForTesting();
        scene.Module<Screen>().SetSize(1280, 720);
        scene.Module<Input>();
        scene.Module<EventSystem>();
        fakes = FakeServices::Install(scene);
    }
    ~GameFixture() override {
        Singleton<Config>::ResetForTesting();
        Random::SetFixedSeed(std::nullopt);
    }

    // Builds the scene; a save file written before this is found at start.
    Engine& Build() {
        engine = BuildGameScene(scene);
        return *engine;
    }
    // Builds and runs the first frame (Engine's start).
    Engine& Start() {
        Build();
        Step();
        return *engine;
    }
    void WriteSave(const std::string& text) {
        DataFolder::Default().WriteText(GameSaver::path, text);
    }
    std::optional<std::string> SaveText() {
        return DataFolder::Default().ReadText(GameSaver::path);
    }
    LevelSection* level() { return engine->currentLevelSection.get(); }
    // A finger goes down on the element's centre in one frame and lifts in the next.
    void Tap(SceneObject& element) {
        const glm::vec2 c = RectTransform::Of(element).screenCenter();
        Input& input = scene.Module<Input>();
        input.QueueTouch(0, TouchAction::DOWN, c.x, c.y);
        Step();
        input.QueueTouch(0, TouchAction::UP, c.x, c.y);
        Step();
    }
    // A panel counts as shown at full opacity.
    static bool Shown(const CanvasGroup* g) { return g && g->alpha == 1.0f; }
    static bool Shown(const Ref<CanvasGroup>& g) { return Shown(g.get()); }
    // Runs until the intro zoom is over.
    void SkipIntro() { StepSeconds(LevelCamera::INTRO_ANIM_DURATION + 0.1); }

    TempDir data;
    FakeServices fakes;
    Engine* engine = nullptr;
};

}  // namespace pm::test
