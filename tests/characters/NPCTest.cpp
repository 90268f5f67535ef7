// NPC set-up from its kind's record, its model and health bar, its start, the appear and
// disappear animations, and its death and removal.
#include "characters/CharacterModel.h"
#include "characters/NPC.h"

#include "characters/DropShadow.h"
#include "level/LevelArea.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/CharacterFixture.h"

namespace pm {
namespace {

// Counts its rounds of decision making.
class CountingNPC : public NPC {
public:
    int decisions = 0;

protected:
    void AI() override { ++decisions; }
};

class NPCTest : public test::CharacterFixture {
protected:
    void SetUp() override { StartIn(1); }
    // Set up and placed as the level does it, not yet started.
    CountingNPC* AddCounting(GridPos cell, bool active) {
        SceneObject* o = scene.CreateObject("NPC", &level()->sceneObject());
        o->localScale = glm::vec3(0.0f);
        auto* npc = o->AddComponent<CountingNPC>();
        npc->Setup(NPCType::ENEMY1, 1, level(), false, std::nullopt, active);
        npc->MoveTo(cell);
        return npc;
    }
    NPC* AddAt(GridPos cell, int lvl, std::optional<glm::vec4> tint = std::nullopt) {
        return level()->AddNPC(NPCType::ENEMY1, false, cell, lvl, tint, true);
    }
};

TEST_F(NPCTest, SetUpAtItsOwnLevelFromTheKindsRecord) {
    NPC* npc = AddAt({5, 2}, 2);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->type(), NPCType::ENEMY1);
    EXPECT_EQ(npc->model.name, "Kind ENEMY1");
    EXPECT_EQ(npc->characterLevel, 2);
    EXPECT_TRUE(npc->active());
    EXPECT_FALSE(npc->isFriend);
    EXPECT_EQ(npc->owner(), level());
    EXPECT_EQ(npc->maxHp, 70.0f);  // 50 + 10 x 2: the level itself, not minus 1
    EXPECT_EQ(npc->hp, 70.0f);
    EXPECT_EQ(npc->jumpSpeed(), 3.0f);
    EXPECT_EQ(npc->position, (GridPos{5, 2}));
    EXPECT_EQ(npc->sceneObject().localScale, glm::vec3(0.0f));
    ASSERT_EQ(level()->npcs.size(), 1u);
    EXPECT_EQ(level()->npcs[0].get(), npc);

    // The model: a solid box fitted to the body (its outline left out), a body the game moves.
    SceneObject& o = npc->sceneObject();
    MeshFilter* mesh = o.GetComponent<MeshFilter>();
    ASSERT_TRUE(mesh && mesh->mesh);
    BoxCollider* box = o.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_EQ(box->center, BodyBounds(*mesh->mesh).center);
    EXPECT_EQ(box->size, BodyBounds(*mesh->mesh).size);
    EXPECT_NE(o.GetComponent<Rigidbody>(), nullptr);

    // The health bar: full, hidden, small, under the world overlay.
    ASSERT_TRUE(npc->hpSliderCanvas && npc->hpSlider && npc->hpSliderGroup);
    EXPECT_EQ(npc->hpSlider->maxValue(), 70.0f);
    EXPECT_EQ(npc->hpSlider->value(), 70.0f);
    EXPECT_EQ(npc->hpSliderGroup->alpha, 0.0f);
    EXPECT_EQ(npc->hpSliderCanvas->localScale, glm::vec3(0.25f, 0.25f, 0.5f));
    EXPECT_EQ(npc->hpSliderCanvas->parent(), &engine->worldOverlayCanvas->sceneObject());
}

TEST_F(NPCTest, StartSetsUpTheEmitterAndStaggersMovesAndAttacks) {
    NPC* npc = AddAt({5, 2}, 1);
    Random::InitState(99);
    const float idle = Random::Value(), u = Random::Value(), v = Random::Value();
    Random::InitState(99);
    Step();
    const float t = Time::time();
    // Each draw comes before its interval (1 s to move, 2 s to attack).
    EXPECT_FLOAT_EQ(npc->lastMoveTime, t - u * 1);
    EXPECT_FLOAT_EQ(npc->lastAttackTime, t - v * 2);
    EXPECT_NEAR(npc->idleAnimation, idle + static_cast<float>(DT) * 0.5f, 1e-5);
    AudioSource* source = npc->audioSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->minDistance, 2);
    EXPECT_EQ(source->maxDistance, 30);
    EXPECT_EQ(source->spatialBlend, 1);
    EXPECT_EQ(source->volume, 0.5f);
    // Never told to appear: full size from its first frame.
    EXPECT_NEAR(npc->sceneObject().localScale.y, 1, 0.1);
}

