// Arranges the active children of its element in a grid of equal cells, in child order, row
// by row from the top, the block placed in the rect by its alignment. Every child keeps its own
// design size (cellSize); the grid picks the number of columns that lets the cells be largest
// inside the padded rect and scales every child by that factor, so the same grid fills a phone held
// upright, one held sideways and a desktop window without overlapping or leaving the rect.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace pm {

class GridLayoutGroup : public Component {
public:
    RectOffset padding;
    // A child's size before scaling, in reference pixels of this element.
    glm::vec2 cellSize{100.0f};
    // Gap between cells before scaling.
    glm::vec2 spacing{0.0f};
    // Upper bound of the scale, so few cells on a large rect do not grow without end.
    float maxScale = 1.0f;
    // Where the block of cells sits in the padded rect when it does not fill it.
    TextAnchor childAlignment = TextAnchor::MIDDLE_CENTER;

    struct Arrangement {
        int columns = 0;
        int rows = 0;
        float scale = 0;
    };
    // The columns, rows and scale for `count` cells in a rect of `inner` reference pixels.
    Arrangement Fit(int count, glm::vec2 inner) const;

    // Places the children now; UI::UpdateLayout calls it for every enabled grid each frame.
    void Arrange();
    // As last arranged.
    const Arrangement& arrangement() const { return last_; }

protected:
    void Awake() override;

private:
    Arrangement last_;
};

}  // namespace pm
