// The scene's update list and the cached hierarchy state: whatever order enable, disable,
// SetActive, SetParent and Destroy come in, Update reaches exactly the started, enabled,
// active components, in creation order; cached world placement follows every change of a
// local value, a parent's included, and cached activity follows every flag and parent change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "support/SceneFixture.h"

namespace pm {
namespace {

class Ticker : public Component {
public:
    Ticker(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    std::function<void()> onUpdate;

protected:
    void Start() override { journal_.push_back(tag_ + ".start"); }
    void Update() override {
        journal_.push_back(tag_);
        if (onUpdate) onUpdate();
    }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Keeps the default Update: it has nothing to do each frame.
class Still : public Component {};

class UpdateListTest : public test::SceneFixture {
protected:
    Ticker* Add(const std::string& tag, SceneObject* parent = nullptr) {
        return scene.CreateObject(tag, parent)->AddComponent<Ticker>(journal, tag);
    }
    // The updates of one frame, starts left out.
    std::vector<std::string> Frame() {
        journal.clear();
        Step();
        std::vector<std::string> updates;
        for (const std::string& entry : journal)
            if (entry.find('.') == std::string::npos) updates.push_back(entry);
        return updates;
    }
    using Names = std::vector<std::string>;
};

TEST_F(UpdateListTest, ComponentsWithoutAnUpdateLeaveTheListOthersStay) {
    Add("a");
    scene.CreateObject("still")->AddComponent<Still>();
    Add("b");
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
    EXPECT_EQ(scene.updateCount(), 2u);
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
}

// Each case switches c (third of four, each on its own object) off and on again by one route;
// while off it gets no Update, and back on it runs in its creation place again.
struct ToggleCase {
    const char* name;
    std::function<void(Ticker& c, SceneObject& holder, SceneObject& off)> switchOff;
    std::function<void(Ticker& c, SceneObject& holder, SceneObject& off)> switchOn;
};

class UpdateListToggleTest : public UpdateListTest,
                             public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(UpdateListToggleTest, OffStopsUpdatesOnRestoresCreationOrder) {
    SceneObject* holder = scene.CreateObject("holder");
    SceneObject* off = scene.CreateObject("off");
    off->SetActive(false);
    Add("a");
    Add("b");
    Ticker* c = Add("c", holder);
    Add("d");
    ASSERT_EQ(Frame(), (Names{"a", "b", "c", "d"}));
    GetParam().switchOff(*c, *holder, *off);
    EXPECT_EQ(Frame(), (Names{"a", "b", "d"}));
    EXPECT_EQ(Frame(), (Names{"a", "b", "d"}));
    GetParam().switchOn(*c, *holder, *off);
    EXPECT_EQ(Frame(), (Names{"a", "b", "c", "d"}));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, UpdateListToggleTest,
    ::testing::Values(
        ToggleCase{"Enabled", [](Ticker& c, SceneObject&, SceneObject&) { c.SetEnabled(false); },
                   [](Ticker& c, SceneObject&, SceneObject&) { c.SetEnabled(true); }},
        ToggleCase{"OwnObjectActive",
                   [](Ticker& c, SceneObject&, SceneObject&) { c.sceneObject().SetActive(false); },
                   [](Ticker& c, SceneObject&, SceneObject&) { c.sceneObject().SetActive(true); }},
        ToggleCase{"ParentActive",
                   [](Ticker&, SceneObject& holder, SceneObject&) { holder.SetActive(false); },
                   [](Ticker&, SceneObject& holder, SceneObject&) { holder.SetActive(true); }},
        ToggleCase{
            "ParentedUnderInactive",
            [](Ticker& c, SceneObject&, SceneObject& off) { c.sceneObject().SetParent(&off); },
            [](Ticker& c, SceneObject&, SceneObject&) { c.sceneObject().SetParent(nullptr); }},
        ToggleCase{"InactiveParentedUnderInactive",
                   [](Ticker&, SceneObject& holder, SceneObject& off) { holder.SetParent(&off); },
                   [](Ticker&, SceneObject&, SceneObject& off) { off.SetActive(true); }},
        // Inactive itself, so making its parent active does not bring it back.
        ToggleCase{"ActiveParentDoesNotOverrideOwnFlag",
                   [](Ticker& c, SceneObject& holder, SceneObject&) {
                       c.sceneObject().SetActive(false);
                       holder.SetActive(false);
                       holder.SetActive(true);
                   },
                   [](Ticker& c, SceneObject&, SceneObject&) { c.sceneObject().SetActive(true); }},
        ToggleCase{"DisabledWhileInactive",
                   [](Ticker& c, SceneObject& holder, SceneObject&) {
                       holder.SetActive(false);
                       c.SetEnabled(false);
                       holder.SetActive(true);
                   },
                   [](Ticker& c, SceneObject&, SceneObject&) { c.SetEnabled(true); }}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateListTest, ChangesDuringThePassKeepCreationOrder) {
    Ticker* a = Add("a");
    Ticker* b = Add("b");
    Ticker* c = Add("c");
    Ticker* d = Add("d");
    Frame();
    c->SetEnabled(false);
    a->SetEnabled(false);
    // b switches c back on (ahead of the pass: it runs this frame) and a (behind the pass: it
    // waits for the next frame), and d off before its turn comes.
    b->onUpdate = [&] {
        c->SetEnabled(true);
        a->SetEnabled(true);
        d->SetEnabled(false);
    };
    EXPECT_EQ(Frame(), (Names{"b", "c"}));
    b->onUpdate = nullptr;
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
}

TEST_F(UpdateListTest, SwitchedOffAndOnAgainInOnePassRunsOnce) {
    Ticker* a = Add("a");
    Ticker* b = Add("b");
    Frame();
    a->onUpdate = [&] {
        b->SetEnabled(false);
        b->SetEnabled(true);
    };
    EXPECT_EQ(Frame(), (Names{"a", "b"}));
}

TEST_F(UpdateListTest, DestroyedOnesLeaveAtTheFrameEndNotBefore) {
    Ticker* a = Add("a");
    Ticker* b = Add("b");
    SceneObject* child = scene.CreateObject("child", &b->sceneObject());
    child->AddComponent<Ticker>(journal, "child");
    Frame();
    a->onUpdate = [&] { scene.Destroy(&b->sceneObject()); };
    // Destruction is deferred: b and its child still run in the frame it was asked for.
    EXPECT_EQ(Frame(), (Names{"a", "b", "child"}));
    a->onUpdate = nullptr;
    EXPECT_EQ(Frame(), (Names{"a"}));
    EXPECT_EQ(scene.updateCount(), 1u);
}

TEST_F(UpdateListTest, StartsComeBeforeUpdatesAndInCreationOrderAfterActivation) {
    SceneObject* hidden = scene.CreateObject("hidden");
    hidden->SetActive(false);
    Add("a");
    Add("x", hidden);
    Add("b");
    Step();
    journal.clear();
    hidden->SetActive(true);
    Step();
    EXPECT_EQ(journal, (Names{"x.start", "a", "x", "b"}));
}

TEST_F(UpdateListTest, ActiveInHierarchyFollowsFlagsAndParents) {
    SceneObject* root = scene.CreateObject("root");
    SceneObject* mid = scene.CreateObject("mid", root);
    SceneObject* leaf = scene.CreateObject("leaf", mid);
    SceneObject* other = scene.CreateObject("other");
    EXPECT_TRUE(leaf->activeInHierarchy());
    root->SetActive(false);
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(scene.CreateObject("born", leaf)->activeInHierarchy());
    mid->SetParent(other);
    EXPECT_TRUE(leaf->activeInHierarchy());
    mid->SetActive(false);
    mid->SetParent(root);
    root->SetActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy());
    mid->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
}

TEST_F(UpdateListTest, CachedWorldPlacementFollowsEveryLocalChange) {
    SceneObject* root = scene.CreateObject("root");
    SceneObject* mid = scene.CreateObject("mid", root);
    SceneObject* leaf = scene.CreateObject("leaf", mid);
    leaf->localPosition = {1, 0, 0};
    EXPECT_NEAR(glm::distance(leaf->position(), glm::vec3(1, 0, 0)), 0, 1e-6);
    // Plain field writes, at every level, each read back at once.
    root->localPosition = {10, 0, 0};
    EXPECT_NEAR(glm::distance(leaf->position(), glm::vec3(11, 0, 0)), 0, 1e-5);
    mid->localScale = {2, 2, 2};
    EXPECT_NEAR(glm::distance(leaf->position(), glm::vec3(12, 0, 0)), 0, 1e-5);
    root->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(glm::distance(leaf->position(), glm::vec3(10, 0, -2)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(leaf->forward(), glm::vec3(1, 0, 0)), 0, 1e-5);
    leaf->localPosition.x = 3;
    EXPECT_NEAR(glm::distance(leaf->position(), glm::vec3(10, 0, -6)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(leaf->lossyScale(), glm::vec3(2)), 0, 1e-6);
    EXPECT_NEAR(glm::distance(mid->InverseTransformPoint(leaf->position()), glm::vec3(3, 0, 0)), 0,
                1e-5);
    // A new parent, keeping the local placement: the old parent's placement no longer counts.
    leaf->SetParent(nullptr);
    EXPECT_NEAR(glm::distance(leaf->position(), glm::vec3(3, 0, 0)), 0, 1e-6);
    leaf->SetParent(mid, true);
    EXPECT_NEAR(glm::distance(leaf->position(), glm::vec3(3, 0, 0)), 0, 1e-4);
    root->localPosition = {0, 0, 0};
    EXPECT_NEAR(glm::distance(leaf->position(), glm::vec3(-7, 0, 0)), 0, 1e-4);
    // Its own squash and turn leave its position as it was, to the bit, and as the whole
    // placement gives it; what moves it afterwards still counts.
    const glm::vec3 before = leaf->position();
    leaf->localScale = {0.5f, 1.5f, 1};
    leaf->localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    EXPECT_EQ(leaf->position(), before);
    EXPECT_EQ(leaf->position(), glm::vec3(leaf->LocalToWorld()[3]));
    mid->localPosition.z = 1;
    EXPECT_NEAR(glm::distance(leaf->position(), before + glm::vec3(1, 0, 0)), 0, 1e-4);
    leaf->localScale = {1, 1, 1};
    leaf->localPosition.x += 1;  // twice as far in the doubled parent, turned with the root
    EXPECT_NEAR(glm::distance(leaf->position(), before + glm::vec3(1, 0, -2)), 0, 1e-4);
    EXPECT_EQ(leaf->position(), glm::vec3(leaf->LocalToWorld()[3]));
}

TEST_F(UpdateListTest, AMovedObjectReadsTheSamePositionBeforeAndAfterItsPlacementIsBuilt) {
    // Awkward numbers under a turned, squashed parent: any other order of the sums rounds
    // differently somewhere in the list.
    SceneObject* root = scene.CreateObject("root");
    SceneObject* mid = scene.CreateObject("mid", root);
    SceneObject* leaf = scene.CreateObject("leaf", mid);
    root->localPosition = {1e4f + 0.3f, -7.1f, 3.3e-3f};
    root->localRotation = glm::normalize(glm::quat(0.91f, 0.13f, -0.37f, 0.11f));
    mid->localPosition = {-0.7f, 1e-3f, 2.9f};
    mid->localScale = {1.7f, 0.3f, 2.3f};
    mid->localRotation = glm::angleAxis(glm::radians(37.0f), glm::normalize(glm::vec3(1, 2, 3)));
    for (int i = 0; i < 64; ++i) {
        leaf->localPosition = {0.1f * static_cast<float>(i) - 3.3f, 1.0f / (1.0f + i),
                               static_cast<float>(i * i) * 0.37f};
        const glm::vec3 read = leaf->position();  // before anything builds the placement
        const glm::vec3 built(leaf->LocalToWorld()[3]);
        EXPECT_EQ(read, built) << "step " << i;
        EXPECT_EQ(leaf->position(), built) << "step " << i;
    }
}

}  // namespace
}  // namespace pm
