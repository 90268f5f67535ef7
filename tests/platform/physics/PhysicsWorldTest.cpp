// Trigger contacts: who meets whom, when a contact is reported, sweeping, and handlers that
// change the scene while contacts are delivered.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace pm {
namespace {

using Journal = std::vector<std::string>;
using PhysicsWorldTest = test::PhysicsFixture;

// --- which pairs report ---

struct KindCase {
    const char* name;
    bool aTrigger;
    bool bTrigger;
    bool reports;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactKindTest : public test::PhysicsFixture,
                        public ::testing::WithParamInterface<KindCase> {};

TEST_P(ContactKindTest, BothSidesHearATriggerContactSolidsMeetSilently) {
    const KindCase& c = GetParam();
    Listen(Box("a", {0, 0, 0}, glm::vec3(1.0f), c.aTrigger));
    Listen(Box("b", {0.5f, 0, 0}, glm::vec3(1.0f), c.bTrigger));
    Step();
    const Journal expected = c.reports ? Journal{"a<-b", "b<-a"} : Journal{};
    EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactKindTest,
                         ::testing::Values(KindCase{"TriggerAndSolid", true, false, true},
                                           KindCase{"SolidAndTrigger", false, true, true},
                                           KindCase{"TwoTriggers", true, true, true},
                                           KindCase{"TwoSolids", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- touching geometry ---

struct PlaceCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 size;
    float turn;  // degrees about +y
    bool touches;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactPlacementTest : public test::PhysicsFixture,
                             public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ContactPlacementTest, AgainstAUnitTriggerAtTheOrigin) {
    const PlaceCase& c = GetParam();
    Listen(Trigger("t", {0, 0, 0}));
    BoxCollider* other = Box("o", c.position, c.size);
    other->sceneObject().SetLocalEulerAngles({0, c.turn, 0});
    Step();
    const Journal expected = c.touches ? Journal{"t<-o"} : Journal{};
    EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ContactPlacementTest,
    ::testing::Values(PlaceCase{"SharedFace", {1, 0, 0}, {1, 1, 1}, 0, true},
                      PlaceCase{"SharedEdge", {1, 1, 0}, {1, 1, 1}, 0, true},
                      PlaceCase{"SharedCorner", {-1, -1, 1}, {1, 1, 1}, 0, true},
                      PlaceCase{"AHairApart", {1.001f, 0, 0}, {1, 1, 1}, 0, false},
                      PlaceCase{"ApartOnOneAxis", {0.5f, 0, 1.01f}, {1, 1, 1}, 0, false},
                      PlaceCase{"NestedInside", {0.1f, 0, 0}, {0.2f, 0.2f, 0.2f}, 0, true},
                      PlaceCase{"Enclosing", {0, 0, 0}, {5, 5, 5}, 0, true},
                      // A long box turned a quarter reaches along x: x from 0.5 to 3.5.
                      PlaceCase{"TurnedLongBoxFaceToFace", {2, 0, 0}, {1, 1, 3}, 90, true},
                      PlaceCase{"UnturnedLongBoxFallsShort", {2, 0, 0}, {1, 1, 3}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- when a contact is reported ---

TEST_F(PhysicsWorldTest, ReportedOnceWhileTouchingAndAgainAfterSeparating) {
    Listen(Trigger("t", {0, 0, 0}));
    BoxCollider* solid = Box("s", {0.5f, 0, 0});
    Listen(solid);
    Step(5);
    EXPECT_EQ(journal, (Journal{"t<-s", "s<-t"}));
    solid->sceneObject().localPosition = {3, 0, 0};
    Step(3);
    EXPECT_EQ(journal.size(), 2u);
    solid->sceneObject().localPosition = {1, 0, 0};  // back, face to face
    Step(3);
    EXPECT_EQ(journal, (Journal{"t<-s", "s<-t", "t<-s", "s<-t"}));
}

TEST_F(PhysicsWorldTest, TwoContactsInOneStepAreBothReportedToBothSides) {
    // A bolt that ends its flight at its first contact still hears the second one of the
    // same step: its removal waits for the end of the frame.
    BoxCollider* bolt = Trigger("bolt", {0, 0, 0}, glm::vec3(0.5f));
    Ref<SceneObject> boltObject(&bolt->sceneObject());
    Listen(bolt)->onContact = [&](Collider&) { scene.Destroy(boltObject.get()); };
    Listen(Box("n1", {0.4f, 0, 0}));
    Listen(Box("n2", {-0.4f, 0, 0}));
    Step();
    EXPECT_EQ(journal, (Journal{"bolt<-n1", "n1<-bolt", "bolt<-n2", "n2<-bolt"}));
    EXPECT_FALSE(boltObject);
    Step(3);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(PhysicsWorldTest, ProjectileBodyHearsItsChildBoxAndStopsHearingOnceTheBoxIsGone) {
    // The projectile's shape: a body on the parent, the trigger box on a child "Bolt";
    // the handler on the parent removes the child at the first contact.
    SceneObject* projectile = scene.CreateObject("projectile");
    Body(*projectile, {6, 0, 0});
    BoxCollider* cube = Box("Bolt", {0, 0, 0}, glm::vec3(0.1875f), true, projectile);
    Ref<Collider> cubeRef(cube);
    int hits = 0;
    Listen(*projectile)->onContact = [&](Collider&) {
        ++hits;
        if (projectile->childCount() > 0) scene.Destroy(projectile->child(0));
    };
    Listen(Box("wall", {0.5f, 0, 0}, {0.125f, 1, 1}));
    Listen(Box("wall2", {0.52f, 0, 0}, {0.125f, 1, 1}));
    Step(4);  // 0.1 units a frame: both walls are met in the fourth step
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(journal,
              (Journal{"projectile<-wall", "wall<-Bolt", "projectile<-wall2", "wall2<-Bolt"}));
    EXPECT_FALSE(cubeRef);
    Listen(Box("later", {1.5f, 0, 0}));
    Step(20);  // flies on through another box without a collider of its own
    EXPECT_GT(projectile->position().x, 1.5f);
    EXPECT_EQ(hits, 2);
}

TEST_F(PhysicsWorldTest, EveryBoxABodyCarriesSweepsWithItThroughAThinWall) {
    // A whole unit a step: the wall is only ever met on the way, by each box of the body.
    SceneObject* carrier = scene.CreateObject("carrier");
    Body(*carrier, {60, 0, 0});
    Box("front", {0, 0, -1}, glm::vec3(0.2f), true, carrier);
    Box("back", {0, 0, 1}, glm::vec3(0.2f), true, carrier);
    Listen(Box("wall", {0.5f, 0, 0}, {0.05f, 1, 4}));
    Step();
    EXPECT_EQ(journal, (Journal{"wall<-front", "wall<-back"}));
}

TEST_F(PhysicsWorldTest, ADestroyedColliderIsNeverReportedAgain) {
    Listen(Trigger("t", {0, 0, 0}));
    BoxCollider* wall = Box("wall", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(journal, (Journal{"t<-wall"}));
    scene.Destroy(&wall->sceneObject());
    Step(3);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(scene.Module<PhysicsWorld>().colliderCount(), 1u);
    Box("wall", {0.5f, 0, 0});  // a new collider in its place is a new contact
    Step();
    EXPECT_EQ(journal, (Journal{"t<-wall", "t<-wall"}));
}

TEST_F(PhysicsWorldTest, HandlersMayAddCollidersWhichMeetFromTheNextStep) {
    Listen(Box("s", {0, 0, 0}));
    test::ContactProbe* probe = Listen(Trigger("t", {0.5f, 0, 0}));
    probe->onContact = [&](Collider&) {
        probe->onContact = nullptr;
        Listen(Trigger("spawned", {-0.6f, 0, 0}));  // clear of "t"
    };
    Step();
    EXPECT_EQ(journal, (Journal{"s<-t", "t<-s"}));
    Step();
    EXPECT_EQ(journal, (Journal{"s<-t", "t<-s", "s<-spawned", "spawned<-s"}));
}

TEST_F(PhysicsWorldTest, CollidersMovedByOneBodyNeverMeetEachOther) {
    SceneObject* npc = scene.CreateObject("npc");
    Body(*npc, {0, 0, 0});
    Listen(*npc);
    npc->AddComponent<BoxCollider>();
    Box("sensor", {0.2f, 0, 0}, glm::vec3(1.0f), true, npc);
    BoxCollider* sibling = Box("sibling", {0, 0, 0});
    sibling->isTrigger = true;
    sibling->sceneObject().AddComponent<BoxCollider>();  // two on one object, no body
    Listen(sibling);
    Step();
    // The npc's box meets the sibling's trigger; the npc's sensor meets both sibling boxes
    // and is heard on the npc, the sensor's body object. Nothing meets its own kin.
    EXPECT_EQ(journal, (Journal{"npc<-sibling", "sibling<-npc", "npc<-sibling", "sibling<-sensor",
                                "npc<-sibling", "sibling<-sensor"}));
}

TEST_F(PhysicsWorldTest, DisabledAndInactiveCollidersJoinWhenTheyComeBack) {
    BoxCollider* trigger = Trigger("t", {0, 0, 0});
    Listen(trigger);
    SceneObject* holder = scene.CreateObject("holder");
    Box("s", {0.5f, 0, 0}, glm::vec3(1.0f), false, holder);
    trigger->SetEnabled(false);
    Step(2);
    EXPECT_TRUE(journal.empty());
    trigger->SetEnabled(true);
    holder->SetActive(false);
    Step(2);
    EXPECT_TRUE(journal.empty());
    holder->SetActive(true);
    Step();
    EXPECT_EQ(journal, (Journal{"t<-s"}));
}

TEST_F(PhysicsWorldTest, AColliderPlacedDuringUpdateMeetsInTheSameFrame) {
    struct Placer : Component {
        std::function<void()> onUpdate;
        void Update() override {
            if (onUpdate) onUpdate();
            onUpdate = nullptr;
        }
    };
    Listen(Trigger("t", {0, 0, 0}));
    BoxCollider* solid = Box("s", {5, 0, 0});
    scene.CreateObject("placer")->AddComponent<Placer>()->onUpdate = [&] {
        solid->sceneObject().localPosition = {0.5f, 0, 0};
    };
    Step();
    EXPECT_EQ(journal, (Journal{"t<-s"}));
}

// --- sweeping ---

TEST_F(PhysicsWorldTest, ASmallFastBoxDoesNotTunnelThroughAThinBoxAt20Fps) {
    // A bolt moving a whole cell per frame, boxes never overlapping at the end of a frame.
    SceneObject* bolt = &Trigger("bolt", {0, 0.5f, 0}, glm::vec3(0.1875f))->sceneObject();
    Body(*bolt, {20, 0, 0});
    Listen(*bolt);
    Listen(Box("strip", {1.5f, 0.5f, 0}, {0.125f, 1, 1}));
    Step(1, 0.05);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(bolt->position().x, 1.0f);
    Step(1, 0.05);
    EXPECT_FLOAT_EQ(bolt->position().x, 2.0f);
    EXPECT_EQ(journal, (Journal{"bolt<-strip", "strip<-bolt"}));
    Step(3, 0.05);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(PhysicsWorldTest, SweepsDoNotReportNearMisses) {
    // Past a box, just above it; and diagonally past a corner, where the box around the
    // whole move would overlap but the moving box never touches.
    SceneObject* over = &Trigger("over", {0, 0.6f, 0}, glm::vec3(0.1875f))->sceneObject();
    Body(*over, {20, 0, 0});
    Listen(*over);
    Box("low", {1.5f, 0, 0}, {0.125f, 1, 1});  // top at 0.5, the bolt's bottom at 0.506

    SceneObject* diagonal = &Trigger("diagonal", {10, 0, 0}, glm::vec3(0.1875f))->sceneObject();
    Body(*diagonal, {40, 0, 40});
    Listen(*diagonal);
    Box("corner", {12, 0, 0});
    Step(2, 0.05);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsWorldTest, TwoBoltsHeadOnStopEachOtherEvenWhenTheyCrossInOneFrame) {
    SceneObject* fire = &Trigger("fire", {0, 0.5f, 0}, glm::vec3(0.1875f))->sceneObject();
    SceneObject* frost = &Trigger("frost", {1.5f, 0.5f, 0}, glm::vec3(0.1875f))->sceneObject();
    Body(*fire, {20, 0, 0});
    Body(*frost, {-20, 0, 0});
    Listen(*fire);
    Listen(*frost);
    Step(1, 0.05);  // they swap sides: 1.0 and 0.5
    EXPECT_EQ(journal, (Journal{"fire<-frost", "frost<-fire"}));
}

TEST_F(PhysicsWorldTest, BoxesFlyingTogetherNeverMeet) {
    // One bolt behind another at the same velocity: each one's path crosses where the
    // other was, but they never come closer.
    SceneObject* a = &Trigger("a", {0, 0, 0}, glm::vec3(0.2f))->sceneObject();
    SceneObject* b = &Trigger("b", {0.5f, 0, 0}, glm::vec3(0.2f))->sceneObject();
    Body(*a, {30, 0, 0});
    Body(*b, {30, 0, 0});
    Listen(*a);
    Step(3, 0.05);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace pm
