/*
 * Shows progress as a ring's fill and toggles the widget through its canvas group's alpha, which
 * changes only when the value leaves or reaches exactly 1.
 */
#include "ui/CircularProgressBar.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace pm {

void CircularProgressBar::Awake() {
    CanvasGroup* g = sceneObject().GetComponent<CanvasGroup>();
    if (!g) g = sceneObject().AddComponent<CanvasGroup>();
    g->blocksRaycasts = false;  // a display only: touches go to what lies beneath
    group_ = g;
}

void CircularProgressBar::Start() {
    value_ = 1;
    SetOpacity(0);
}

void CircularProgressBar::SetValue(float value) {
    // Needs the old value, so value_ is stored afterwards: 1 to 0.4 shows the widget, 0.4 to 0.7
    // leaves the alpha alone.
    if (value_ == 1 && value != 1)
        SetOpacity(1);
    else if (value_ != 1 && value == 1)
        SetOpacity(0);
    value_ = value;
    if (Image* bar = progressBar.get()) bar->SetFillAmount(value);
}

void CircularProgressBar::SetOpacity(float alpha) {
    if (CanvasGroup* g = group_.get()) g->alpha = alpha;
}

}  // namespace pm
