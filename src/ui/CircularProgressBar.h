// A small radial progress display of the HUD: a background and a ring that fills from the top,
// shown only while its value differs from 1 (a charge or an effect under way).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class CanvasGroup;
class Image;

class CircularProgressBar : public Component {
public:
    // Scene fields.
    Ref<Image> background;
    Ref<Image> progressBar;  // drawn as a radial fill

    // Shows the widget when the value leaves 1, hides it when the value comes back to 1, and
    // fills the ring to the value.
    void SetValue(float value);
    float value() const { return value_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetOpacity(float alpha);

    float value_ = 1;
    Ref<CanvasGroup> group_;
};

}  // namespace pm
