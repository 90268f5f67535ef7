// Layout from a reference size: canvas scaling, anchors, offsets, object scale, screen
// placement and the safe area, at a landscape 1280x720 and an upright 390x844 screen.
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIFixture.h"

namespace pm {
namespace {

// The tests build small element trees through the fixture, set anchors, offsets and sizes in
// reference pixels, and compare the resulting physical-pixel rects with numbers worked out by
// hand. Rects have their origin at the bottom-left, so a larger y is higher up. Anchor and offset
// changes are read back straight away through screenRect(), while grid placement and a changed
// safe area are read after UI::UpdateLayout. The reference size is 1280x720, so on the fixture's
// initial screen one reference pixel is one screen pixel.
class RectTransformTest : public test::UIFixture {};

// x and y are the bottom-left corner. The tolerance absorbs float rounding from scaling, and since
// the checks are non-fatal, a wrong rect reports each differing component.
void ExpectRect(const PixelRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreen) {
    struct Case {
        int width, height;
        float match;
        float expected;
    };
    // Match blends the width and height ratios geometrically: 390x844 gives 0.305 by width, 1.172
    // by height, and at 0.5 the root of their product, about 0.598. At 2560x1440 both ratios are
    // 2, so the match makes no difference.
    const Case cases[] = {
        {1280, 720, 0.0f, 1.0f},
        {2560, 1440, 0.5f, 2.0f},
        {390, 844, 0.0f, 390.0f / 1280.0f},
        {390, 844, 1.0f, 844.0f / 720.0f},
        {390, 844, 0.5f, std::sqrt(390.0f / 1280.0f * 844.0f / 720.0f)},
        {390, 844, 7.0f, 844.0f / 720.0f},  // match beyond 1 counts as 1
    };
    Canvas* canvas = MakeCanvas("Canvas")->GetComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen.SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ComputeScaleFactor(), c.expected, 1e-5f);
    }
    // The screen is still 390x844 and the match still 7 from the last case; in this mode neither
    // may affect the result.
    canvas->scaleMode = CanvasScaleMode::CONSTANT_PIXEL_SIZE;
    canvas->scaleFactor = 1.5f;
    EXPECT_EQ(canvas->ComputeScaleFactor(), 1.5f);
}

TEST_F(RectTransformTest, CornerButtonAndInsetPanelOnTwoScreens) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* button = scene.CreateObject("Menu", canvas);
    RectTransform& b = RectTransform::Of(*button);
    // With anchors and pivot on the same corner, anchoredPosition is the gap between the two
    // corners: the left edge is 1280 - 20 - 100 = 1160.
    b.anchorMin = b.anchorMax = b.pivot = {1, 0};  // bottom-right corner
    b.anchoredPosition = {-20, 20};
    b.sizeDelta = {100, 50};

    SceneObject* panel = scene.CreateObject("Panel", canvas);
    RectTransform& p = RectTransform::Of(*panel);
    p.StretchToParent();
    p.SetOffsetMin({10, 10});
    p.SetOffsetMax({-10, -10});
    SceneObject* inner = scene.CreateObject("Inner", panel);
    RectTransform& in = RectTransform::Of(*inner);  // centred, 200x100
    in.sizeDelta = {200, 100};

    // The panel loses 10 on each side, leaving 1260 x 700. The inner element is centred in it: 10
    // + 630 - 100 = 540 and 10 + 350 - 50 = 310.
    ExpectRect(b.screenRect(), 1160, 20, 100, 50);
    ExpectRect(p.screenRect(), 10, 10, 1260, 700);
    ExpectRect(in.screenRect(), 540, 310, 200, 100);

    screen.SetSize(390, 844);  // matched to the width
    // Sizes and insets shrink by about 0.305, but the stretched panel still spans the full 844
    // height less its insets. Equal insets keep its centre at the screen's centre, 195, 422.
    const float s = 390.0f / 1280.0f;
    ExpectRect(b.screenRect(), 390 - 120 * s, 20 * s, 100 * s, 50 * s);
    ExpectRect(p.screenRect(), 10 * s, 10 * s, 390 - 20 * s, 844 - 20 * s);
    EXPECT_NEAR(in.screenCenter().x, 195, 1e-3f);
    EXPECT_NEAR(in.screenCenter().y, 422, 1e-3f);
    EXPECT_NEAR(in.size().x, 200, 1e-3f);  // still 200 reference pixels
}

TEST_F(RectTransformTest, OffsetsStretchAChildOverItsFrame) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* frame = MakeElement("Slot", canvas, {200, 100}, {80, 60});
    RectTransform& icon = RectTransform::Of(*scene.CreateObject("SpellIcon", frame));
    // Offsets are measured from the anchors, here the frame's corners at (160, 70) and (240, 130).
    // A max offset of 1, 1 reaches one pixel past the top-right corner, hence 81 x 61.
    icon.anchorMin = {0, 0};
    icon.anchorMax = {1, 1};
    icon.SetOffsetMin({0, 0});
    icon.SetOffsetMax({1, 1});
    ExpectRect(icon.screenRect(), 160, 70, 81, 61);
    EXPECT_EQ(icon.offsetMin(), glm::vec2(0, 0));
    EXPECT_EQ(icon.offsetMax(), glm::vec2(1, 1));
}