TEST_F(NPCTest, ObjectPathByKind) {
    struct Case {
        NPCType type;
        const char* path;
    };
    for (Case c : {Case{NPCType::ENEMY1, "Objects/Characters/enemy1"},
                   Case{NPCType::ENEMY3, "Objects/Characters/enemy3"},
                   Case{NPCType::ENEMY9, "Objects/Characters/enemy9"},
                   Case{NPCType::ENEMY10, "Objects/Characters/enemy10"},
                   Case{static_cast<NPCType>(42), "Objects/Characters/enemy10"}})
        EXPECT_EQ(NPC::GetObjectPath(c.type), c.path);
}

TEST_F(NPCTest, ATintedNPCGetsItsOwnMaterialTheOthersShareOne) {
    const glm::vec4 red{1, 0, 0, 1};
    NPC* a = AddAt({4, 2}, 1);
    NPC* b = AddAt({5, 2}, 1);
    NPC* tinted = AddAt({6, 2}, 1, red);
    auto material = [](NPC* n) {
        return n->sceneObject().GetComponent<MeshRenderer>()->material();
    };
    ASSERT_TRUE(material(a));
    EXPECT_EQ(material(a), material(b));
    EXPECT_NE(material(tinted), material(a));
    EXPECT_EQ(material(tinted)->color, red);
    EXPECT_EQ(material(a)->color, glm::vec4(1.0f));
}

TEST_F(NPCTest, TheAppearAnimationGatesTheFirstDecision) {
    CountingNPC* npc = AddCounting({5, 2}, true);
    Step();
    EXPECT_EQ(npc->decisions, 1);  // never told to appear: decides from its first frame
    npc->spawnClip = test::TestClip("spawn");
    npc->Appear(0);
    Step(12);  // 0.2 s of 0.4
    EXPECT_NEAR(npc->sceneObject().localScale.x, 0.5f, 0.01f);
    EXPECT_EQ(npc->sceneObject().localScale.y, npc->sceneObject().localScale.x);
    int frames = 12;
    while (npc->isAppearing && frames < 60) {
        EXPECT_EQ(npc->decisions, 1);
        Step();
        ++frames;
    }
    EXPECT_FALSE(npc->isAppearing);
    EXPECT_EQ(npc->decisions, 2);  // on the frame the animation completes
    EXPECT_NEAR(frames * DT, NPC::APPEAR_ANIMATION_DURATION, 1.5 * DT);
    EXPECT_EQ(audio().CountPlays("spawn"), 1);
    Step();
    EXPECT_EQ(npc->decisions, 3);
}

TEST_F(NPCTest, AnInactiveNPCNeverDecidesButCanBeHitAndDie) {
    CountingNPC* npc = AddCounting({5, 2}, false);
    Ref<NPC> ref(npc);
    StepSeconds(1);
    EXPECT_EQ(npc->decisions, 0);
    npc->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(level()->numberOfEnemiesKilled, 1);
    StepSeconds(2.2);
    EXPECT_FALSE(ref);
}

TEST_F(NPCTest, AKillCountsOnceAndTheEndOfTheDeathRemovesTheNPCAndItsBar) {
    NPC* npc = AddEnemy({5, 2});
    npc->deathClip = test::TestClip("npc death");
    Ref<NPC> ref(npc);
    Ref<SceneObject> bar = npc->hpSliderCanvas;
    npc->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(npc->hpSlider->value(), 0.0f);
    EXPECT_EQ(level()->numberOfEnemiesKilled, 1);
    EXPECT_EQ(audio().CountPlays("npc death"), 1);
    Step(30);
    npc->ChangeHP(-5, DamageType::SPELL);  // during the death animation
    EXPECT_EQ(level()->numberOfEnemiesKilled, 1);
    EXPECT_EQ(audio().CountPlays("npc death"), 1);
    EXPECT_TRUE(ref);
    EXPECT_EQ(level()->area->MapObjectAt({5, 2}), npc);  // the dying keep their cell
    StepSeconds(1.6);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(bar);
    EXPECT_TRUE(level()->npcs.empty());
    EXPECT_EQ(level()->area->MapObjectAt({5, 2}), nullptr);
}

