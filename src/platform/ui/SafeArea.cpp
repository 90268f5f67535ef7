/*
 * Expresses the screen's safe area as anchors, fractions of the frame the element is laid out in,
 * once on waking and again whenever Fit is called.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScene.h"

namespace pm {

void SafeArea::Awake() {
    scene().Module<UIScene>().Add(this);
    Fit();
}

void SafeArea::Fit() {
    RectTransform& rect = RectTransform::Of(sceneObject());
    PixelRect parent = rect.ParentFrame().rect;
    if (parent.width <= 0 || parent.height <= 0) return;
    const PixelRect& safe = scene().Module<Screen>().safeArea();
    // In a parent 1000 wide at 0, a safe area from 50 to 950 gives anchors 0.05 and 0.95.
    rect.anchorMin = {(safe.x - parent.x) / parent.width, (safe.y - parent.y) / parent.height};
    rect.anchorMax = {(safe.x + safe.width - parent.x) / parent.width,
                      (safe.y + safe.height - parent.y) / parent.height};
    rect.anchoredPosition = glm::vec2(0.0f);
    rect.sizeDelta = glm::vec2(0.0f);
}

}  // namespace pm
