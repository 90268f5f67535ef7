// The radial progress widget: visible exactly while its value differs from 1.
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/SceneFixture.h"
#include "ui/CircularProgressBar.h"

namespace pm {
namespace {

class CircularProgressBarTest : public test::SceneFixture {
protected:
    CircularProgressBarTest() {
        SceneObject* o = scene.CreateObject("Progress");
        SceneObject* ring = scene.CreateObject("Ring", o);
        fill = ring->AddComponent<Image>();
        fill->fillMethod = FillMethod::RADIAL_360;
        bar = o->AddComponent<CircularProgressBar>();
        bar->background = o->AddComponent<Image>();
        bar->progressBar = fill;
        group = o->GetComponent<CanvasGroup>();
        Step();  // its start hook
    }
    CircularProgressBar* bar;
    Image* fill;
    CanvasGroup* group;
};

TEST_F(CircularProgressBarTest, ShownWhileTheValueIsNotOne) {
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_FALSE(group->blocksRaycasts);  // a display never takes a touch
    struct Case {
        float value;
        float alpha;
    };
    for (Case c :
         {Case{0.3f, 1}, Case{0.6f, 1}, Case{0, 1}, Case{1, 0}, Case{1, 0}, Case{0.9f, 1}}) {
        bar->SetValue(c.value);
        EXPECT_EQ(group->alpha, c.alpha) << c.value;
        EXPECT_EQ(fill->fillAmount(), c.value);
        EXPECT_EQ(bar->value(), c.value);
    }
}

TEST_F(CircularProgressBarTest, AHiddenBarShownByHandStaysUntilTheValueChangesSides) {
    group->alpha = 1;  // something else showed it; a value of 1 again does not hide it
    bar->SetValue(1);
    EXPECT_EQ(group->alpha, 1.0f);
    bar->SetValue(0.5f);
    bar->SetValue(1);
    EXPECT_EQ(group->alpha, 0.0f);
}

}  // namespace
}  // namespace pm
