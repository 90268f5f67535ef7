/*
 * Builds a flat black disc that starts at zero scale and zero opacity, then drives both from one
 * progress value. Landing pins that value at 1 and starts a timer, which the per-frame update
 * advances until the object destroys itself.
 */
#include "characters/DropShadow.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace pm {
namespace {
// The shadow is the smallest of a quarter size as soon as it shows, so it reads as a shadow.
constexpr float START_SIZE = 0.25f;
}  // namespace

DropShadow* DropShadow::Create(SceneObject& parent, const glm::vec3& cell) {
    SceneObject* o = parent.scene().CreateObject("Drop Shadow", &parent);
    o->SetPosition({cell.x, FLOOR_LIFT, cell.z});
    o->localScale = glm::vec3(0.0f);
    static std::shared_ptr<Mesh> disc = MeshBuilder::Disc(RADIUS, 20, "Drop Shadow");
    o->AddComponent<MeshFilter>(disc);
    // One material per shadow, because each writes its own alpha; the disc mesh is shared.
    auto material = std::make_shared<Material>("Drop Shadow", glm::vec4(0, 0, 0, 0));
    material->blendMode = BlendMode::ALPHA;
    material->lit = false;
    MeshRenderer* r = o->AddComponent<MeshRenderer>(material);
    r->castShadows = r->receiveShadows = false;
    DropShadow* shadow = o->AddComponent<DropShadow>();
    shadow->material_ = std::move(material);
    return shadow;
}

void DropShadow::SetProgress(float progress) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    // Zero stays hidden; above it the size starts near 0.25, so progress 0.5 gives 0.25 + 0.75 *
    // 0.5 = 0.625.
    const float size = progress_ > 0 ? START_SIZE + (1 - START_SIZE) * progress_ : 0.0f;
    sceneObject().localScale = glm::vec3(size, 1, size);
    material_->color.a = darkness();
}

// Calling this again does not restart the fade, as fade_ keeps its count.
void DropShadow::Landed() {
    SetProgress(1);
    landed_ = true;
}

float DropShadow::darkness() const {
    // Halfway through the fade, 0.125 s, this is 0.5, so opacity is 0.45 * 1 * 0.5 = 0.225.
    const float fading = landed_ ? 1 - std::min(fade_ / FADE_TIME, 1.0f) : 1.0f;
    return DARKNESS * progress_ * fading;
}

void DropShadow::Update() {
    if (!landed_) return;
    fade_ += Time::deltaTime();
    material_->color.a = darkness();
    if (fade_ >= FADE_TIME) scene().Destroy(&sceneObject());
}

}  // namespace pm
