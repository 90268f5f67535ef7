// The first real level, headless: the enemy waves arrive on schedule, the counter follows the
// kills, and the player jumps from cell to cell with the camera behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace pm {
namespace {

class WavesFlowTest : public test::GameFixture {
protected:
    // Level 1 of the packaged configuration: 10 x 10 cells, three ENEMY1 seven seconds apart.
    void StartLevelOne() {
        Random::SetFixedSeed(7);
        Build();
        engine->SetStartLevel(1, 0);
        Step();
        while (engine->camera.isIntro) Step();
        introEnd = Time::time();
    }
    ~WavesFlowTest() override { Random::SetFixedSeed(std::nullopt); }

    // Steps until a new NPC is listed; it and the time since the intro's end.
    NPC* NextSpawn(double seconds, float* at) {
        NPC* found = nullptr;
        StepUntil(
            [&] {
                for (const Ref<NPC>& n : level()->npcs)
                    if (n && std::find(seen.begin(), seen.end(), n) == seen.end()) found = n.get();
                return found != nullptr;
            },
            seconds);
        if (found) seen.push_back(found);
        *at = Time::time() - introEnd;
        return found;
    }
    std::string Counter() const { return engine->monsterCount->text; }
    Player& player() { return *engine->player; }
    // The engine updates before the player in a frame, so the camera stands behind where the
    // player was when the frame began.
    void ExpectCameraBehind(glm::vec3 t) {
        Camera* camera = Camera::main(scene);
        ASSERT_NE(camera, nullptr);
        t.y = 0;
        const float a = glm::radians(static_cast<float>(engine->camera.angle1));
        const float b = glm::radians(static_cast<float>(engine->camera.angle2));
        glm::vec3 want =
            t + engine->camera.cameraDistance *
                    glm::vec3(-std::sin(a) * std::sin(b), std::cos(a), -std::sin(a) * std::cos(b));
        glm::vec3 got = camera->sceneObject().position();
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
        EXPECT_NEAR(got.z, want.z, 1e-3);
    }
    // Steps until `done`, checking the camera on every frame.
    template <class F>
    bool FollowUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / DT + 0.5); ++i) {
            if (done()) return true;
            glm::vec3 before = player().sceneObject().position();
            Step();
            ExpectCameraBehind(before);
        }
        return done();
    }

    float introEnd = 0;
    std::vector<Ref<NPC>> seen;
};

TEST_F(WavesFlowTest, WavesArriveOnScheduleAndTheCounterFollowsTheKills) {
    StartLevelOne();
    ASSERT_EQ(engine->currentLevelSectionModel.spawnInterval, 7.0f);
    EXPECT_EQ(level()->numberOfEnemies, 3);
    EXPECT_EQ(Counter(), "0/3 MONSTERS");
    EXPECT_TRUE(level()->npcs.empty());

    // The checks come every 0.7 s: the first one past 2 s is at 2.1 s.
    float at = 0;
    NPC* first = NextSpawn(5, &at);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(at, 2.1f, DT);
    EXPECT_FLOAT_EQ(level()->startTime, introEnd + at);
    EXPECT_EQ(first->type(), NPCType::ENEMY1);
    EXPECT_EQ(first->maxHp, 40.0f);  // difficulty 0: enemies at level 1
    EXPECT_TRUE(first->isAppearing);
    StepSeconds(0.5);
    EXPECT_FALSE(first->isAppearing);
    EXPECT_EQ(first->hpSliderGroup->alpha, 0.5f);  // placed over its head by the camera update
    EXPECT_EQ(first->hpSliderCanvas->parent(), &engine->worldOverlayCanvas->sceneObject());

    float second = 0;
    ASSERT_NE(NextSpawn(8, &second), nullptr);
    EXPECT_NEAR(second - at, 7, DT);
    EXPECT_EQ(Counter(), "0/3 MONSTERS");

    // Both alive die: the last one comes at the next check instead of 7 s later.
    for (const Ref<NPC>& n : seen) n->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(Counter(), "2/3 MONSTERS");
    const float killedAt = Time::time() - introEnd;
    float third = 0;
    NPC* last = NextSpawn(2, &third);
    ASSERT_NE(last, nullptr);
    EXPECT_LE(third - killedAt, 0.7f + DT);
    EXPECT_FALSE(scene.scheduler().IsRunning(engine->spawnRoutine));  // the waves are over
    EXPECT_EQ(level()->finishTime, 0.0f);

    StepSeconds(1);
    last->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(Counter(), "3/3 MONSTERS");
    EXPECT_FLOAT_EQ(level()->finishTime, Time::time());
    EXPECT_NEAR(level()->GetLevelTime(), Time::time() - level()->startTime, 1e-4);
    StepSeconds(2.5);
    EXPECT_TRUE(level()->npcs.empty());
    EXPECT_EQ(engine->worldOverlayCanvas->sceneObject().childCount(), 0u);  // bars gone too
}

TEST_F(WavesFlowTest, ThePlayerJumpsCellToCellWithTheCameraBehind) {
    StartLevelOne();
    Player& p = player();
    ASSERT_EQ(p.position, (GridPos{5, 1}));
    struct Leg {
        GridPos direction;
        GridPos stopAt;
    };
    Engine* e = engine;
    auto move = [e](GridPos d) {
        if (d.x > 0)
            e->MoveRight();
        else if (d.x < 0)
            e->MoveLeft();
        else if (d.y > 0)
            e->MoveUp();
        else
            e->MoveDown();
    };
    // Held right for three cells, up for two, then single taps left and down.
    const Leg legs[] = {{{1, 0}, {8, 1}}, {{0, 1}, {8, 3}}, {{-1, 0}, {7, 3}}, {{0, -1}, {7, 2}}};
    for (const Leg& leg : legs) {
        move(leg.direction);
        ASSERT_TRUE(FollowUntil([&] { return p.position == leg.stopAt; }, 3))
            << leg.stopAt.x << "," << leg.stopAt.y;
        engine->StopMove();
        ASSERT_TRUE(FollowUntil([&] { return !p.isMoving(); }, 1));
        EXPECT_EQ(p.position, leg.stopAt);
        glm::vec3 w = p.sceneObject().position();
        EXPECT_NEAR(w.x, leg.stopAt.x, 1e-4);
        EXPECT_NEAR(w.z, leg.stopAt.y, 1e-4);
    }
    // Held right into the edge of the grid: it stops there by itself.
    engine->MoveRight();
    ASSERT_TRUE(FollowUntil([&] { return !p.isMoving(); }, 3));
    EXPECT_EQ(p.position, (GridPos{9, 2}));
    EXPECT_EQ(level()->area->MapObjectAt({9, 2}), &p);
    Step();
    ExpectCameraBehind(p.sceneObject().position());
}

}  // namespace
}  // namespace pm
