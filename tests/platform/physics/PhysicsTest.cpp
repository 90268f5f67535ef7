// Ray casts against the scene's colliders: first hit, all hits, and the edges of a box.
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsFixture.h"

namespace pm {
namespace {

// Casts rays at unit boxes and checks which colliders are met, in what order, and with what
// distance, point and normal. One fixture lines up three boxes, the middle one a trigger, for
// queries over the whole scene; a second puts a single box before a table of rays and asks both
// the scene and the collider, which must agree. Colliders and objects are switched off or
// destroyed between queries to see who still takes part. This constant serves as the distance of a
// ray without a limit.
constexpr float INF = std::numeric_limits<float>::infinity();

// Keeps the order of the hits, so comparing the result checks sorting as well as membership. It
// follows each hit's collider, so call it while those colliders still exist.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->sceneObject().name());
    return out;
}

// Three unit boxes along +x at heights 0..1, created far to near so that the order of the
// results cannot come from the order of creation.
class PhysicsRaycastTest : public test::PhysicsFixture {
protected:
    PhysicsRaycastTest() {
        far = Box("far", {8, 0.5f, 0});
        // The only trigger of the three, so a query that leaves triggers out must skip from "near"
        // to "far".
        middle = Trigger("middle", {5, 0.5f, 0});
        near = Box("near", {2, 0.5f, 0});
    }
    BoxCollider* far;
    BoxCollider* middle;
    BoxCollider* near;
    // Half way up the boxes and outside them all; their near faces lie at x = 1.5, 4.5 and 7.5,
    // which are also the distances from here.
    const glm::vec3 origin{0, 0.5f, 0};
    const glm::vec3 ahead{1, 0, 0};
};

TEST_F(PhysicsRaycastTest, FirstHitIsTheNearestWithPointAndNormal) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, origin, ahead, INF, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(near));
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    EXPECT_EQ(hit.point, glm::vec3(1.5f, 0.5f, 0));
    EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));
}

TEST_F(PhysicsRaycastTest, AllHitsSortedNearToFarTriggersIncluded) {
    std::vector<RaycastHit> hits = Physics::RaycastAll(scene, origin, ahead, INF);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "middle", "far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
    EXPECT_FLOAT_EQ(hits[1].distance, 4.5f);
    EXPECT_FLOAT_EQ(hits[2].distance, 7.5f);

    EXPECT_EQ(Names(Physics::RaycastAll(scene, origin, ahead, INF, false)),
              (std::vector<std::string>{"near", "far"}));
    RaycastHit hit;
    // From x = 3 "near" lies behind the ray and "middle" is skipped as a trigger, so the first hit
    // is "far".
    ASSERT_TRUE(Physics::Raycast(scene, {3, 0.5f, 0}, ahead, INF, hit, false));
    EXPECT_EQ(hit.collider, Ref<Collider>(far));
}

