// The engine's spell objects by place: what a dodging character is shown must hold every
// spell object near it, in the order they sit under the hub, also right after one was fired
// or moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "spells/BoltIndex.h"
#include "spells/SpellBehaviour.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

class BoltIndexTest : public test::SceneFixture {
protected:
    BoltIndexTest() { hub = scene.CreateObject("Engine"); }

    SpellBehaviour* Spell(glm::vec3 at) {
        SceneObject* o = scene.CreateObject("Bolt", hub);
        o->SetPosition(at);
        return o->AddComponent<SpellBehaviour>();
    }
    std::vector<SpellBehaviour*> Near(glm::vec3 at, float radius = 5) {
        return index.Near(*hub, at, radius);
    }

    SceneObject* hub;
    BoltIndex index;
};

TEST_F(BoltIndexTest, HoldsEveryNearbySpellInHubOrderAndLeavesFarOnesOut) {
    // Around the origin on both sides of every bin edge, one far away, and an object that is
    // no spell at all.
    std::vector<SpellBehaviour*> near;
    near.push_back(Spell({4.9f, 0.5f, 0}));
    SpellBehaviour* far = Spell({40, 0.5f, 40});
    scene.CreateObject("Burst", hub)->SetPosition({0, 0, 0});
    near.push_back(Spell({-4.9f, 0.5f, -4.9f}));
    near.push_back(Spell({0, 0.5f, 0}));
    near.push_back(Spell({-0.01f, 0.5f, 3.99f}));
    Step();
    std::vector<SpellBehaviour*> found = Near({0, 0, 0});
    for (SpellBehaviour* s : near) EXPECT_NE(std::find(found.begin(), found.end(), s), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), far), found.end());
    EXPECT_TRUE(
        std::is_sorted(found.begin(), found.end(), [&](SpellBehaviour* a, SpellBehaviour* b) {
            return a->sceneObject().SiblingIndex() < b->sceneObject().SiblingIndex();
        }));
    // Far from everything but the far one.
    EXPECT_EQ(Near({40, 0, 41}), std::vector<SpellBehaviour*>{far});
}

TEST_F(BoltIndexTest, SeesASpellFiredAndOneMovedSinceTheLastQuestion) {
    SpellBehaviour* first = Spell({0, 0.5f, 0});
    Step();
    ASSERT_EQ(Near({0, 0, 0}).size(), 1u);
    // Fired during the same frame, after the bins were filled.
    SpellBehaviour* second = Spell({1, 0.5f, 1});
    EXPECT_EQ(Near({0, 0, 0}), (std::vector<SpellBehaviour*>{first, second}));
    // Moved between frames, as the physics step moves bolts.
    first->sceneObject().SetPosition({30, 0.5f, 30});
    Step();
    EXPECT_EQ(Near({0, 0, 0}), std::vector<SpellBehaviour*>{second});
    EXPECT_EQ(Near({30, 0, 29}), std::vector<SpellBehaviour*>{first});
    // Gone from the hub.
    scene.Destroy(&second->sceneObject());
    Step();
    EXPECT_TRUE(Near({0, 0, 0}).empty());
}

TEST_F(BoltIndexTest, PlacesWithoutABinAreAlwaysAsked) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SpellBehaviour* lost = Spell({inf, 0.5f, 0});
    SpellBehaviour* strange = Spell({0, 0.5f, nan});
    SpellBehaviour* here = Spell({2, 0.5f, 2});
    Step();
    EXPECT_EQ(Near({2, 0, 2}), (std::vector<SpellBehaviour*>{lost, strange, here}));
    // A question from nowhere gets everything: the caller's own test decides.
    EXPECT_EQ(Near({nan, 0, 0}).size(), 3u);
}

}  // namespace
}  // namespace pm
