/*
 * Each Add appends to its own list without checking for duplicates, so a component added twice is
 * visited twice; dead entries go when that list is next read.
 */
#include "platform/ui/UIScene.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/SafeArea.h"

namespace pm {

void UIScene::Add(Canvas* canvas) {
    canvases_.emplace_back(canvas);
}

void UIScene::Add(SafeArea* area) {
    safeAreas_.emplace_back(area);
}

void UIScene::Add(HorizontalLayoutGroup* group) {
    layoutGroups_.emplace_back(group);
}

void UIScene::Add(GridLayoutGroup* grid) {
    grids_.emplace_back(grid);
}

}  // namespace pm
