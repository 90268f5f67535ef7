// Arranges the active children of its element in a row, in child order, each keeping its own
// size. While the component is disabled it leaves the children where they were last put.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

namespace pm {

// Insets from the edges of a rect, in reference pixels.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Component {
public:
    RectOffset padding;
    // Gap between neighbours, in reference pixels.
    float spacing = 0.0f;
    // Where the row sits inside the padded rect (horizontally) and each child in the row's
    // height (vertically).
    TextAnchor childAlignment = TextAnchor::UPPER_LEFT;

    // Places the children now; UI::UpdateLayout calls it for every enabled group each frame.
    void Arrange();

protected:
    void Awake() override;
};

}  // namespace pm
