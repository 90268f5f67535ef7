/*
 * Fits a grid of equal cells into the padded rect by trying column counts and keeping the largest
 * scale. Awake joins the scene's UIScene, through which UI::UpdateLayout reaches the grid. Arrange
 * gathers the children, asks Fit for columns, rows and scale, then writes each child's anchors,
 * size, position and local scale. Fit's result stays in last_ for arrangement() to report.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScene.h"

namespace pm {

void GridLayoutGroup::Awake() {
    RectTransform::Of(sceneObject());
    scene().Module<UIScene>().Add(this);
}

// With 5 cells of 100 by 100, no spacing, a 300 by 200 rect and maxScale 1, two columns need three
// rows and give 0.67, three need two rows and give 1, four give 0.75, so three columns win. No
// cells, or a cell side of zero or less, returns the empty arrangement.
GridLayoutGroup::Arrangement GridLayoutGroup::Fit(int count, glm::vec2 inner) const {
    Arrangement best;
    if (count <= 0 || cellSize.x <= 0 || cellSize.y <= 0) return best;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const float width =
            static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
        const float height =
            static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
        const float scale = std::min({inner.x / width, inner.y / height, maxScale});
        // Ties keep fewer columns: the grid grows downwards, as a list reads.
        if (scale > best.scale) best = {columns, rows, scale};
    }
    best.scale = std::max(best.scale, 0.0f);
    return best;
}

void GridLayoutGroup::Arrange() {
    if (!IsActiveAndEnabled()) return;
    SceneObject& object = sceneObject();
    std::vector<SceneObject*> cells;
    for (size_t i = 0; i < object.childCount(); ++i) {
        SceneObject* child = object.child(i);
        if (child->activeSelf() && !child->destroying() && child->GetComponent<RectTransform>())
            cells.push_back(child);
    }
    const glm::vec2 size = RectTransform::Of(object).size();
    const glm::vec2 inner{size.x - padding.left - padding.right,
                          size.y - padding.top - padding.bottom};
    last_ = Fit(static_cast<int>(cells.size()), inner);
    if (cells.empty()) return;
    const float s = last_.scale;
    const glm::vec2 step = (cellSize + spacing) * s;
    // Each step ends with a gap, so the one after the last cell is taken off.
    const glm::vec2 used{static_cast<float>(last_.columns) * step.x - spacing.x * s,
                         static_cast<float>(last_.rows) * step.y - spacing.y * s};
    // Top-left corner of the block in the padded rect (y up from the bottom edge).
    const glm::vec2 align = AnchorFraction(childAlignment);
    const glm::vec2 origin{padding.left + (inner.x - used.x) * align.x,
                           padding.bottom + used.y + (inner.y - used.y) * align.y};
    for (size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i) % last_.columns;
        const int row = static_cast<int>(i) / last_.columns;
        // A short last row is centred under the full ones.
        const int inRow =
            std::min(last_.columns, static_cast<int>(cells.size()) - row * last_.columns);
        // Five cells in three columns leave two in the last row, which moves right by half a step.
        const float rowShift = static_cast<float>(last_.columns - inRow) * step.x / 2;
        RectTransform& r = RectTransform::Of(*cells[i]);
        r.anchorMin = r.anchorMax = glm::vec2(0.0f);
        // The size stays unscaled because localScale below already scales the rect; applying s
        // here too would count it twice.
        r.sizeDelta = cellSize;
        const glm::vec2 topLeft{origin.x + rowShift + static_cast<float>(column) * step.x,
                                origin.y - static_cast<float>(row) * step.y};
        const glm::vec2 cell = cellSize * s;
        // Goes from the cell's top-left corner to its pivot, using the scaled cell since the
        // child's local scale does not affect anchoredPosition.
        r.anchoredPosition = topLeft + glm::vec2(cell.x * r.pivot.x, -cell.y * (1 - r.pivot.y));
        cells[i]->localScale = glm::vec3(s, s, 1.0f);
    }
}

}  // namespace pm
