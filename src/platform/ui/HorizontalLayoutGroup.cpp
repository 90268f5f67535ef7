/*
 * Lays children out in a row in two passes: the first measures them and sums their widths, the
 * second pins and places them. The total must be known before the first child can be aligned.
 * UI::UpdateLayout reaches the group through the UIScene that Awake joins.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScene.h"

namespace pm {

void HorizontalLayoutGroup::Awake() {
    RectTransform::Of(sceneObject());
    scene().Module<UIScene>().Add(this);
}

void HorizontalLayoutGroup::Arrange() {
    if (!IsActiveAndEnabled()) return;
    RectTransform& self = RectTransform::Of(sceneObject());
    glm::vec2 inner = self.size();  // reference pixels of this element
    struct Item {
        RectTransform* rect;
        glm::vec2 size;
    };
    std::vector<Item> items;
    float total = 0;
    SceneObject& object = sceneObject();
    for (size_t i = 0; i < object.childCount(); ++i) {
        SceneObject* child = object.child(i);
        if (!child->activeSelf() || child->destroying()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        // The child's size before its anchors are pinned, so a stretched child keeps its look.
        items.push_back({rect, rect->size()});
        total += items.back().size.x;
    }
    if (items.empty()) return;
    total += spacing * static_cast<float>(items.size() - 1);

    glm::vec2 align = AnchorFraction(childAlignment);
    float available = inner.x - padding.left - padding.right;
    float availableHeight = inner.y - padding.top - padding.bottom;
    // With 300 available, a total of 200 and centre alignment, the row starts 50 past the left
    // padding.
    float x = padding.left + (available - total) * align.x;
    for (const Item& item : items) {
        float y = padding.bottom + (availableHeight - item.size.y) * align.y;
        RectTransform& r = *item.rect;
        r.anchorMin = r.anchorMax = glm::vec2(0.0f);
        r.sizeDelta = item.size;
        // x and y are the child's bottom-left corner; anchoredPosition places the pivot, hence the
        // added share of the size.
        r.anchoredPosition = glm::vec2(x, y) + item.size * r.pivot;
        x += item.size.x + spacing;
    }
}

}  // namespace pm
