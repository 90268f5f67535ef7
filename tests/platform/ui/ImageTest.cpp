// The radial fill: amounts clamp to [0, 1] and the sector grows from the top, either way round.
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/SceneFixture.h"

namespace pm {
namespace {

// Checks an image's fill without drawing it: the tests set the amount and the fill settings, then
// ask fillAmount or IsFilledAt about single points of the picture. Points run from 0 to 1 with y
// upwards, so the centre is (0.5, 0.5).
class ImageTest : public test::SceneFixture {
protected:
    Image* image = scene.CreateObject("SpellIcon")->AddComponent<Image>();
};

TEST_F(ImageTest, FillAmountStaysInRange) {
    // NaN is listed because comparisons with it are false, so a plain clamp can let it through; it
    // must come out as 0.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.3f, 0.3f}, {1.5f, 1.0f}, {NAN, 0.0f}};
    for (auto [set, expected] : cases) {
        image->SetFillAmount(set);
        EXPECT_EQ(image->fillAmount(), expected);
    }
}

TEST_F(ImageTest, RadialFillGrowsFromTheTop) {
    image->fillMethod = FillMethod::RADIAL_360;
    const glm::vec2 upRight{0.9f, 0.9f}, right{1.0f, 0.5f}, downRight{0.9f, 0.1f},
        upLeft{0.1f, 0.9f}, justLeftOfTop{0.49f, 1.0f}, justRightOfTop{0.51f, 1.0f};
    struct Case {
        float amount;
        bool clockwise;
        glm::vec2 uv;
        bool filled;
    };
    // An amount of 0.25 is 90 degrees from the top, so upRight at 45 is inside. The points beside
    // the top lie about 1.1 degrees off it: within the 3.6 degrees of 0.01, but beyond the 356.4
    // of 0.99 when on the far side.
    const Case cases[] = {
        {0.25f, true, upRight, true},
        {0.25f, true, right, false},  // the sector ends exactly there
        {0.26f, true, right, true},
        {0.25f, true, downRight, false},
        {0.25f, true, upLeft, false},
        {0.25f, false, upLeft, true},
        {0.25f, false, upRight, false},
        {0.99f, true, justLeftOfTop, false},  // the last sliver before the top stays empty
        {0.01f, true, justRightOfTop, true},
        {0.01f, false, justLeftOfTop, true},
        {0.0f, true, justRightOfTop, false},
        {0.0f, true, {0.5f, 0.5f}, false},
        {1.0f, true, justLeftOfTop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.amount << (c.clockwise ? " cw " : " ccw ") << c.uv.x << "," << c.uv.y);
        image->SetFillAmount(c.amount);
        image->fillClockwise = c.clockwise;
        EXPECT_EQ(image->IsFilledAt(c.uv), c.filled);
    }
}

// fillMethod keeps its default here, and then an amount of 0 hides nothing.
TEST_F(ImageTest, WithoutFillTheWholePictureShows) {
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(image->IsFilledAt({0.5f, 1.0f}));
}

}  // namespace
}  // namespace pm
