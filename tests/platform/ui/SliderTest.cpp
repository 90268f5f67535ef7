// The value stays inside the range, including when the range moves under it.
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// Checks that a slider keeps its value within its limits and maps it to a share of the range. The
// tests move the limits or the value through the setters and read back value, normalizedValue or
// the anchors of the fill.
class SliderTest : public test::SceneFixture {
protected:
    Slider* slider = scene.CreateObject("HPSlider")->AddComponent<Slider>();
};

TEST_F(SliderTest, ValueIsClampedToTheRange) {
    slider->SetMaxValue(100);
    const std::pair<float, float> cases[] = {{50, 50}, {-5, 0}, {130, 100}, {100, 100}};
    for (auto [set, expected] : cases) {
        slider->SetValue(set);
        EXPECT_EQ(slider->value(), expected);
        EXPECT_FLOAT_EQ(slider->normalizedValue(), expected / 100);
    }
}

TEST_F(SliderTest, ShrinkingTheRangeClampsTheValueAgain) {
    slider->SetMaxValue(100);
    slider->SetValue(80);
    // Lowering the limit must pull the stored 80 down to 60 at once, without another SetValue.
    slider->SetMaxValue(60);
    EXPECT_EQ(slider->value(), 60);
    slider->SetMinValue(-10);
    slider->SetValue(-20);
    EXPECT_EQ(slider->value(), -10);
    EXPECT_EQ(slider->normalizedValue(), 0);
}

TEST_F(SliderTest, NormalizedValueOfAnEmptyRangeIsZero) {
    // Minimum and maximum are both 0 here, so dividing by the range would give NaN.
    slider->SetMaxValue(0);
    slider->SetValue(0);
    EXPECT_EQ(slider->normalizedValue(), 0);
    // The maximum goes up first so that the minimum of 100 never exceeds it. A quarter of the way
    // is then 100 + 0.25 x 100 = 125.
    slider->SetMaxValue(200);
    slider->SetMinValue(100);
    slider->SetNormalizedValue(0.25f);
    EXPECT_EQ(slider->value(), 125);
}

TEST_F(SliderTest, FillFollowsTheValue) {
    RectTransform& fill = RectTransform::Of(*scene.CreateObject("Fill", &slider->sceneObject()));
    slider->SetMaxValue(40);
    slider->SetFillRect(&fill);
    slider->SetValue(10);
    EXPECT_EQ(fill.anchorMin, glm::vec2(0, 0));
    // The fill grows through its right anchor: 10 of 40 covers a quarter of the width at full
    // height.
    EXPECT_EQ(fill.anchorMax, glm::vec2(0.25f, 1));
}

}  // namespace
}  // namespace pm
