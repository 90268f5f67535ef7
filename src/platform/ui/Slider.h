// A bar showing a value between a minimum and a maximum (health bars). The value is kept
// inside the range; the optional fill element is stretched from the left up to the value.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class RectTransform;

class Slider : public Component {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    // 0 at the minimum, 1 at the maximum; 0 when the range is empty.
    float normalizedValue() const;

    // Changing the range clamps the value into it again.
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    void SetValue(float value);
    void SetNormalizedValue(float fraction);

    // The element that shows the filled part; its anchors follow the value.
    Ref<RectTransform> fillRect;
    void SetFillRect(RectTransform* rect);

protected:
    void Awake() override;

private:
    void Refresh();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace pm
