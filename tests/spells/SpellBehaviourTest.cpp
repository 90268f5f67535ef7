// Projectiles: the bolt cube, contacts with friends, foes, walls and other bolts, the wind-down
// and hits that land after the caster is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ids/ObjectIds.h"

#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "spells/SpellFactory.h"
#include "support/ArenaFixture.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// The bolt's cube and look, in play: gone, or put away under it for its next cast.
bool PartInPlay(const SceneObject& projectile) {
    const SceneObject* part = projectile.Find(SpellBehaviour::PART);
    return part && !part->retired();
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(glm::distance(a, b), 0, 1e-5) << a.x << "," << a.y << "," << a.z;
}

// ---------------------------------------------------------------- the cube, on its own

class BoltCubeTest : public test::SceneFixture {
protected:
    BoltCubeTest() {
        SceneObject* o = scene.CreateObject("Projectile");
        o->SetPosition({4, 0.5f, -3});
        o->localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
        behaviour = o->AddComponent<SpellBehaviour>();
        parent = scene.CreateObject("Bolt", o);
    }
    SpellBehaviour* behaviour;
    SceneObject* parent;
};

TEST_F(BoltCubeTest, AFrontQuadIsTheCubesFaceTowardPlusZ) {
    behaviour->CreateQuad(parent, 1, SpellBehaviour::Cubeside::FRONT);
    ASSERT_EQ(parent->childCount(), 1u);
    SceneObject* quad = parent->child(0);
    EXPECT_EQ(quad->name(), "Quad");
    // Attached where it was made: at the scene origin, unturned.
    glm::vec3 at = quad->position();
    EXPECT_NEAR(glm::length(at), 0, 1e-5);
    MeshFilter* filter = quad->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    const Mesh& m = *filter->mesh;
    EXPECT_EQ(m.name, "ScriptedMeshFRONT");
    EXPECT_EQ(m.vertices, (std::vector<glm::vec3>{{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}));
    EXPECT_EQ(m.normals, std::vector<glm::vec3>(4, glm::vec3(0, 0, 1)));
    EXPECT_EQ(m.triangles, (std::vector<uint32_t>{3, 1, 0, 3, 2, 1}));
    EXPECT_TRUE(m.uv.empty());
    EXPECT_NE(quad->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(quad->GetComponent<MeshRenderer>()->material(), nullptr);
}

TEST_F(BoltCubeTest, EveryFaceLooksOutward) {
    using S = SpellBehaviour::Cubeside;
    for (S side : {S::BOTTOM, S::TOP, S::LEFT, S::RIGHT, S::FRONT, S::BACK}) {
        behaviour->CreateQuad(parent, 0.5f, side);
        const Mesh& m = *parent->child(parent->childCount() - 1)->GetComponent<MeshFilter>()->mesh;
        // Both triangles wind so that their face normal is the quad's normal.
        for (size_t t = 0; t < 6; t += 3) {
            glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                      c = m.vertices[m.triangles[t + 2]];
            glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            EXPECT_NEAR(glm::dot(n, m.normals[0]), 1, 1e-5) << SpellBehaviour::CubesideName(side);
            // The face lies on the cube's side its normal points to.
            EXPECT_NEAR(glm::dot(a, m.normals[0]), 0.5f, 1e-6)
                << SpellBehaviour::CubesideName(side);
        }
    }
}

TEST_F(BoltCubeTest, TheCubeIsOneMeshWithATriggerBoxAndNoChildren) {
    auto material = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    behaviour->CreateCube(parent, material, SpellBehaviour::BOLT_SIZE);
    Step();
    EXPECT_EQ(parent->childCount(), 0u);
    const Mesh& m = *parent->GetComponent<MeshFilter>()->mesh;
    EXPECT_EQ(m.vertexCount(), 24u);
    ASSERT_EQ(m.triangles.size(), 36u);
    // FRONT comes first, then BACK: each face's indices offset by its first vertex.
    const float s = SpellBehaviour::BOLT_SIZE;
    ExpectNear(m.vertices[0], {-s, s, s});
    ExpectNear(m.vertices[4], {s, s, -s});
    EXPECT_EQ((std::vector<uint32_t>(m.triangles.begin() + 6, m.triangles.begin() + 12)),
              (std::vector<uint32_t>{7, 5, 4, 7, 6, 5}));
    EXPECT_EQ(parent->GetComponent<MeshRenderer>()->material(), material);
    BoxCollider* box = parent->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(box->size[i], 0.1875f, 1e-6);
    EXPECT_NEAR(glm::length(box->center), 0, 1e-6);
}

TEST_F(BoltCubeTest, LaterCubesShareTheFirstOnesMeshAndKeepTheirOwnMaterial) {
    auto red = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    auto blue = std::make_shared<Material>("Blue", glm::vec4(0, 0, 1, 1));
    behaviour->CreateCube(parent, red, SpellBehaviour::BOLT_SIZE);
    Step();
    SceneObject* second = scene.CreateObject("Bolt", &behaviour->sceneObject());
    behaviour->CreateCube(second, blue, SpellBehaviour::BOLT_SIZE);
    // Nothing to merge: no quads are built for it, not even for one frame.
    EXPECT_EQ(second->childCount(), 0u);
    EXPECT_EQ(second->GetComponent<MeshFilter>()->mesh, parent->GetComponent<MeshFilter>()->mesh);
    EXPECT_EQ(second->GetComponent<MeshRenderer>()->material(), blue);
    EXPECT_EQ(parent->GetComponent<MeshRenderer>()->material(), red);
    BoxCollider* box = second->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(box->size[i], 0.1875f, 1e-6);
    // Another size is another mesh.
    SceneObject* big = scene.CreateObject("Big", &behaviour->sceneObject());
    behaviour->CreateCube(big, red, 2 * SpellBehaviour::BOLT_SIZE);
    Step();
    const Mesh& m = *big->GetComponent<MeshFilter>()->mesh;
    EXPECT_NEAR(m.bounds.size.x, 0.375f, 1e-6);
}

// ---------------------------------------------------------------- bolts in the game

class SpellBehaviourTest : public test::ArenaFixture {
protected:
    void SetUp() override { StartArena(); }

    // A bolt of `caster` along `vector`, fired by its own spell of that kind.
    Ref<SpellBehaviour> Fire(Character* caster, SpellType type, glm::vec2 vector) {
        std::shared_ptr<Spell> spell = SpellFactory::CreateSpell(type, caster);
        spell->Fire(vector);
        return Bolts().back();
    }
    static SceneObject* Cube(SpellBehaviour* b) { return b->sceneObject().Find("Bolt"); }
    // The spares made at the level's start, from the assets there were then, go: the next
    // bolts are built from what the test has put in place since.
    void DropSpares() {
        for (const char* kind : {ObjectIds::FIREBOLT, ObjectIds::FREEZING_BOLT})
            scene.Destroy(engine->bolts.Shelf(scene, kind));
        Step();
    }
};

TEST_F(SpellBehaviourTest, EachBoltGetsACubeOfItsColour) {
    const struct {
        int slot;
        glm::vec4 color;
    } cases[] = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
    for (const auto& c : cases) {
        slot(c.slot).Fire({0, 1});
        Ref<SpellBehaviour> bolt(Bolts().back());
        Step(2);  // built at the start, quads gone at the end of that frame
        SceneObject* cube = Cube(bolt.get());
        ASSERT_NE(cube, nullptr) << c.slot;
        EXPECT_EQ(cube->childCount(), 0u);
        EXPECT_EQ(cube->GetComponent<MeshFilter>()->mesh->vertexCount(), 24u);
        EXPECT_EQ(cube->GetComponent<MeshRenderer>()->material()->color, c.color);
        EXPECT_TRUE(cube->GetComponent<BoxCollider>()->isTrigger);
        EXPECT_NEAR(cube->GetComponent<BoxCollider>()->bounds().size().x, 0.1875f, 1e-5);
        scene.Destroy(&bolt->sceneObject());
        Step();
    }
    EXPECT_EQ(sounds().CountPlays("Sounds/Fire Shot"), 1);
    EXPECT_EQ(sounds().CountPlays("Sounds/Ice Shot"), 1);
}

// The two kinds read apart by shape, not by colour alone: a round ember that flickers and a
// long, still shard along its flight. The cube stays as the bolt's volume, out of sight.
TEST_F(SpellBehaviourTest, EachKindOfBoltShowsAShapeOfItsOwn) {
    UsePackagedAsset(ObjectIds::FIREBOLT_MODEL);
    UsePackagedAsset(ObjectIds::FREEZING_BOLT_MODEL);
    DropSpares();
    slot(0).Fire({0, 1});
    Ref<SpellBehaviour> fire(Bolts().back());
    slot(1).Fire({1, 0});  // apart, or the two would stop each other
    Ref<SpellBehaviour> ice(Bolts().back());
    Step(2);
    const Mesh* shapes[2] = {};
    for (int k = 0; k < 2; ++k) {
        SceneObject* cube = Cube((k == 0 ? fire : ice).get());
        ASSERT_NE(cube, nullptr);
        EXPECT_FALSE(cube->GetComponent<MeshRenderer>()->enabled()) << k;
        EXPECT_NEAR(cube->GetComponent<BoxCollider>()->bounds().size().x, 0.1875f, 1e-5);
        SceneObject* look = cube->Find("Look");
        ASSERT_NE(look, nullptr) << k;
        shapes[k] = look->GetComponent<MeshFilter>()->mesh.get();
        ASSERT_NE(shapes[k], nullptr);
        // Centred on the flight line.
        const glm::vec3 centre = look->localPosition + shapes[k]->bounds.center * look->localScale;
        EXPECT_NEAR(glm::length(centre), 0, 0.02f) << k;
    }
    // The shard is long along its flight (z), the ember about as wide as it is long.
    const glm::vec3 ember = shapes[0]->bounds.size, shard = shapes[1]->bounds.size;
    EXPECT_GT(shard.z, 2 * shard.x);
    EXPECT_LT(ember.z, 1.3f * ember.x);
    // The ember's size wavers on game time; the shard's does not.
    SceneObject* emberLook = Cube(fire.get())->Find("Look");
    SceneObject* shardLook = Cube(ice.get())->Find("Look");
    const float before = emberLook->localScale.x;
    Step(3);
    EXPECT_NE(emberLook->localScale.x, before);
    EXPECT_EQ(shardLook->localScale, glm::vec3(1));
}

TEST_F(SpellBehaviourTest, FriendsAndTheCasterAreFlownThrough) {
    test::Dummy* friendly = AddCharacter({5, 2}, true);
    test::Dummy* foe = AddCharacter({9, 2}, false);
    slot(0).Fire({1, 0});
    Ref<SpellBehaviour> bolt(Bolts().at(0));
    ASSERT_TRUE(player().MoveTo({4, 2}));  // into its own bolt's path
    ASSERT_TRUE(StepUntil([&] { return foe->hp < 100; }));
    EXPECT_EQ(friendly->hp, 100);
    EXPECT_EQ(player().hp, 100);
    EXPECT_FLOAT_EQ(foe->hp, 90);
    EXPECT_EQ(player().numberOfSuccessfulSpells(), 1);
    ASSERT_TRUE(bolt);
    EXPECT_GT(bolt->sceneObject().position().x, 8);  // it flew all the way
}

TEST_F(SpellBehaviourTest, AWallStopsABoltWithoutHarmingAnyone) {
    level()->GenerateLevelObstacles({{6, 0, 1, 4}});
    test::Dummy* behind = AddCharacter({8, 2}, false);
    slot(0).Fire({1, 0});
    Ref<SpellBehaviour> bolt(Bolts().at(0));
    SceneObject& projectile = bolt->sceneObject();
    ASSERT_TRUE(StepUntil([&] { return projectile.Find("Firebolt Hit") != nullptr; }));
    float hitAt = Time::time();
    EXPECT_EQ(sounds().CountPlays("Sounds/Fire Hit"), 1);
    EXPECT_FALSE(projectile.GetComponent<ParticleSystem>()->isEmitting());
    const Light* light = projectile.GetComponent<Light>();
    EXPECT_TRUE(!light || !light->enabled());  // kept, out, for the bolt's next cast
    for (Halo* h : projectile.GetComponentsInChildren<Halo>()) EXPECT_FALSE(h->enabled());
    glm::vec3 velocity = projectile.GetComponent<Rigidbody>()->velocity;
    EXPECT_EQ(velocity, glm::vec3(20, 0, 0));  // drifts on while it winds down
    EXPECT_FALSE(PartInPlay(projectile));
    // Gone after the particles' lifetime, its hit effect with it.
    float lifetime = projectile.GetComponent<ParticleSystem>()->startLifetime;
    ASSERT_TRUE(StepUntil([&] { return !bolt; }, 1));
    EXPECT_NEAR(Time::time() - hitAt, lifetime, 2 * DT);
    EXPECT_EQ(behind->hp, 100);
    EXPECT_EQ(player().hp, 100);
    EXPECT_EQ(player().numberOfSuccessfulSpells(), 0);
}

TEST_F(SpellBehaviourTest, BoltsMeetingHeadOnStopEachOther) {
    test::Dummy* enemy = AddCharacter({8, 2}, false);
    slot(0).Fire({1, 0});
    Fire(enemy, SpellType::FREEZING_BOLT, {-1, 0});
    ASSERT_TRUE(StepUntil([&] { return Bolts().empty(); }));
    EXPECT_EQ(enemy->hp, 100);
    EXPECT_EQ(player().hp, 100);
    EXPECT_FALSE(player().IsActiveEffect());
    EXPECT_EQ(sounds().CountPlays("Sounds/Fire Hit"), 1);
    EXPECT_EQ(sounds().CountPlays("Sounds/Ice Hit"), 1);
    // The frost stays where they met, for a while.
    SceneObject* frost = engine->sceneObject().Find("Freezing Bolt Hit");
    ASSERT_NE(frost, nullptr);
    EXPECT_NEAR(frost->position().x, 5, 0.5f);
    Ref<SceneObject> frostRef(frost);
    StepSeconds(5);
    EXPECT_FALSE(frostRef);
}

TEST_F(SpellBehaviourTest, TwoContactsInOneStepAreTwoHits) {
    test::Dummy* first = AddCharacter({4, 2}, false);
    test::Dummy* second = AddCharacter({5, 2}, false);
    slot(0).Fire({1, 0});
    Ref<SpellBehaviour> bolt(Bolts().at(0));
    Step(1, 0.1);  // 2 cells in one step: the swept cube meets both
    EXPECT_FLOAT_EQ(first->hp, 90);
    EXPECT_FLOAT_EQ(second->hp, 90);
    EXPECT_EQ(player().numberOfSuccessfulSpells(), 2);
    EXPECT_EQ(sounds().CountPlays("Sounds/Fire Hit"), 2);
    Step();
    EXPECT_EQ(first->hp, 90);  // no volume left: nothing more
    EXPECT_EQ(second->hp, 90);
}

TEST_F(SpellBehaviourTest, AProjectileWithoutParticlesOrTrailGoesAtTheEndOfItsContactFrame) {
    Resources::RegisterTemplate("Objects/Spells/Firebolt", [](Scene& s, SceneObject* parent) {
        return s.CreateObject("Bare", parent);
    });
    DropSpares();
    test::Dummy* foe = AddCharacter({5, 2}, false);
    slot(0).Fire({1, 0});
    Ref<SpellBehaviour> bolt(Bolts().at(0));
    ASSERT_TRUE(StepUntil([&] { return foe->hp < 100; }));
    EXPECT_FALSE(bolt);
    for (ParticleSystem* p : engine->sceneObject().GetComponentsInChildren<ParticleSystem>())
        EXPECT_NE(p->sceneObject().name(), "Firebolt Hit");  // the hit effect went with it
}

TEST_F(SpellBehaviourTest, AFreezingBoltWindsDownForItsTrailsTime) {
    test::Dummy* foe = AddCharacter({5, 2}, false);
    slot(1).Fire({1, 0});
    Ref<SpellBehaviour> bolt(Bolts().at(0));
    ASSERT_TRUE(StepUntil([&] { return foe->hp < 100; }));
    float hitAt = Time::time();
    auto* trail = bolt->sceneObject().GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->emitting);
    float time = trail->time;
    ASSERT_TRUE(StepUntil([&] { return !bolt; }, 1));
    EXPECT_NEAR(Time::time() - hitAt, time, 2 * DT);
    EXPECT_TRUE(foe->IsActiveEffect(CharacterEffectType::SLOW));
}

TEST_F(SpellBehaviourTest, ABoltWhoseCasterWasRemovedKeepsItsSideAndStillHurts) {
    test::Dummy* caster = AddCharacter({8, 2}, true);
    test::Dummy* ally = AddCharacter({6, 2}, true);
    test::Dummy* foe = AddCharacter({4, 2}, false);
    Ref<SpellBehaviour> bolt = Fire(caster, SpellType::FREEZING_BOLT, {-1, 0});
    scene.Destroy(&caster->sceneObject());
    Step();
    ASSERT_FALSE(bolt->owner);
    ASSERT_TRUE(StepUntil([&] { return foe->hp < 100; }));
    EXPECT_EQ(ally->hp, 100);  // the removed caster's side is still flown through
    EXPECT_FLOAT_EQ(foe->hp, 90);
    EXPECT_TRUE(foe->IsActiveEffect(CharacterEffectType::SLOW));
    EXPECT_NE(engine->sceneObject().Find("Freezing Bolt Hit"), nullptr);
    StepSeconds(0.5);
    EXPECT_EQ(player().hp, 100);  // it stopped at the foe
}

TEST_F(SpellBehaviourTest, ABoltThatMeetsNothingEndsAtTheArenasEdgeAndSoDoesItsTrail) {
    // Each way off the 10 x 10 arena from START (2, 2); the floor ends half a cell beyond
    // the outer cells.
    const float lo = -0.5f, hi = SIZE - 0.5f;
    const struct {
        glm::vec2 vector;
        float edge;  // where the bolt must stop, along its axis
    } cases[] = {{{1, 0}, hi}, {{-1, 0}, lo}, {{0, 1}, hi}, {{0, -1}, lo}, {{3, 1}, hi}};
    for (int kind : {0, 1}) {  // the fire bolt's sparks, the freezing bolt's trail
        for (const auto& c : cases) {
            const std::string label = std::to_string(kind) + ": " + std::to_string(c.vector.x) +
                                      "," + std::to_string(c.vector.y);
            slot(kind).Fire(c.vector);
            Ref<SpellBehaviour> bolt(Bolts().back());
            SceneObject& projectile = bolt->sceneObject();
            const int axis = std::fabs(c.vector.x) >= std::fabs(c.vector.y) ? 0 : 2;
            auto inside = [&](const glm::vec3& p) {
                return p.x >= lo - 1e-3f && p.x <= hi + 1e-3f && p.z >= lo - 1e-3f &&
                       p.z <= hi + 1e-3f;
            };
            const auto* body = projectile.GetComponent<Rigidbody>();
            ASSERT_TRUE(StepUntil([&] { return body->velocity == glm::vec3(0.0f); }, 1)) << label;
            Step();
            EXPECT_FALSE(PartInPlay(projectile)) << label;
            EXPECT_NEAR(projectile.position()[axis], c.edge, 1e-3f) << label;
            // What it leaves behind is all over the floor, and stays there.
            for (int frame = 0; frame < 10 && bolt; ++frame) {
                EXPECT_TRUE(inside(projectile.position())) << label;
                if (auto* trail = projectile.GetComponent<TrailRenderer>()) {
                    EXPECT_FALSE(trail->emitting) << label;
                    for (const TrailRenderer::Point& p : trail->points())
                        EXPECT_TRUE(inside(p.position)) << label;
                }
                if (auto* sparks = projectile.GetComponent<ParticleSystem>()) {
                    EXPECT_FALSE(sparks->isEmitting()) << label;
                    // Sparks drift a little on their own; none was made beyond the edge.
                    for (const Particle& p : sparks->particles()) {
                        EXPECT_GT(p.position[axis], lo - 0.15f) << label;
                        EXPECT_LT(p.position[axis], hi + 0.15f) << label;
                    }
                }
                Step();
            }
            ASSERT_TRUE(StepUntil([&] { return !bolt; }, 1)) << label;
        }
    }
    // No one was there: no hit was heard.
    EXPECT_EQ(sounds().CountPlays("Sounds/Fire Hit"), 0);
    EXPECT_EQ(sounds().CountPlays("Sounds/Ice Hit"), 0);
    EXPECT_EQ(player().numberOfSuccessfulSpells(), 0);
}

TEST_F(SpellBehaviourTest, TheSpeedCanBeScaledForAWhile) {
    slot(0).Fire({0, -1});
    SpellBehaviour* bolt = Bolts().at(0);
    bolt->ChangeTemporarySpeed(0.25f);
    EXPECT_EQ(bolt->sceneObject().GetComponent<Rigidbody>()->velocity, glm::vec3(0, 0, -5));
    bolt->ChangeTemporarySpeed(1);
    EXPECT_EQ(bolt->sceneObject().GetComponent<Rigidbody>()->velocity, glm::vec3(0, 0, -20));
}

}  // namespace
}  // namespace pm