TEST_F(NPCTest, RemovalTakesTheHealthBarAlong) {
    NPC* npc = AddEnemy({5, 2});
    Ref<SceneObject> bar = npc->hpSliderCanvas;
    ASSERT_TRUE(bar);
    scene.Destroy(&npc->sceneObject());
    Step();
    EXPECT_FALSE(bar);
}

TEST_F(NPCTest, DisappearShrinksForASecondThenDestroys) {
    NPC* npc = AddEnemy({5, 2});
    Ref<NPC> ref(npc);
    Ref<SceneObject> bar = npc->hpSliderCanvas;
    npc->DisappearAfter(0.5f);
    Time::SetTimeScale(0);  // the delay runs on game time
    Step(60);
    EXPECT_FALSE(npc->isDisappearing);
    Time::SetTimeScale(1);
    StepSeconds(0.5);
    EXPECT_TRUE(npc->isDisappearing);
    StepSeconds(0.5);
    EXPECT_NEAR(npc->sceneObject().localScale.x, 0.5f, 0.02f);
    StepSeconds(0.55);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(bar);
}

TEST_F(NPCTest, TheHealthBarShowsWhenFirstPlacedAndStaysOverTheHead) {
    NPC* npc = AddAt({5, 2}, 1);
    EXPECT_EQ(npc->hpSliderGroup->alpha, 0.0f);
    Step();  // the camera update places it
    EXPECT_EQ(npc->hpSliderGroup->alpha, 0.5f);
    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    auto expectOverHead = [&] {
        glm::vec3 head =
            camera->WorldToScreenPoint(npc->sceneObject().position() + glm::vec3(0, 2.5f, 0));
        glm::vec2 at = RectTransform::Of(*npc->hpSliderCanvas).screenCenter();
        EXPECT_NEAR(at.x, head.x, 0.5);
        EXPECT_NEAR(at.y, head.y, 0.5);
    };
    expectOverHead();
    // Its own move places it at once.
    ASSERT_TRUE(npc->StartMoveToDirection({1, 0}));
    Step(10);
    npc->UpdateSliderPosition();
    expectOverHead();
    npc->hpSliderGroup->alpha = 0.2f;
    npc->UpdateSliderPosition();
    EXPECT_EQ(npc->hpSliderGroup->alpha, 0.2f);  // only a hidden bar is shown
}

// Where the floor's outline lies on screen, to tell what the eye sees over it.
class FloorOnScreen {
public:
    FloorOnScreen(const Camera& camera, int width, int height) : camera_(camera) {
        const float x1 = static_cast<float>(width) - 0.5f, z1 = static_cast<float>(height) - 0.5f;
        const glm::vec3 corners[] = {
            {-0.5f, 0, -0.5f}, {x1, 0, -0.5f}, {x1, 0, z1}, {-0.5f, 0, z1}};
        for (int i = 0; i < 4; ++i) corners_[i] = Screen(corners[i]);
    }
    glm::vec2 Screen(const glm::vec3& p) const {
        const glm::vec3 s = camera_.WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    // The point's screen position lies over the floor (its edges included, give or take).
    bool Over(const glm::vec3& p) const {
        const glm::vec2 q = Screen(p);
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 a = corners_[i], b = corners_[(i + 1) % 4];
            const float side = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            if (side < -0.5f * glm::length(b - a)) return false;  // half a pixel outside
        }
        return true;
    }

private:
    const Camera& camera_;
    glm::vec2 corners_[4];
};

