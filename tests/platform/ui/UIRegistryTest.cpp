// Element names for the script and the dump: fields, "name/k" children, operation names,
// and the snapshot of what is shown and what the labels say.
#include "platform/ui/UIRegistry.h"

#include <gtest/gtest.h>

#include "platform/ui/UIFixture.h"

namespace pm {
namespace {

// Checks how registered names lead to scene objects and how the snapshot reports them. The
// constructor builds an alert with a title and a row of buttons, then registers objects, a text
// and an operation. The tests look names up with Find, or change the tree and read Snapshot or its
// JSON text. Destroyed objects leave the tree only with the next Step, so tests that destroy
// something step before they look.
class UIRegistryTest : public test::UIFixture {
protected:
    UIRegistryTest() {
        canvas = MakeCanvas("Canvas");
        alertCanvas = MakePanel("Alert", canvas, {640, 360}, {400, 300});
        alertCanvas->AddComponent<CanvasGroup>();
        buttons = MakeElement("Buttons", alertCanvas, {200, 50}, {300, 60});
        // Creation order fixes the child numbers used in the lookups: Yes is 0, No is 1 and the
        // spacer is 2.
        yes = MakeButton("Yes", buttons, {50, 30});
        no = MakeButton("No", buttons, {250, 30});
        label = MakeElement("Spacer", buttons, {0, 0}, {10, 10});
        title = MakeElement("Title", alertCanvas, {200, 250}, {300, 40})->AddComponent<Text>();
        title->text = "Main Menu";
        registry.Register("alertCanvas", alertCanvas);
        // Registered as a Text, not as an object, which is what gives it an entry under "texts" as
        // well as "visible".
        registry.Register("alertTitleText", title);
        registry.Register("alertButtonCanvas", buttons);
        registry.RegisterOperation("ConsumeHeal", &yes->sceneObject());
    }

    UIRegistry& registry = scene.Module<UIRegistry>();
    SceneObject* canvas;
    SceneObject* alertCanvas;
    SceneObject* buttons;
    Button* yes;
    Button* no;
    SceneObject* label;
    Text* title;
};

TEST_F(UIRegistryTest, FindsFieldsChildrenAndOperations) {
    struct Case {
        const char* name;
        SceneObject* expected;
    };
    // A number after a slash picks a child, and steps can be chained: alertCanvas/0/1 goes to the
    // button row, its first child, and then to No. A bad, missing or too large number gives null,
    // as does an unknown name.
    const Case cases[] = {
        {"alertCanvas", alertCanvas},
        {"alertButtonCanvas/0", &yes->sceneObject()},
        {"alertButtonCanvas/1", &no->sceneObject()},
        {"alertButtonCanvas/2", label},
        {"alertButtonCanvas/3", nullptr},
        {"alertButtonCanvas/-1", nullptr},
        {"alertButtonCanvas/x", nullptr},
        {"alertButtonCanvas/", nullptr},
        {"alertCanvas/0/1", &no->sceneObject()},
        {"ConsumeHeal", &yes->sceneObject()},
        {"nothing", nullptr},
        {"nothing/0", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(registry.Find(c.name), c.expected) << c.name;
}

TEST_F(UIRegistryTest, ARebuiltRowIsFoundAsTheNewOne) {
    // The alert throws its old buttons away and builds new ones in the same frame.
    for (size_t i = 0; i < buttons->childCount(); ++i) scene.Destroy(buttons->child(i));
    // The old children are still in the row at this point, so the new button comes after them and
    // becomes child 0 only once Step has removed them.
    SceneObject* fresh = &MakeButton("Fresh", buttons, {50, 30})->sceneObject();
    Step();
    EXPECT_EQ(registry.Find("alertButtonCanvas/0"), fresh);
    EXPECT_EQ(registry.Find("alertButtonCanvas/1"), nullptr);
}

TEST_F(UIRegistryTest, SnapshotTellsShownFromHidden) {
    registry.Register("yesButton", &yes->sceneObject());
    registry.Register("noButton", &no->sceneObject());
    SceneObject* gone = MakePanel("Gone", canvas, {0, 0}, {1, 1});
    registry.Register("gonePanel", gone);

    // Takes a new snapshot on each call, so the answer reflects changes made just before. A
    // missing name fails the test instead of passing for hidden.
    auto visible = [&](const std::string& name) {
        for (auto& [n, shown] : registry.Snapshot().visible)
            if (n == name) return shown;
        ADD_FAILURE() << "no entry " << name;
        return false;
    };
    EXPECT_TRUE(visible("alertCanvas"));
    EXPECT_TRUE(visible("yesButton"));

    alertCanvas->GetComponent<CanvasGroup>()->SetShown(false);
    EXPECT_FALSE(visible("alertCanvas"));
    EXPECT_FALSE(visible("yesButton"));  // hidden with its panel

    alertCanvas->GetComponent<CanvasGroup>()->SetShown(true);
    AddGroup(&no->sceneObject(), 0.5f, true);
    EXPECT_FALSE(visible("noButton"));  // half transparent is not shown
    buttons->SetActive(false);
    EXPECT_FALSE(visible("yesButton"));

    // A destroyed object keeps its entry and reads as hidden; if the entry vanished, the lookup
    // would report a failure.
    scene.Destroy(gone);
    Step();
    EXPECT_FALSE(visible("gonePanel"));
}

TEST_F(UIRegistryTest, SnapshotJsonKeepsRegistrationOrderAndSkipsOperations) {
    title->text = "Are you \"sure\"?";
    // Alpha 0 on the alert hides all three registered elements, yet the title's text is still
    // reported.
    alertCanvas->GetComponent<CanvasGroup>()->alpha = 0;
    registry.Register("alertCanvas", alertCanvas);  // again: keeps its place
    EXPECT_EQ(
        registry.SnapshotJsonText(),
        R"({"visible":{"alertCanvas":false,"alertTitleText":false,"alertButtonCanvas":false},)"
        R"("texts":{"alertTitleText":"Are you \"sure\"?"}})");
}

TEST_F(UIRegistryTest, BrokenTextDoesNotBreakTheDump) {
    // The byte 0xff cannot occur in valid UTF-8, which JSON text requires. Only the name is
    // checked, so the way the bad byte is replaced stays open.
    title->text = "bad \xff byte";
    std::string json = registry.SnapshotJsonText();
    EXPECT_NE(json.find("alertTitleText"), std::string::npos);
}

}  // namespace
}  // namespace pm
