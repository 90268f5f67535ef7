// A box collider's world box follows its object's position, rotation and lossy scale.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsFixture.h"

namespace pm {
namespace {

using BoxColliderTest = test::PhysicsFixture;

// Compares axis by axis with a small margin, because values such as 1.55 and 3.9 have no exact
// float form. The expectations do not stop the test, so one run shows every side that is off.
void ExpectBox(const Aabb& box, const glm::vec3& min, const glm::vec3& max) {
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(box.min[a], min[a], 1e-5f) << "min axis " << a;
        EXPECT_NEAR(box.max[a], max[a], 1e-5f) << "max axis " << a;
    }
}

TEST_F(BoxColliderTest, ScaledObstacleCubeCoversItsRectangle) {
    // A 4 x 1 rectangle of cells at (2, 3): centre (3.5, 1, 3), scale (3.9, 1.5, 0.9).
    BoxCollider* box = Box("obstacle", {3.5f, 1, 3});
    box->sceneObject().localScale = {3.9f, 1.5f, 0.9f};
    // Half of the scaled unit box is (1.95, 0.75, 0.45): x runs from 3.5 - 1.95 = 1.55 to 3.5 +
    // 1.95 = 5.45.
    ExpectBox(box->bounds(), {1.55f, 0.25f, 2.55f}, {5.45f, 1.75f, 3.45f});
}

// The centre offset turns along with the box: (0, 0, 1) becomes (1, 0, 0), which puts the world
// centre at x = 3. The long side of 3 then lies along x, giving 3 - 1.5 = 1.5 to 3 + 1.5 = 4.5,
// and z keeps only the short side.
TEST_F(BoxColliderTest, QuarterTurnSwapsTheExtentsAndTurnsTheCentre) {
    BoxCollider* box = Box("long", {2, 0, 0}, {1, 1, 3});
    box->center = {0, 0, 1};
    box->sceneObject().SetLocalEulerAngles({0, 90, 0});  // local +z points along world +x
    ExpectBox(box->bounds(), {1.5f, -0.5f, -0.5f}, {4.5f, 0.5f, 0.5f});
}

TEST_F(BoxColliderTest, ParentsPlaceAndScaleTheBox) {
    SceneObject* parent = scene.CreateObject("parent");
    parent->localPosition = {10, 0, 0};
    parent->localScale = {2, 1, -0.5f};  // a mirrored axis still gives a proper box
    BoxCollider* box = Box("child", {1, 0, 2}, glm::vec3(1.0f), false, parent);
    // In x the centre is 10 + 2 * 1 = 12 with half width 2 * 0.5 = 1. In z it is -0.5 * 2 = -1
    // with half width 0.25, so min must stay below max although the scale is negative.
    ExpectBox(box->bounds(), {11, -0.5f, -1.25f}, {13, 0.5f, -0.75f});
    parent->localPosition = {0, 0, 0};  // no step needed: the box reads the transform now
    ExpectBox(box->bounds(), {1, -0.5f, -1.25f}, {3, 0.5f, -0.75f});
}

// Builds the chain arena, turned, level, child, where only "turned" rotates and scales and the
// others just shift. The expected box is worked out from the object's matrix instead of by hand,
// so bounds() is held against an independent route through the same transforms.
TEST_F(BoxColliderTest, ShiftingParentsAboveAndBelowATurnedOneGiveTheBoxOfTheWholePlacement) {
    SceneObject* arena = scene.CreateObject("arena");
    arena->localPosition = {5, 0, -3};
    SceneObject* turned = scene.CreateObject("turned", arena);
    turned->localPosition = {1, 0, 0};
    turned->localScale = {2, 1, 1};
    turned->SetLocalEulerAngles({0, 90, 0});
    SceneObject* level = scene.CreateObject("level", turned);
    level->localPosition = {0, 1, 2};
    BoxCollider* box = Box("child", {1, 0, 0}, {1, 2, 3}, false, level);
    box->center = {0, 0.5f, 0};
    // The corners of the box through the object's whole placement.
    auto expected = [&] {
        const glm::mat4& world = box->sceneObject().LocalToWorld();
        // Starting from reversed infinities lets the first corner set both ends.
        glm::vec3 lo(INFINITY), hi(-INFINITY);
        // The three low bits of k pick the side on each axis: k = 5, binary 101, is +x, -y, +z.
        for (int k = 0; k < 8; ++k) {
            glm::vec3 corner =
                box->center +
                0.5f * box->size * glm::vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
            // The fourth component of 1 makes the matrix apply its translation as well as its turn
            // and scale.
            glm::vec3 at(world * glm::vec4(corner, 1));
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
        }
        return Aabb{lo, hi};
    };
    Aabb want = expected();
    ExpectBox(box->bounds(), want.min, want.max);
    // One shift above the turn and one below it: anything bounds() had kept from the first call,
    // for either part of the chain, would now be wrong. The box should move by +4 in x and -1 in
    // y, as a turn about y leaves y alone.
    arena->localPosition.x += 4;
    level->localPosition.y -= 1;
    want = expected();
    ExpectBox(box->bounds(), want.min, want.max);
}

TEST_F(BoxColliderTest, OtherTurnsGiveTheBoundingBoxOfTheTurnedBox) {
    BoxCollider* box = Box("diamond", {0, 0, 0});
    box->sceneObject().SetLocalEulerAngles({0, 45, 0});
    // Half the diagonal of a unit square, about 0.707: the corner at (0.5, 0.5) swings onto an
    // axis, while y keeps its half height of 0.5.
    const float r = std::sqrt(0.5f);
    ExpectBox(box->bounds(), {-r, -0.5f, -r}, {r, 0.5f, r});
}

}  // namespace
}  // namespace pm