TEST_F(NPCTest, ADroppingInEnemyShowsNoBarAndItsShadowGrowsOnItsCell) {
    NPC* npc = AddAt({5, 2}, 1);
    npc->Appear(0);
    Ref<SceneObject> bar = npc->hpSliderCanvas;
    ASSERT_TRUE(npc->dropShadow);
    Ref<DropShadow> shadow = npc->dropShadow;
    EXPECT_GT(npc->dropHeight(), 0.5f);  // room to fall in the middle of the arena
    float size = 0, y = npc->dropHeight() + 1;
    while (npc->isAppearing) {
        Step();  // the camera update places the bar every frame
        if (!npc->isAppearing) break;
        EXPECT_EQ(npc->hpSliderGroup->alpha, 0.0f);
        const glm::vec3 at = shadow->sceneObject().position();
        EXPECT_NEAR(at.x, 5, 1e-5);
        EXPECT_NEAR(at.z, 2, 1e-5);
        EXPECT_LT(at.y, 0.05f);  // on the floor, not under the falling body
        EXPECT_GE(shadow->sceneObject().localScale.x, size);
        EXPECT_LE(npc->sceneObject().position().y, y);
        size = shadow->sceneObject().localScale.x;
        y = npc->sceneObject().position().y;
    }
    EXPECT_EQ(npc->sceneObject().position().y, 0.0f);  // landed
    EXPECT_EQ(shadow->sceneObject().localScale.x, 1.0f);
    Step();
    EXPECT_EQ(npc->hpSliderGroup->alpha, 0.5f);  // shown, half transparent, once it stands
    StepSeconds(DropShadow::FADE_TIME + 0.05);
    EXPECT_FALSE(shadow);  // the shadow has done its work
    EXPECT_TRUE(bar);
}

TEST_F(NPCTest, TheDropStaysOverTheFloorEvenOnTheFarEdge) {
    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    const LevelArea& area = *level()->area;
    FloorOnScreen floor(*camera, area.width, area.height);
    float nearDrop = 0, farDrop = 0;
    // Every corner and a middle: a drop never starts over the empty ground beyond the edge.
    const GridPos cells[] = {{0, 0},
                             {area.width - 1, 0},
                             {0, area.height - 1},
                             {area.width - 1, area.height - 1},
                             {4, 3}};
    for (GridPos cell : cells) {
        if (cell == player().position) continue;
        NPC* npc = AddAt(cell, 1);
        ASSERT_NE(npc, nullptr);
        npc->Appear(0);
        const glm::vec3 feet{static_cast<float>(cell.x), 0, static_cast<float>(cell.y)};
        const float drop = npc->dropHeight();
        // The falling feet, and the body's middle unless it already shows beyond the edge
        // standing there: then there is no drop at all.
        EXPECT_TRUE(floor.Over(feet + glm::vec3(0, drop, 0))) << cell.x << "," << cell.y;
        EXPECT_TRUE(drop == 0 || floor.Over(feet + glm::vec3(0, drop + 0.5f, 0)))
            << cell.x << "," << cell.y << " drop " << drop;
        if (cell.y == 0) nearDrop = std::max(nearDrop, npc->dropHeight());
        if (cell.y == area.height - 1) farDrop = std::max(farDrop, npc->dropHeight());
    }
    EXPECT_LT(farDrop, nearDrop);  // the far row has the least room above it on screen
}

TEST_F(NPCTest, EveryBarOfACrowdIsPlacedOverItsOwnHeadWhateverItHangsUnder) {
    // The camera places all bars of a frame together; one hangs under a layer of its own,
    // shifted and scaled, so a parent frame taken for the others would misplace it.
    std::vector<NPC*> crowd{AddAt({3, 2}, 1), AddAt({6, 2}, 1), AddAt({4, 2}, 1)};
    for (NPC* npc : crowd) ASSERT_NE(npc, nullptr);
    SceneObject* layer = scene.CreateObject("Layer", &engine->worldOverlayCanvas->sceneObject());
    RectTransform& shifted = RectTransform::Of(*layer);
    shifted.anchoredPosition = {40, -25};
    layer->localScale = glm::vec3(0.8f);
    crowd[1]->hpSliderCanvas->SetParent(layer);
    Step();
    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 a = camera->WorldToScreenPoint({5, 0, 2});
    const glm::vec3 b = camera->WorldToScreenPoint({6, 0, 2});
    const float cell = glm::length(glm::vec2(b - a));
    for (NPC* npc : crowd) {
        SCOPED_TRACE(npc->position.x);
        const glm::vec3 head =
            camera->WorldToScreenPoint(npc->sceneObject().position() + glm::vec3(0, 2.5f, 0));
        const RectTransform& bar = RectTransform::Of(*npc->hpSliderCanvas);
        EXPECT_NEAR(bar.screenCenter().x, head.x, 0.5);
        EXPECT_NEAR(bar.screenCenter().y, head.y, 0.5);
        EXPECT_NEAR(bar.screenRect().width, std::max(0.9f * cell, 0.05f * 720), 0.5f);
    }
}

