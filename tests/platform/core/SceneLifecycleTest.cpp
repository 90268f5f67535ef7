/*
 * Drives scene objects and their components through whole frames and checks which hooks run, in
 * what order, and when references to them go empty. Probe components write each hook to the
 * fixture's journal; a test steps some frames, then compares the journal with the full expected
 * sequence, often clearing it first so that only the later frames count. Destroying and putting
 * away take effect at the end of a frame, so a test queues the request, steps, and only then
 * expects the object to be gone. Ref handles are taken while the object is alive, since they can
 * still be asked afterwards. Other tests cover lookups, parenting and rotation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SceneFixture.h"

namespace pm {
namespace {

// Records every hook into a shared journal.
class Probe : public Component {
public:
    // The journal is held by reference and must outlive the probe. Probes given the same one show
    // their order relative to each other, not just their own.
    Probe(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    // Runs after the update entry is written, so whatever it causes at once comes later in the
    // journal.
    std::function<void()> onUpdate;

protected:
    void Awake() override { journal_.push_back(tag_ + ".awake"); }
    void Start() override { journal_.push_back(tag_ + ".start"); }
    void Update() override {
        journal_.push_back(tag_ + ".update");
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { journal_.push_back(tag_ + ".destroy"); }
    void OnRetire() override { journal_.push_back(tag_ + ".retire"); }
    void OnReuse() override { journal_.push_back(tag_ + ".reuse"); }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

class Other : public Component {};

using SceneLifecycleTest = test::SceneFixture;

// Awake runs inside AddComponent, before any frame. Start then runs for every waiting component
// before the first Update of any: both starts come ahead of a.update, not paired with their own
// updates.
TEST_F(SceneLifecycleTest, AwakeAtAddStartBeforeFirstUpdateInCreationOrder) {
    auto& j = journal;
    SceneObject* a = scene.CreateObject("a");
    a->AddComponent<Probe>(j, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a.awake"}));
    scene.CreateObject("b")->AddComponent<Probe>(j, "b");
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"a.awake", "b.awake", "a.start", "b.start", "a.update",
                                           "b.update"}));
}

// A component made in the middle of a frame is awake at once but sits out the rest of that frame.
// In the next one its Start precedes even the update of the older component.
TEST_F(SceneLifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    auto& j = journal;
    Probe* a = scene.CreateObject("a")->AddComponent<Probe>(j, "a");
    Step();
    j.clear();
    // The hook runs again in the second step; without this flag it would add another late object
    // there and spoil the expected journal.
    bool added = false;
    a->onUpdate = [&] {
        if (added) return;
        added = true;
        scene.CreateObject("late")->AddComponent<Probe>(j, "late");
    };
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"a.update", "late.awake"}));
    j.clear();
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"late.start", "a.update", "late.update"}));
}

// The parent asks to be destroyed in its own Update, yet the child and grandchild still get theirs
// in that frame. The destroy hooks then run from the parent down.
TEST_F(SceneLifecycleTest, DestroyTakesEffectAtEndOfFrameWithChildren) {
    auto& j = journal;
    SceneObject* parent = scene.CreateObject("parent");
    SceneObject* child = scene.CreateObject("child", parent);
    SceneObject* grandchild = scene.CreateObject("grandchild", child);
    Probe* pp = parent->AddComponent<Probe>(j, "p");
    child->AddComponent<Probe>(j, "c");
    grandchild->AddComponent<Probe>(j, "g");
    // After the flush the raw pointers must not be used, so the checks at the end go through these
    // handles.
    Ref<SceneObject> refParent(parent), refChild(child), refGrand(grandchild);
    Ref<Probe> refProbe(pp);
    Step();
    j.clear();

    bool aliveDuringFrame = false;
    pp->onUpdate = [&] {
        scene.Destroy(parent);
        aliveDuringFrame = static_cast<bool>(refChild);  // still there until the frame ends
    };
    Step();
    EXPECT_TRUE(aliveDuringFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"p.update", "c.update", "g.update", "p.destroy",
                                           "c.destroy", "g.destroy"}));
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refGrand);
    EXPECT_FALSE(refProbe);
    EXPECT_EQ(scene.roots().size(), 0u);
    EXPECT_EQ(scene.componentCount(), 0u);
}

// The delay of 0.5 counts scaled time: 0.25 passes, then two seconds at scale 0 add nothing, then
// another 0.25 completes it. The scale must go back to 1 before the last step or the object would
// wait on.
TEST_F(SceneLifecycleTest, DelayedDestroyWaitsGameTimeAndStandsStillWhilePaused) {
    SceneObject* o = scene.CreateObject("o");
    Ref<SceneObject> ref(o);
    scene.Destroy(o, 0.5f);
    StepSeconds(0.25);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    StepSeconds(2);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    StepSeconds(0.25);
    EXPECT_FALSE(ref);
}

// The second Destroy is asked for while the first is being carried out. The flush has to go on
// until nothing is queued; leaving b for the next frame would keep rb alive after this single
// step.
TEST_F(SceneLifecycleTest, DestroyInsideOnDestroyIsFlushedInTheSameFrame) {
    SceneObject* a = scene.CreateObject("a");
    SceneObject* b = scene.CreateObject("b");
    struct Chain : Component {
        SceneObject* next = nullptr;
        void OnDestroy() override { scene().Destroy(next); }
    };
    a->AddComponent<Chain>()->next = b;
    Ref<SceneObject> rb(b);
    scene.Destroy(a);
    Step();
    EXPECT_FALSE(rb);
}

// GetComponentInParent climbs from the icon past the panel to the canvas, while GetComponent looks
// at the object alone. A path given to an object starts at its children and leaves out its own
// name; a path given to the scene starts with the name of a root. GetComponentsInChildren counts
// the object itself, since the only Other is on the root.
TEST_F(SceneLifecycleTest, LookupsOnObjectParentsSceneAndPaths) {
    SceneObject* root = scene.CreateObject("Canvas");
    SceneObject* panel = scene.CreateObject("Panel", root);
    SceneObject* icon = scene.CreateObject("PowerUpIcon", panel);
    Other* onRoot = root->AddComponent<Other>();
    EXPECT_EQ(icon->GetComponentInParent<Other>(), onRoot);
    EXPECT_EQ(icon->GetComponent<Other>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Other>(), onRoot);
    EXPECT_EQ(root->Find("Panel/PowerUpIcon"), icon);
    EXPECT_EQ(root->Find("Panel"), panel);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(scene.Find("Canvas/Panel/PowerUpIcon"), icon);
    EXPECT_EQ(root->GetComponentsInChildren<Other>().size(), 1u);
}

// With true the local position is worked out anew: b stood at x = 1 and its new parent is at 10,
// so local x becomes 1 - 10 = -9. A null parent makes b a root again, beside a.
TEST_F(SceneLifecycleTest, ReparentKeepsWorldPlacementWhenAsked) {
    SceneObject* a = scene.CreateObject("a");
    a->localPosition = {10, 0, 0};
    SceneObject* b = scene.CreateObject("b");
    b->localPosition = {1, 2, 3};
    b->SetParent(a, true);
    EXPECT_NEAR(b->position().x, 1, 1e-5);
    EXPECT_NEAR(b->localPosition.x, -9, 1e-5);
    EXPECT_EQ(a->child(0), b);
    b->SetParent(nullptr);
    EXPECT_EQ(scene.roots().size(), 2u);
}

// Angles are in degrees, and each call replaces the rotation before it. The last part sets two
// angles at once and reads them back, so the conversion has to agree in both directions.
TEST_F(SceneLifecycleTest, RotationConventions) {
    SceneObject* o = scene.CreateObject("o");
    // A positive turn about +y takes +z toward +x; about +x takes +y toward +z.
    o->SetLocalEulerAngles({0, 90, 0});
    glm::vec3 f = o->forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    o->SetLocalEulerAngles({90, 0, 0});
    glm::vec3 u = o->up();
    EXPECT_NEAR(u.z, 1, 1e-5);
    o->SetLocalEulerAngles({30, 45, 0});
    glm::vec3 e = o->localEulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
}

// Being inactive holds back Start and Update but not Awake. The Start is kept, not lost: the first
// frame after activation runs it and the Update together.
TEST_F(SceneLifecycleTest, InactiveObjectGetsNoStartOrUpdateUntilActivated) {
    auto& j = journal;
    SceneObject* o = scene.CreateObject("o");
    o->SetActive(false);
    o->AddComponent<Probe>(j, "o");
    Step(2);
    EXPECT_EQ(j, (std::vector<std::string>{"o.awake"}));
    o->SetActive(true);
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"o.awake", "o.start", "o.update"}));
}

// Destroying a component leaves its object alive and without it. The component goes at the end of
// the frame, so p is not touched after the step.
TEST_F(SceneLifecycleTest, DestroyedComponentAloneLeavesItsObject) {
    auto& j = journal;
    SceneObject* o = scene.CreateObject("o");
    Probe* p = o->AddComponent<Probe>(j, "p");
    Ref<Probe> ref(p);
    scene.Destroy(p);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o->IsAlive());
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
}

// The creation-order list closes its gaps now and then; a component still leaves it after
// that, wherever its slot moved, and lookups keep creation order throughout.
TEST_F(SceneLifecycleTest, LookupsKeepCreationOrderWhileTheRegistryClosesItsGaps) {
    // The number is both the order of creation and the index into objects, so one value finds the
    // object and checks its place.
    class Tag : public Component {
    public:
        explicit Tag(int n) : n(n) {}
        int n;
    };
    // The expected result, kept beside the scene: numbers are added in rising order, and
    // std::erase keeps the order of the rest.
    std::vector<int> alive;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(scene.CreateObject("o" + std::to_string(i)));
        objects.back()->AddComponent<Tag>(i);
        alive.push_back(i);
    }
    // Checks the order and the count after each change, so a failure shows at the removal that
    // caused it.
    auto expectAlive = [&](const char* when) {
        std::vector<int> found;
        for (Tag* t : scene.FindObjectsOfType<Tag>()) found.push_back(t->n);
        EXPECT_EQ(found, alive) << when;
        EXPECT_EQ(scene.componentCount(), alive.size()) << when;
    };
    // Every third goes, a frame at a time: the gaps pass a quarter of the list on the way.
    for (int i = 0; i < 40; i += 3) {
        // The pointer stays in the vector after its object is gone, so that indexes keep matching
        // numbers. It must not be used again. This loop removes 0, 3, up to 39: 14 objects,
        // leaving 26.
        scene.Destroy(objects[static_cast<size_t>(i)]);
        std::erase(alive, i);
        Step();
        expectAlive("after the first removals");
    }
    // Newer ones join after the survivors; then old and new go again, from slots that moved.
    for (int i = 40; i < 50; ++i) {
        objects.push_back(scene.CreateObject("o" + std::to_string(i)));
        objects.back()->AddComponent<Tag>(i);
        alive.push_back(i);
    }
    // Mixes survivors of the first round with newer objects, out of order. None is a multiple of
    // 3, as those are gone already. From 26 + 10 alive, these 12 leave 24.
    for (int i : {1, 2, 4, 41, 49, 38, 5, 7, 8, 10, 11, 13}) {
        scene.Destroy(objects[static_cast<size_t>(i)]);
        std::erase(alive, i);
        Step();
        expectAlive("after removals from moved slots");
    }
    // The remaining 24 all go in one frame, unlike the earlier removals. The list is cleared only
    // after the loop has read it.
    for (int i : alive) scene.Destroy(objects[static_cast<size_t>(i)]);
    alive.clear();
    Step();
    expectAlive("after the rest");
}

// ---------------------------------------------------------------- put away and reused

// An object put away goes when Destroy would and reads as destroyed to everyone, and comes
// back as a new one: after the components made meanwhile, started again, each hook once.
TEST_F(SceneLifecycleTest, ARetiredObjectReadsAsDestroyedAndComesBackAsANewOne) {
    auto& j = journal;
    SceneObject* shelf = scene.CreateObject("shelf");
    // Inactive, so that whatever is put under it is out of play through its parent as well.
    shelf->SetActive(false);
    SceneObject* hub = scene.CreateObject("hub");
    SceneObject* bolt = scene.CreateObject("bolt", hub);
    Probe* p = bolt->AddComponent<Probe>(j, "p");
    bolt->AddComponent<Probe>(j, "q");
    scene.CreateObject("part", bolt)->AddComponent<Probe>(j, "part");
    Step();
    Ref<SceneObject> oldBolt(bolt);
    Ref<Probe> oldProbe(p);
    j.clear();
    // Only queues the request. The next step still updates all three probes, then runs their
    // retire hooks, the object's own components first and its child's after.
    scene.Retire(bolt, shelf);
    EXPECT_TRUE(oldBolt) << "put away at the end of the frame, as Destroy would";
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"p.update", "q.update", "part.update", "p.retire",
                                           "q.retire", "part.retire"}));
    EXPECT_FALSE(oldBolt);
    EXPECT_FALSE(oldProbe);
    // The handles read as empty, but the object still exists, so the raw pointer stays usable
    // here, as it would not after Destroy.
    EXPECT_TRUE(bolt->retired());
    EXPECT_EQ(bolt->parent(), shelf);
    EXPECT_EQ(hub->childCount(), 0u);
    EXPECT_TRUE(scene.FindObjectsOfType<Probe>().empty());
    EXPECT_EQ(scene.componentCount(), 0u);
    j.clear();
    Step();
    EXPECT_TRUE(j.empty()) << "nothing put away runs";

    // Made while the bolt is away, so it comes ahead of the bolt's components in start and update
    // order, although they were first created earlier.
    scene.CreateObject("newer")->AddComponent<Probe>(j, "n");
    scene.Reuse(*bolt, hub);
    EXPECT_EQ(bolt->parent(), hub);
    EXPECT_TRUE(bolt->activeInHierarchy());
    EXPECT_FALSE(bolt->retired());
    // The new probe, two on the bolt and one on its part: bringing the bolt back brings the child
    // that went away with it. They get OnReuse where a new component gets Awake.
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 4u);
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"n.awake", "p.reuse", "q.reuse", "part.reuse", "n.start",
                                           "p.start", "q.start", "part.start", "n.update",
                                           "p.update", "q.update", "part.update"}));
}

// A child put away in place stays under its object, out of play, until it is brought back
// on its own; bringing its object back leaves it put away.
TEST_F(SceneLifecycleTest, AChildPutAwayInPlaceWaitsToBeBroughtBackOnItsOwn) {
    auto& j = journal;
    SceneObject* shelf = scene.CreateObject("shelf");
    shelf->SetActive(false);
    SceneObject* bolt = scene.CreateObject("bolt");
    bolt->AddComponent<Probe>(j, "b");
    SceneObject* part = scene.CreateObject("part", bolt);
    part->AddComponent<Probe>(j, "part");
    Step();
    // No shelf: the part keeps its parent and is switched off itself instead.
    scene.Retire(part, nullptr);
    Step();
    EXPECT_EQ(part->parent(), bolt);
    EXPECT_FALSE(part->activeSelf());
    EXPECT_TRUE(part->retired());
    scene.Retire(bolt, shelf);
    Step();
    j.clear();
    // Only the bolt's own hooks follow. The part was put away by a request of its own, so its
    // parent's return does not count for it.
    scene.Reuse(*bolt, nullptr);
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"b.reuse", "b.start", "b.update"}));
    EXPECT_TRUE(part->retired());
    j.clear();
    // Brought back after the bolt, the part now updates after it.
    scene.Reuse(*part, bolt);
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"part.reuse", "part.start", "b.update", "part.update"}));
}

// A shelf destroyed before the object gets there: the object is destroyed instead.
TEST_F(SceneLifecycleTest, AnObjectWhoseShelfIsGoneIsDestroyed) {
    auto& j = journal;
    SceneObject* shelf = scene.CreateObject("shelf");
    SceneObject* bolt = scene.CreateObject("bolt");
    bolt->AddComponent<Probe>(j, "b");
    Step();
    Ref<SceneObject> ref(bolt);
    // The delay leaves time for the shelf to go first: it is destroyed at the end of the next
    // frame, while the bolt is still in play.
    scene.Retire(bolt, shelf, 0.5f);
    scene.Destroy(shelf);
    Step();
    EXPECT_TRUE(ref);
    j.clear();
    // These frames must outlast the half second. The last entry is then b.destroy and not
    // b.retire.
    Step(30);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j.back(), "b.destroy");
}

}  // namespace
}  // namespace pm