TEST_F(RectTransformTest, ObjectScaleShrinksAboutThePivotAndScreenPositionPlacesIt) {
    // A health bar canvas under a world overlay, scaled down and put over a head on screen.
    SceneObject* overlay = MakeCanvas("WorldOverlay");
    SceneObject* bar = scene.CreateObject("NPCHPSlider", overlay);
    // This canvas is nested in another one, and the screen scale must still count only once: on
    // the narrow screen the bar is 50 * 390 / 1280 wide, about 15.2.
    bar->AddComponent<Canvas>();
    bar->localScale = {0.25f, 0.25f, 0.5f};
    RectTransform& r = RectTransform::Of(*bar);
    r.sizeDelta = {200, 40};
    SceneObject* fill = scene.CreateObject("Fill", bar);
    RectTransform::Of(*fill).StretchToParent();

    r.SetScreenPosition({300, 500});
    EXPECT_NEAR(r.screenCenter().x, 300, 1e-3f);
    EXPECT_NEAR(r.screenCenter().y, 500, 1e-3f);
    // 200 x 40 scaled by 0.25 is 50 x 10, centred on (300, 500). The stretched fill inherits the
    // scale and covers the same rect.
    ExpectRect(r.screenRect(), 275, 495, 50, 10);
    ExpectRect(RectTransform::Of(*fill).screenRect(), 275, 495, 50, 10);

    screen.SetSize(390, 844);  // the point is in physical pixels whatever the scale
    r.SetScreenPosition({100, 700});
    EXPECT_NEAR(r.screenCenter().x, 100, 1e-3f);
    EXPECT_NEAR(r.screenCenter().y, 700, 1e-3f);
    EXPECT_NEAR(r.screenRect().width, 50 * 390.0f / 1280.0f, 1e-3f);
}

TEST_F(RectTransformTest, SafeAreaFitsItsElementAndFollowsChanges) {
    screen.SetSize(390, 844);
    // The area starts 34 pixels above the bottom and ends at 34 + 763 = 797, which leaves 47 free
    // at the top.
    screen.SetSafeArea({0, 34, 390, 763});
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* safe = scene.CreateObject("Safe", canvas);
    safe->AddComponent<SafeArea>();
    ExpectRect(RectTransform::Of(*safe).screenRect(), 0, 34, 390, 763);

    RectTransform& menu = RectTransform::Of(*scene.CreateObject("Menu", safe));
    menu.anchorMin = menu.anchorMax = menu.pivot = {0, 1};  // top-left of the safe area
    menu.sizeDelta = {100, 100};
    EXPECT_NEAR(menu.screenRect().y + menu.screenRect().height, 797, 1e-3f);

    screen.SetSize(844, 390);  // turned: the notch is on the left now
    screen.SetSafeArea({47, 0, 750, 390});
    // The layout pass comes after both screen changes, so the element is fitted to the new size
    // and the new area together.
    UI::UpdateLayout(scene);
    ExpectRect(RectTransform::Of(*safe).screenRect(), 47, 0, 750, 390);
}

// A shake moves the element and what lies in it by screen-scaled reference pixels, and the
// layout pass that places grid cells leaves it on top of the cell's place.
TEST_F(RectTransformTest, ADisplacementMovesTheElementOnTopOfItsLayout) {
    screen.SetSize(2560, 1440);  // two screen pixels per reference pixel
    SceneObject* grid = MakeElement("Grid", MakeCanvas("Canvas"), {640, 360}, {400, 200});
    grid->AddComponent<GridLayoutGroup>()->cellSize = {100, 100};
    // The position and size given here don't last: the grid places the cell during the layout
    // pass.
    SceneObject* cell = MakeElement("Cell", grid, {0, 0}, {10, 10});
    SceneObject* label = MakeElement("Label", cell, {50, 50}, {20, 20});
    UI::UpdateLayout(scene);
    const PixelRect rest = RectTransform::Of(*cell).screenRect();
    const PixelRect labelRest = RectTransform::Of(*label).screenRect();

    RectTransform::Of(*cell).displacement = {6, -3};
    UI::UpdateLayout(scene);
    // At scale 2, a displacement of (6, -3) becomes 12 pixels right and 6 down, with the size
    // unchanged.
    ExpectRect(RectTransform::Of(*cell).screenRect(), rest.x + 12, rest.y - 6, rest.width,
               rest.height);
    ExpectRect(RectTransform::Of(*label).screenRect(), labelRest.x + 12, labelRest.y - 6,
               labelRest.width, labelRest.height);
    // No layout pass runs before the next check: the displacement counts when the rect is read and
    // isn't stored in the cell's place.
    RectTransform::Of(*cell).displacement = {0, 0};
    ExpectRect(RectTransform::Of(*cell).screenRect(), rest.x, rest.y, rest.width, rest.height);
}

TEST_F(RectTransformTest, ElementOutsideAnyCanvasIsLaidOutOnTheScreen) {
    RectTransform& r = RectTransform::Of(*scene.CreateObject("Loose"));
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // sizeDelta adds to the span between the anchors, so it must be zero for the rect to match the
    // screen exactly.
    r.sizeDelta = {0, 0};
    ExpectRect(r.screenRect(), 0, 0, 1280, 720);
}

}  // namespace
}  // namespace pm
