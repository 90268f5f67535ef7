/*
 * A countdown drives the element's sideways displacement: Play refills it, Update drains it and
 * Settle zeroes both at the end.
 */
#include "ui/UIShake.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace pm {

UIShake& UIShake::Play(SceneObject& element) {
    UIShake* shake = element.GetComponent<UIShake>();
    if (!shake) shake = element.AddComponent<UIShake>();
    shake->Begin();
    return *shake;
}

void UIShake::Begin() {
    left_ = DURATION;
}

void UIShake::Update() {
    if (left_ <= 0) return;
    left_ -= Time::unscaledDeltaTime();
    // The last frame usually oversteps zero, which would push t past 1 below.
    if (left_ <= 0) return Settle();
    // Three swings that die away, starting and ending at rest.
    const float t = 1 - left_ / DURATION;
    // The first peak, at t = 1/12, is 11/12 of AMPLITUDE, or 8.25 pixels.
    const float swing = std::sin(t * 3 * 2 * 3.14159265f) * (1 - t);
    RectTransform::Of(sceneObject()).displacement.x = AMPLITUDE * swing;
}

void UIShake::Settle() {
    left_ = 0;
    RectTransform::Of(sceneObject()).displacement.x = 0;
}

}  // namespace pm
