// A row of children: placement by padding, spacing and alignment; switched off it leaves
// the children alone; inactive children take no place.
#include "platform/ui/HorizontalLayoutGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIFixture.h"

namespace pm {
namespace {

// Checks where the group puts three children of different widths, against positions worked out by
// hand in screen pixels. The constructor builds one row and its slots, Left and Bottom read a
// slot's current screen rectangle, and the tests change the group or a slot, run a layout and read
// again. The slots all start on the same spot, so their places tell something only after a layout
// has run.
class HorizontalLayoutGroupTest : public test::UIFixture {
protected:
    HorizontalLayoutGroupTest() {
        // A 600x100 row whose bottom-left corner is at (100, 200) on screen.
        row = MakeElement("PowerUps", MakeCanvas("Canvas"), {400, 250}, {600, 100});
        group = row->AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom: 600 - 20 - 10 leaves 570 across and 100 - 5 - 15
        // leaves 80 up.
        group->padding = {20, 10, 5, 15};
        group->spacing = 10;
        for (float width : {100.0f, 50.0f, 80.0f})
            slots.push_back(MakeElement("Slot", row, {0, 0}, {width, 40}));
    }
    float Left(int i) const { return RectTransform::Of(*slots[i]).screenRect().x; }
    float Bottom(int i) const { return RectTransform::Of(*slots[i]).screenRect().y; }

    SceneObject* row;
    HorizontalLayoutGroup* group;
    std::vector<SceneObject*> slots;
};

TEST_F(HorizontalLayoutGroupTest, PlacesChildrenInARowByAlignment) {
    // Row content: 100 + 50 + 80 + 2 x 10 = 250 wide; 570 available across, 80 up.
    struct Case {
        TextAnchor alignment;
        float firstLeft;
        float bottom;
    };
    // Spare room is 570 - 250 = 320 across and 80 - 40 = 40 up. Centring takes half of each, 160
    // and 20. UPPER adds the full 40 because y grows upwards.
    const Case cases[] = {
        {TextAnchor::UPPER_LEFT, 100 + 20, 200 + 15 + 40},
        {TextAnchor::MIDDLE_CENTER, 100 + 20 + 160, 200 + 15 + 20},
        {TextAnchor::LOWER_RIGHT, 100 + 20 + 320, 200 + 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->childAlignment = c.alignment;
        UI::UpdateLayout(scene);
        EXPECT_FLOAT_EQ(Left(0), c.firstLeft);
        EXPECT_FLOAT_EQ(Left(1), c.firstLeft + 110);
        EXPECT_FLOAT_EQ(Left(2), c.firstLeft + 170);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Bottom(i), c.bottom);
        EXPECT_FLOAT_EQ(RectTransform::Of(*slots[1]).screenRect().width, 50);
    }
}

TEST_F(HorizontalLayoutGroupTest, SwitchedOffLeavesChildrenWhereTheyWere) {
    UI::UpdateLayout(scene);
    float before = Left(2);
    group->SetEnabled(false);
    // With the group on, this would push slot 2 to 490, so an unchanged Left(2) shows that the
    // group did nothing.
    RectTransform::Of(*slots[0]).sizeDelta.x = 300;
    UI::UpdateLayout(scene);
    EXPECT_FLOAT_EQ(Left(2), before);

    group->SetEnabled(true);
    UI::UpdateLayout(scene);
    EXPECT_FLOAT_EQ(Left(2), 120 + 300 + 10 + 50 + 10);
}

TEST_F(HorizontalLayoutGroupTest, InactiveChildrenTakeNoPlace) {
    slots[0]->SetActive(false);
    UI::UpdateLayout(scene);
    EXPECT_FLOAT_EQ(Left(1), 120);
    EXPECT_FLOAT_EQ(Left(2), 120 + 60);
}

TEST_F(HorizontalLayoutGroupTest, RunsEveryFrameOnceTheEventSystemExists) {
    // UI::UpdateLayout is not called in this test: with the module present, Step alone must bring
    // slot 1 to 120 + 100 + 10.
    scene.Module<EventSystem>();
    Step();
    EXPECT_FLOAT_EQ(Left(1), 230);
    RectTransform::Of(*slots[0]).sizeDelta.x = 10;
    Step();
    EXPECT_FLOAT_EQ(Left(1), 140);
}

}  // namespace
}  // namespace pm
