// The spell effects built in code: what the spells rely on each template to carry, and that
// the bursts and the ground glow come and go.
#include <gtest/gtest.h>

#include "game/ids/ObjectIds.h"
#include "game/ids/TextureIds.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderResources.h"
#include "platform/render/TrailRenderer.h"
#include "spells/GroundFader.h"
#include "spells/SpellTemplates.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

class SpellTemplatesTest : public test::SceneFixture {
protected:
    SpellTemplatesTest() { RegisterSpellTemplates(); }
    SceneObject* Make(const char* id) {
        SceneObject* o = Resources::Instantiate(id, scene);
        EXPECT_NE(o, nullptr) << id;
        return o;
    }
};

TEST_F(SpellTemplatesTest, EveryEffectHasParticlesAndNoCollisionVolume) {
    for (const char* id : {"Objects/Spells/Firebolt", "Objects/Spells/Freezing Bolt",
                           "Objects/Spells/Firewall", "Objects/Spells/Firebolt Hit",
                           "Objects/Spells/Freezing Bolt Hit", "Objects/Effects/Potion Usage"}) {
        SceneObject* o = Make(id);
        ASSERT_NE(o, nullptr);
        // A volume would end a bolt's flight or a fire at its first contact.
        EXPECT_TRUE(o->GetComponentsInChildren<Collider>().empty()) << id;
        std::vector<ParticleSystem*> particles = o->GetComponentsInChildren<ParticleSystem>();
        ASSERT_FALSE(particles.empty()) << id;
        for (ParticleSystem* p : particles) {
            ASSERT_NE(p->material, nullptr) << id;
            EXPECT_GT(p->startLifetime, 0) << id;
        }
    }
}

TEST_F(SpellTemplatesTest, TheFireBoltGlowsAndWindsDownByItsParticles) {
    SceneObject* o = Make("Objects/Spells/Firebolt");
    ParticleSystem* p = o->GetComponent<ParticleSystem>();
    ASSERT_NE(p, nullptr);  // on the object itself: its lifetime is the wind-down
    EXPECT_TRUE(p->looping);
    EXPECT_TRUE(p->worldSpace);  // the sparks stay behind as a trail
    EXPECT_EQ(p->material->blendMode, BlendMode::ADDITIVE);
    EXPECT_NE(o->GetComponent<Light>(), nullptr);
}

TEST_F(SpellTemplatesTest, TheFreezingBoltWindsDownByItsTrail) {
    SceneObject* o = Make("Objects/Spells/Freezing Bolt");
    EXPECT_EQ(o->GetComponent<ParticleSystem>(), nullptr);
    ASSERT_NE(o->GetComponent<TrailRenderer>(), nullptr);
    EXPECT_GT(o->GetComponent<TrailRenderer>()->time, 0);
}

TEST_F(SpellTemplatesTest, HitBurstsPlayOnceAndEnd) {
    for (const char* id : {"Objects/Spells/Firebolt Hit", "Objects/Spells/Freezing Bolt Hit"}) {
        SceneObject* o = Make(id);
        ParticleSystem* p = o->GetComponent<ParticleSystem>();
        ASSERT_NE(p, nullptr) << id;
        EXPECT_FALSE(p->looping) << id;
        Step();
        EXPECT_GT(p->particleCount(), 0u) << id;
        StepSeconds(1);
        EXPECT_FALSE(p->isPlaying()) << id;
    }
}

// Burning and frozen ground tell apart by their pattern, not by colour alone: each draws a
// picture of its own (tongues of flame, crystal hatching) that the packaged assets hold.
TEST_F(SpellTemplatesTest, BurningAndFrozenGroundDifferByPattern) {
    SceneObject* fire = Make(ObjectIds::FIREWALL);
    SceneObject* frost = Make(ObjectIds::FROZEN_GROUND);
    ASSERT_NE(fire->Find("Ground"), nullptr);
    const Material& burning = *fire->Find("Ground")->GetComponent<MeshRenderer>()->material();
    const Material& frozen = *frost->GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(burning.texturePath, TextureIds::BURNING_CELL);
    EXPECT_EQ(frozen.texturePath, TextureIds::FROZEN_CELL);
    Resources::SetRoot(PEBBLEMOOR_ASSETS);
    for (const Material* m : {&burning, &frozen})
        EXPECT_NE(RenderResources::LoadTexture(m->texturePath), nullptr) << m->texturePath;
    // Flat on the cell, under whoever stands there.
    EXPECT_NEAR(frost->localPosition.y, 0, 0.05f);
    EXPECT_EQ(frost->GetComponentInChildren<Collider>(), nullptr);
}

TEST_F(SpellTemplatesTest, EachBurningGroundFadesOnItsOwnWhenTold) {
    SceneObject* first = Make("Objects/Spells/Firewall");
    SceneObject* second = Make("Objects/Spells/Firewall");
    EXPECT_FALSE(first->GetComponentInChildren<ParticleSystem>()->looping);
    SceneObject* ground = first->Find("Ground");
    ASSERT_NE(ground, nullptr);
    MeshRenderer* glow = ground->GetComponent<MeshRenderer>();
    MeshRenderer* other = second->Find("Ground")->GetComponent<MeshRenderer>();
    float alpha = glow->material()->color.a;
    ASSERT_GT(alpha, 0);
    Step();
    ground->GetComponent<Animator>()->SetTrigger("HideGround");
    float fade = ground->GetComponent<GroundFader>()->fadeTime;
    StepSeconds(fade / 2);
    EXPECT_GT(glow->material()->color.a, 0);
    EXPECT_LT(glow->material()->color.a, alpha);
    StepSeconds(fade / 2 + 0.1);
    EXPECT_EQ(glow->material()->color.a, 0);
    EXPECT_EQ(other->material()->color.a, alpha);
    // On the floor under the flames' object, which sits 2 above its cell.
    EXPECT_FLOAT_EQ(ground->position().y, -2 + 0.02f);
}

}  // namespace
}  // namespace pm
