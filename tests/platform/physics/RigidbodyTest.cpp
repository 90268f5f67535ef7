// Kinematic bodies: moved by velocity in the physics phase, standing still while paused.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace pm {
namespace {

using RigidbodyTest = test::PhysicsFixture;

// Records where its object stands when its Update runs.
struct PositionRecorder : Component {
    // One entry is added per frame, so xs[n] is what frame n saw on entry.
    std::vector<float> xs;
    void Update() override { xs.push_back(sceneObject().position().x); }
};

TEST_F(RigidbodyTest, VelocityMovesTheObjectAfterTheFrameUpdates) {
    SceneObject* o = scene.CreateObject("o");
    Body(*o, {3, 0, -6});
    auto* recorder = o->AddComponent<PositionRecorder>();
    Step();
    // The first step covers 1/60 s, so x gains 3 / 60 = 0.05 and z gains -6 / 60 = -0.1.
    EXPECT_FLOAT_EQ(o->position().x, 3.0f / 60);
    EXPECT_FLOAT_EQ(o->position().z, -6.0f / 60);
    // With 59 more the total is 60 steps, one second, so the distance equals the velocity. The
    // looser tolerance absorbs accumulated rounding.
    Step(59);
    EXPECT_NEAR(o->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(o->position().z, -6.0f, 1e-4f);
    // Frame updates see the position the previous frame's physics left.
    ASSERT_GE(recorder->xs.size(), 2u);
    EXPECT_EQ(recorder->xs[0], 0.0f);
    EXPECT_FLOAT_EQ(recorder->xs[1], 3.0f / 60);
}

TEST_F(RigidbodyTest, NothingMovesOrMeetsWhileTimeStands) {
    SceneObject* o = scene.CreateObject("o");
    Body(*o, {5, 0, 0});
    Listen(Trigger("t", {0, 0, 0}));
    BoxCollider* wall = Box("wall", {3, 0, 0});
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(o->position().x, 0.0f);
    // Moved from x = 3 to 0.5, the wall is near enough to meet the trigger at the origin, but the
    // meeting is only recorded by the first step after the time scale returns to 1.
    wall->sceneObject().localPosition = {0.5f, 0, 0};
    Step(5);
    EXPECT_TRUE(journal.empty());
    Time::SetTimeScale(1);
    Step();
    // The 35 paused steps leave no backlog: this is one step's travel.
    EXPECT_FLOAT_EQ(o->position().x, 5.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"t<-wall"}));
}

TEST_F(RigidbodyTest, VelocityIsInWorldSpaceAndCarriesChildren) {
    SceneObject* parent = scene.CreateObject("parent");
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->localScale = glm::vec3(2.0f);
    SceneObject* mover = scene.CreateObject("mover", parent);
    SceneObject* rider = scene.CreateObject("rider", mover);
    rider->localPosition = {0, 1, 0};
    Body(*mover, {6, 0, 0});
    Step(10);
    // Ten steps at 6 units a second make 6 * 10 / 60 = 1. Taken in the parent's space, the
    // velocity would be turned onto z and doubled by the scale.
    EXPECT_NEAR(mover->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(mover->position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(rider->position().x, 1.0f, 1e-5f);
    // The rider's local height of 1 is doubled by the grandparent's scale.
    EXPECT_NEAR(rider->position().y, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DisabledOrInactiveBodiesStayAndDestroyedOnesLeave) {
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b");
    Body(*a, {1, 0, 0})->SetEnabled(false);
    Body(*b, {1, 0, 0});
    b->SetActive(false);
    Step(5);
    EXPECT_EQ(a->position().x, 0.0f);
    EXPECT_EQ(b->position().x, 0.0f);
    // Bodies that are disabled or inactive stay still but remain counted.
    EXPECT_EQ(scene.Module<PhysicsWorld>().bodyCount(), 2u);
    scene.Destroy(a);
    // One body goes with its whole object, the other as a lone component; both must leave the
    // count.
    scene.Destroy(b->GetComponent<Rigidbody>());
    Step();
    EXPECT_EQ(scene.Module<PhysicsWorld>().bodyCount(), 0u);
}

}  // namespace
}  // namespace pm
