// Words on the light panels (the menu, how to play, the results and every alert) stand out
// from what each is drawn on: its button's face, a shaded cell or the cream panel itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ids/TextureIds.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "support/LayoutChecks.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

// The cream panel picture's mean colour.
const glm::vec4 CREAM{0xfb / 255.0f, 0xf1 / 255.0f, 0xdd / 255.0f, 1};

// The colour right behind whatever is drawn on `object`: the nearest picture at or above it,
// a translucent one over what lies beneath it.
glm::vec4 FaceBehind(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        const Image* image = o->GetComponent<Image>();
        if (!image) continue;
        const glm::vec4 c = image->sprite == TextureIds::PANEL ? CREAM : image->color;
        return c.a < 1 ? test::Over(c, FaceBehind(o->parent())) : c;
    }
    return {0, 0, 0, 1};
}

class PanelInkTest : public test::GameFixture {};

TEST_F(PanelInkTest, EveryWordOnALightPanelHasAContrastOfAtLeastFourAndAHalf) {
    Start();
    MenuController& menu = *scene.FindObjectOfType<MenuController>();
    GUIController& gui = *engine->guiController;
    std::vector<SceneObject*> boxes = {&menu.mainPanel->sceneObject(),
                                       &menu.howToPlayPanel->sceneObject(),
                                       gui.endPanel->sceneObject().Find("SafeArea/Fit/Box")};
    for (const Ref<CanvasGroup>* alert : {&gui.alertCanvas, &gui.selectorAlertCanvas,
                                          &gui.deathAlertCanvas, &gui.powerUpAlertCanvas})
        boxes.push_back((*alert)->sceneObject().Find("Box"));
    // The plain alert's buttons are made when it is shown.
    gui.ShowAlert("Title", "Text", {"Yes", "No"}, 0, [](int) {});
    int words = 0;
    for (SceneObject* box : boxes) {
        ASSERT_NE(box, nullptr);
        for (const Text* t : box->GetComponentsInChildren<Text>()) {
            ++words;
            const glm::vec4 face = FaceBehind(&t->sceneObject());
            EXPECT_GE(test::Contrast(t->color, face), 4.5f)
                << box->name() << "/" << t->sceneObject().name() << " \"" << t->text << "\"";
        }
    }
    EXPECT_GT(words, 30);
}

}  // namespace
}  // namespace pm
