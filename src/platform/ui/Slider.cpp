/*
 * Keeps a value inside its range and mirrors it in the fill element's right anchor. The setters
 * all end in Refresh, which clamps first and then moves the fill; assigning fillRect directly
 * leaves the element as it is until the next Refresh.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace pm {

void Slider::Awake() {
    RectTransform::Of(sceneObject());
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetMinValue(float minValue) {
    minValue_ = minValue;
    Refresh();
}

void Slider::SetMaxValue(float maxValue) {
    maxValue_ = maxValue;
    Refresh();
}

void Slider::SetValue(float value) {
    // std::clamp would let NaN through, so it becomes the minimum here.
    value_ = std::isnan(value) ? minValue_ : value;
    Refresh();
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue_ + (maxValue_ - minValue_) * fraction);
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = rect;
    Refresh();
}

void Slider::Refresh() {
    // The bounds are ordered first because std::clamp needs low before high and the range may be
    // reversed.
    value_ = std::clamp(value_, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {normalizedValue(), 1.0f};
    }
}

}  // namespace pm
