// The listener that follows the player, as the game sets it up.
#include "platform/audio/PositionConstraint.h"

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// Moves its object by a fixed step every frame, like a walking player.
class Walker : public Component {
public:
    glm::vec3 step{1, 0, 0};

protected:
    void Update() override { sceneObject().localPosition += step; }
};

class PositionConstraintTest : public test::SceneFixture {
protected:
    PositionConstraintTest() {
        // The engine makes the listener first; the player comes later and registers itself.
        engine = scene.CreateObject("Engine");
        engine->localPosition = {10, 0, 0};
        listenerObject = scene.CreateObject("AudioListener", engine);
        listenerObject->AddComponent<AudioListener>();
        follow = listenerObject->AddComponent<PositionConstraint>();
        player = scene.CreateObject("Player", engine);
        player->localPosition = {2, 0, 3};
        player->AddComponent<Walker>();
    }
    RecordingAudioDevice& device() { return *scene.Module<Audio>().recording(); }

    SceneObject* engine;
    SceneObject* listenerObject;
    PositionConstraint* follow;
    SceneObject* player;
};

TEST_F(PositionConstraintTest, ListenerIsHeardFromWhereThePlayerEndedTheFrame) {
    follow->SetTarget(player);
    EXPECT_EQ(listenerObject->position(), glm::vec3(12, 0, 3));
    Step(3);
    EXPECT_EQ(player->position(), glm::vec3(15, 0, 3));
    // The follow ran before the walk in Update; the listener still hears from the new place.
    EXPECT_EQ(device().listenerPosition(), glm::vec3(15, 0, 3));
    EXPECT_EQ(listenerObject->position(), glm::vec3(15, 0, 3));
}

TEST_F(PositionConstraintTest, KeepsAnOffsetWhenAsked) {
    listenerObject->SetPosition({12, 5, 3});
    follow->SetTarget(player, true);
    EXPECT_EQ(follow->offset, glm::vec3(0, 5, 0));
    Step();
    EXPECT_EQ(listenerObject->position(), glm::vec3(13, 5, 3));
}

TEST_F(PositionConstraintTest, StaysPutOnceTheTargetIsGone) {
    follow->SetTarget(player);
    Step(2);
    scene.Destroy(player);
    Step();
    const glm::vec3 last = listenerObject->position();
    Step(5);
    EXPECT_FALSE(follow->target);
    EXPECT_EQ(listenerObject->position(), last);
    EXPECT_EQ(device().listenerPosition(), last);
    // The next player takes over.
    SceneObject* next = scene.CreateObject("Player", engine);
    follow->SetTarget(next);
    Step();
    EXPECT_EQ(device().listenerPosition(), glm::vec3(10, 0, 0));
}

TEST_F(PositionConstraintTest, ListenerFacesWhereItsObjectIsTurned) {
    // A level's camera turn of 90 degrees turns the listener about the vertical axis.
    listenerObject->SetLocalEulerAngles({0, 90, 0});
    Step();
    glm::vec3 f = device().listenerForward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST_F(PositionConstraintTest, ADisabledConstraintDoesNotMove) {
    follow->SetEnabled(false);
    follow->SetTarget(player);
    Step();
    EXPECT_EQ(listenerObject->position(), glm::vec3(10, 0, 0));
}

}  // namespace
}  // namespace pm
