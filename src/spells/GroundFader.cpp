/*
 * Polls the animator for the hide trigger, then lowers the material's alpha linearly to 0 over the
 * fade time.
 */
#include "spells/GroundFader.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace pm {

void GroundFader::Update() {
    MeshRenderer* renderer = sceneObject().GetComponent<MeshRenderer>();
    Material* material = renderer ? renderer->material().get() : nullptr;
    if (!fading_) {
        Animator* animator = sceneObject().GetComponent<Animator>();
        if (!animator || !animator->ConsumeTrigger(HIDE_TRIGGER)) return;
        fading_ = true;
        startAlpha_ = material ? material->color.a : 1;
    }
    elapsed_ += Time::deltaTime();
    float k = fadeTime > 0 ? std::clamp(1 - elapsed_ / fadeTime, 0.0f, 1.0f) : 0.0f;
    // Scales the stored start, as scaling the current alpha would compound each frame: 0.2 of 0.8
    // seconds gives k = 0.75, so 0.6 becomes 0.45.
    if (material) material->color.a = startAlpha_ * k;
}

}  // namespace pm
