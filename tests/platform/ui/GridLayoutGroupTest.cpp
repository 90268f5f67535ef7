// A grid of equal cells: the column count that makes cells largest, the scale that keeps them
// inside the rect, no two cells overlapping, a short last row centred, and the layout pass
// following a resized screen.
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UI.h"
#include "platform/ui/UIFixture.h"

namespace pm {
namespace {

class GridLayoutGroupTest : public test::UIFixture {
protected:
    // A 1232 x 490 grid in the middle of the canvas, with 16 cells of 200 x 160.
    GridLayoutGroupTest() {
        grid = MakeElement("Grid", MakeCanvas("Canvas"), {640, 360}, {1232, 490});
        layout = grid->AddComponent<GridLayoutGroup>();
        layout->cellSize = {200, 160};
        layout->spacing = {16, 16};
        for (int i = 0; i < 16; ++i) cells.push_back(MakeElement("Cell", grid, {0, 0}, {10, 10}));
    }
    PixelRect Rect(int i) const { return RectTransform::Of(*cells[i]).screenRect(); }

    SceneObject* grid;
    GridLayoutGroup* layout;
    std::vector<SceneObject*> cells;
};

TEST_F(GridLayoutGroupTest, PicksTheColumnsThatMakeCellsLargest) {
    struct Case {
        glm::vec2 inner;
        int columns, rows;
        float scale;
    };
    layout->maxScale = 10;
    const Case cases[] = {
        // 6 x 3 needs 1280 x 512, bound by the height; 5 x 4 would be 688 high.
        {{1232, 490}, 6, 3, 490.0f / 512.0f},
        // Tall and narrow: 3 columns of 632 wide, 6 rows of 1040 high.
        {{604, 1046}, 3, 6, 604.0f / 632.0f},
        // Wide and low: 7 columns are as large as 6 (both bound by 3 rows), and the tie
        // keeps fewer; 8 columns in 2 rows would be narrower.
        {{1206, 387}, 6, 3, 387.0f / 512.0f},
        {{200, 3000}, 1, 16, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inner.x << "x" << c.inner.y);
        GridLayoutGroup::Arrangement a = layout->Fit(16, c.inner);
        EXPECT_EQ(a.columns, c.columns);
        EXPECT_EQ(a.rows, c.rows);
        EXPECT_FLOAT_EQ(a.scale, c.scale);
    }
    layout->maxScale = 1.5f;
    EXPECT_FLOAT_EQ(layout->Fit(1, {1000, 1000}).scale, 1.5f);  // a lone cell stops at the cap
    EXPECT_EQ(layout->Fit(0, {1000, 1000}).columns, 0);
}

TEST_F(GridLayoutGroupTest, CellsStayInsideTheRectAndApart) {
    for (glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{390, 844}, glm::ivec2{844, 390},
                              glm::ivec2{2560, 1440}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        this->screen.SetSize(screen.x, screen.y);
        RectTransform::Of(*grid).StretchToParent();
        UI::UpdateLayout(scene);
        const PixelRect area = RectTransform::Of(*grid).screenRect();
        const float e = 0.01f;
        for (int i = 0; i < 16; ++i) {
            PixelRect r = Rect(i);
            EXPECT_GE(r.x, area.x - e) << i;
            EXPECT_GE(r.y, area.y - e) << i;
            EXPECT_LE(r.x + r.width, area.x + area.width + e) << i;
            EXPECT_LE(r.y + r.height, area.y + area.height + e) << i;
            EXPECT_NEAR(r.width / r.height, 200.0f / 160.0f, 0.01f) << i;
            for (int j = 0; j < i; ++j) {
                PixelRect o = Rect(j);
                // Touching edges are fine, a shared area is not.
                const bool apart = r.x + r.width <= o.x + e || o.x + o.width <= r.x + e ||
                                   r.y + r.height <= o.y + e || o.y + o.height <= r.y + e;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
        }
    }
}

TEST_F(GridLayoutGroupTest, FillsRowByRowFromTheTopAndCentresTheShortLastRow) {
    UI::UpdateLayout(scene);  // 6 columns: rows of 6, 6 and 4
    ASSERT_EQ(layout->arrangement().columns, 6);
    EXPECT_LT(Rect(0).x, Rect(1).x);
    EXPECT_FLOAT_EQ(Rect(0).y, Rect(5).y);
    EXPECT_GT(Rect(0).y, Rect(6).y);  // the second row lies below the first
    // The last row's 4 cells sit one cell step in from each side of the full rows.
    const float step = Rect(1).x - Rect(0).x;
    EXPECT_FLOAT_EQ(Rect(12).x, Rect(6).x + step);
    EXPECT_FLOAT_EQ(Rect(15).x + Rect(15).width, Rect(11).x + Rect(11).width - step);
    // Aligned to the top, the first row touches the top edge and the columns stay centred
    // (half-size cells leave room above and below).
    layout->maxScale = 0.5f;
    UI::UpdateLayout(scene);
    const PixelRect area = RectTransform::Of(*grid).screenRect();
    const float centredTop = Rect(0).y + Rect(0).height;
    const float left = Rect(0).x;
    layout->childAlignment = TextAnchor::UPPER_CENTER;
    UI::UpdateLayout(scene);
    EXPECT_LT(centredTop, area.y + area.height - 1);
    EXPECT_FLOAT_EQ(Rect(0).y + Rect(0).height, area.y + area.height);
    EXPECT_FLOAT_EQ(Rect(0).x, left);
    layout->childAlignment = TextAnchor::MIDDLE_CENTER;
    layout->maxScale = 1;
    // Inactive children take no cell: 15 cells fit 5 columns as large as 6, and the tie
    // keeps 5, so cell 1 opens the first row and cell 6 the second.
    cells[0]->SetActive(false);
    UI::UpdateLayout(scene);
    EXPECT_EQ(layout->arrangement().columns, 5);
    EXPECT_FLOAT_EQ(Rect(1).x, Rect(6).x);
    EXPECT_FLOAT_EQ(Rect(1).y, Rect(5).y);
}

}  // namespace
}  // namespace pm