TEST_F(NPCTest, ABarOutOfSightIsPlacedOnceThenLeftUntilItsHeadComesBack) {
    NPC* npc = AddAt({5, 2}, 1);
    ASSERT_NE(npc, nullptr);
    Step();
    RectTransform& bar = RectTransform::Of(*npc->hpSliderCanvas);
    Camera* camera = Camera::main(scene);
    ASSERT_NE(camera, nullptr);
    auto overHead = [&] {
        const glm::vec3 head =
            camera->WorldToScreenPoint(npc->sceneObject().position() + glm::vec3(0, 2.5f, 0));
        return glm::length(bar.screenCenter() - glm::vec2(head.x, head.y)) < 0.5f;
    };
    EXPECT_TRUE(overHead());
    // Carried far out of the view: the bar follows once, so it does not stay at the edge.
    npc->sceneObject().localPosition = {400, 0, 400};
    Step();
    EXPECT_TRUE(overHead());
    const PixelRect out = bar.screenRect();
    EXPECT_TRUE(out.x > 1280 || out.y > 720 || out.x + out.width < 0 || out.y + out.height < 0);
    // Still out of sight: nothing places it again (a mark left on it stays).
    bar.anchoredPosition += glm::vec2(3, 0);
    Step();
    EXPECT_FALSE(overHead());
    // A new screen size moves what the bar is laid out in: placed again, though out of sight.
    scene.Module<Screen>().SetSize(1000, 700);
    Step();
    EXPECT_TRUE(overHead());
    bar.anchoredPosition += glm::vec2(3, 0);
    // Back in view: over its head again at once.
    npc->sceneObject().localPosition = {6, 0, 2};
    Step();
    EXPECT_TRUE(overHead());
}

TEST_F(NPCTest, TheDeadShowNoBar) {
    NPC* npc = AddEnemy({5, 2});
    Step();
    ASSERT_EQ(npc->hpSliderGroup->alpha, 0.5f);
    npc->ChangeHP(-1000, DamageType::SPELL);
    EXPECT_EQ(npc->hpSliderGroup->alpha, 0.0f);
    Step(30);  // the camera places it over the rising body every frame: still hidden
    EXPECT_EQ(npc->hpSliderGroup->alpha, 0.0f);
}

TEST_F(NPCTest, TheBarIsMostOfACellWideAndFramed) {
    NPC* npc = AddAt({5, 2}, 1);
    Step();
    Camera* camera = Camera::main(scene);
    const glm::vec3 a = camera->WorldToScreenPoint({5, 0, 2});
    const glm::vec3 b = camera->WorldToScreenPoint({6, 0, 2});
    const float cell = glm::length(glm::vec2(b - a));
    const PixelRect bar = RectTransform::Of(*npc->hpSliderCanvas).screenRect();
    const float side = 720;  // the fixture's screen is 1280 x 720
    EXPECT_NEAR(bar.width, std::max(0.9f * cell, 0.05f * side), 0.5f);
    EXPECT_LT(bar.width, 1.5f * cell);  // neighbours' bars keep apart
    EXPECT_GE(bar.height, 0.011f * side - 0.5f);
    // The frame shows round the bar: the slider sits inside it, and its empty part is dark.
    SceneObject* slider = npc->hpSliderCanvas->Find("Slider");
    ASSERT_NE(slider, nullptr);
    const PixelRect inside = RectTransform::Of(*slider).screenRect();
    EXPECT_GT(inside.x, bar.x);
    EXPECT_GT(inside.y, bar.y);
    EXPECT_LT(inside.x + inside.width, bar.x + bar.width);
    EXPECT_LT(inside.y + inside.height, bar.y + bar.height);
    const Image* frame = npc->hpSliderCanvas->GetComponent<Image>();
    const Image* empty = slider->GetComponent<Image>();
    ASSERT_TRUE(frame && empty);
    auto light = [](const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(light(frame->color), 0.8f);
    EXPECT_LT(light(empty->color), 0.1f);
}

}  // namespace
}  // namespace pm