TEST_F(PhysicsRaycastTest, ABoxHoldingTheOriginIsNotReported) {
    // Line-of-sight rays start inside the caster's own box.
    const glm::vec3 inside{2.2f, 0.5f, 0.1f};
    EXPECT_EQ(Names(Physics::RaycastAll(scene, inside, ahead, INF)),
              (std::vector<std::string>{"middle", "far"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, inside, ahead, INF, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(middle));
    // The collider's own query follows the same rule, though the ray does leave through this box's
    // far face.
    EXPECT_FALSE(near->Raycast(inside, ahead, INF, hit));
}

TEST_F(PhysicsRaycastTest, MaxDistanceLimitsTheHits) {
    // The limit is inclusive: the near face of "middle" is exactly 4.5 away, and 4.49 falls short
    // of it.
    EXPECT_EQ(Names(Physics::RaycastAll(scene, origin, ahead, 4.5f)),
              (std::vector<std::string>{"near", "middle"}));
    EXPECT_EQ(Names(Physics::RaycastAll(scene, origin, ahead, 4.49f)),
              (std::vector<std::string>{"near"}));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(scene, origin, ahead, 1.49f, hit));
    // A negative limit gives no hit rather than counting as unlimited.
    EXPECT_FALSE(Physics::Raycast(scene, origin, ahead, -1.0f, hit));
}

// Takes the colliders out in three ways: disabling the component, deactivating a parent object,
// and destroying the object.
TEST_F(PhysicsRaycastTest, CollidersThatTakeNoPartAreNotHit) {
    near->SetEnabled(false);
    SceneObject* holder = scene.CreateObject("holder");
    far->sceneObject().SetParent(holder, true);
    holder->SetActive(false);
    EXPECT_EQ(Names(Physics::RaycastAll(scene, origin, ahead, INF)),
              (std::vector<std::string>{"middle"}));
    RaycastHit hit;
    // Asking a disabled collider directly gives no hit either.
    EXPECT_FALSE(near->Raycast(origin, ahead, INF, hit));

    // Destroyed at the end of the frame: hit until then, gone after.
    scene.Destroy(&middle->sceneObject());
    EXPECT_EQ(Names(Physics::RaycastAll(scene, origin, ahead, INF)),
              (std::vector<std::string>{"middle"}));
    Step();
    EXPECT_TRUE(Physics::RaycastAll(scene, origin, ahead, INF).empty());
}

TEST_F(PhysicsRaycastTest, OneColliderAloneIgnoresWhatLiesInFront) {
    // The dodge test asks whether a ray meets the NPC's own box at all.
    RaycastHit hit;
    // The direction has length 2, yet the distance comes back as 7.5 world units and not as 3.75
    // multiples of the direction.
    ASSERT_TRUE(far->Raycast(origin, {2, 0, 0}, INF, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(far));
    EXPECT_FLOAT_EQ(hit.distance, 7.5f);
    EXPECT_EQ(hit.point, glm::vec3(7.5f, 0.5f, 0));
    EXPECT_FALSE(far->Raycast(origin, ahead, 7.0f, hit));
}

TEST_F(PhysicsRaycastTest, EqualDistancesGoToTheColliderAddedFirst) {
    // Half as tall as "near" but centred at the same height, so the ray enters both at x = 1.5.
    Box("twin", {2, 0.5f, 0}, {1, 0.5f, 1});  // same near face as "near"
    // Removing the first collider reorders the registry; the tie must not follow it.
    scene.DestroyImmediate(&far->sceneObject());
    // The limit of 2 keeps "middle" out, leaving just the two tied boxes.
    EXPECT_EQ(Names(Physics::RaycastAll(scene, origin, ahead, 2.0f)),
              (std::vector<std::string>{"near", "twin"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, origin, ahead, INF, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(near));
}

// Uses a bare Scene instead of the fixture, so the queries run where no collider was ever added.
TEST(PhysicsNoWorldTest, ASceneWithoutCollidersMeetsNothing) {
    Scene scene;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(scene, {0, 0, 0}, {1, 0, 0}, INF, hit));
    EXPECT_TRUE(Physics::RaycastAll(scene, {0, 0, 0}, {1, 0, 0}, INF).empty());
}

// One unit box spanning x 1.5..2.5, y 0..1, z -0.5..0.5.
struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    // Measured in world units along the ray, whatever the length of the direction.
    float maxDistance;
    bool hits;
    // Read only for cases that hit, as is the normal; the misses fill both with zeros.
    float distance;
    glm::vec3 normal;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter through WithParamInterface because PhysicsFixture already brings the
// GoogleTest base class; TestWithParam would add a second one.
class RayAgainstBoxTest : public test::PhysicsFixture,
                          public ::testing::WithParamInterface<RayCase> {};

// Sends each ray through the scene query and through the collider itself. With one box in the
// scene both must give the same answer, so a rule changed in just one of them shows up here.
TEST_P(RayAgainstBoxTest, WorldAndSingleColliderAgree) {
    const RayCase& c = GetParam();
    BoxCollider* box = Box("box", {2, 0.5f, 0});
    RaycastHit world;
    RaycastHit single;
    const bool worldHit = Physics::Raycast(scene, c.origin, c.direction, c.maxDistance, world);
    const bool singleHit = box->Raycast(c.origin, c.direction, c.maxDistance, single);
    EXPECT_EQ(worldHit, c.hits);
    EXPECT_EQ(singleHit, c.hits);
    // After a miss there is no hit to compare, and a wrong answer has already been noted above.
    if (!c.hits || !worldHit || !singleHit) return;
    for (const RaycastHit* h : {&world, &single}) {
        EXPECT_EQ(h->collider, Ref<Collider>(box));
        EXPECT_NEAR(h->distance, c.distance, 1e-5f);
        EXPECT_EQ(h->normal, c.normal);
        // Normalising is fine here since the case with a zero direction expects a miss and has
        // returned by now.
        const glm::vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(h->point - expected), 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayAgainstBoxTest,
    ::testing::Values(
        RayCase{"Straight", {0, 0.5f, 0}, {1, 0, 0}, INF, true, 1.5f, {-1, 0, 0}},
        RayCase{"UnnormalisedDirection", {0, 0.5f, 0}, {10, 0, 0}, INF, true, 1.5f, {-1, 0, 0}},
        RayCase{"FromAbove", {2, 5, 0}, {0, -3, 0}, INF, true, 4.0f, {0, 1, 0}},
        RayCase{"Slanted", {0.5f, 0.5f, -2}, {1, 0, 1}, INF, true, 1.5f * 1.41421356f, {0, 0, -1}},
        RayCase{"PointingAway", {0, 0.5f, 0}, {-1, 0, 0}, INF, false, 0, {}},
        RayCase{"PassesBeside", {0, 0.5f, 0.51f}, {1, 0, 0}, INF, false, 0, {}},
        RayCase{"MaxDistanceShort", {0, 0.5f, 0}, {1, 0, 0}, 1.4999f, false, 0, {}},
        RayCase{"MaxDistanceOnTheFace", {0, 0.5f, 0}, {1, 0, 0}, 1.5f, true, 1.5f, {-1, 0, 0}},
        RayCase{"AlongTheTopFace", {0, 1, 0}, {1, 0, 0}, INF, true, 1.5f, {-1, 0, 0}},
        RayCase{"AlongAnEdge", {0, 1, 0.5f}, {1, 0, 0}, INF, true, 1.5f, {-1, 0, 0}},
        RayCase{"JustAboveTheTopFace", {0, 1.001f, 0}, {1, 0, 0}, INF, false, 0, {}},
        RayCase{"FromTheNearFaceInwards", {1.5f, 0.5f, 0}, {1, 0, 0}, INF, true, 0, {-1, 0, 0}},
        RayCase{"FromTheFarFaceOutwards", {2.5f, 0.5f, 0}, {1, 0, 0}, INF, false, 0, {}},
        RayCase{"FromInside", {2, 0.5f, 0}, {0, 0, 1}, INF, false, 0, {}},
        RayCase{"ZeroDirection", {0, 0.5f, 0}, {0, 0, 0}, INF, false, 0, {}}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pm
