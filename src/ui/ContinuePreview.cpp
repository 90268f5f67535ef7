#include "ui/ContinuePreview.h"

#include <cmath>

#include "characters/Player.h"
#include "game/Engine.h"
#include "game/ids/TextureIds.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Halo.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace pm {
namespace {

constexpr float FLOOR_LIFT = 0.05f;  // over the tiles and whatever lies on them
constexpr float BREATH_HZ = 1.5f;    // the countdown runs on real time: so does this
const glm::vec4 RING{1.0f, 1.0f, 1.0f, 0.95f};
const glm::vec4 RING_SHADE{0.0f, 0.0f, 0.0f, 0.6f};  // sets the white ring off a light floor
const glm::vec4 DISC{1.0f, 1.0f, 0.9f, 0.35f};
const glm::vec4 GLOW{1.0f, 0.97f, 0.8f, 0.85f};
const glm::vec4 BAR_GLOW{0.95f, 1.0f, 0.85f, 1.0f};

std::shared_ptr<Mesh> FloorQuad(float size) {
    const float h = size / 2;
    return MeshBuilder::Quad(
        {glm::vec3(-h, 0, -h), glm::vec3(h, 0, -h), glm::vec3(h, 0, h), glm::vec3(-h, 0, h)},
        glm::vec3(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, "Continue Marker");
}

MeshRenderer* AddRing(SceneObject& o, float size, std::shared_ptr<Material> material) {
    o.AddComponent<MeshFilter>(FloorQuad(size));
    MeshRenderer* r = o.AddComponent<MeshRenderer>(std::move(material));
    r->castShadows = r->receiveShadows = false;
    return r;
}

std::shared_ptr<Material> RingMaterial(const char* name, glm::vec4 color, const char* texture) {
    auto m = std::make_shared<Material>(name, color);
    m->blendMode = BlendMode::ALPHA;
    m->lit = false;
    m->texturePath = texture;
    return m;
}

}  // namespace

void ContinuePreview::Start() {
    if (Slider* bar = hpBar.get())
        if (RectTransform* fill = bar->fillRect.get())
            if (Image* image = fill->sceneObject().GetComponent<Image>()) {
                barFill_ = image;
                barFillColor_ = image->color;
            }
}

void ContinuePreview::BuildMarker() {
    // Its own root: the level's and the player's objects come and go, and a dead player's
    // fade would take a child of it along.
    SceneObject* root = scene().CreateObject("Continue Marker");
    // A dark rim under a white ring round a pale disc: it reads on grass, sand and stone.
    SceneObject* shade = scene().CreateObject("Shade", root);
    AddRing(*shade, 1.4f, RingMaterial("Continue Marker Shade", RING_SHADE, TextureIds::RING));
    SceneObject* disc = scene().CreateObject("Disc", root);
    disc->localPosition = {0, 0.003f, 0};
    AddRing(*disc, 1.1f, RingMaterial("Continue Marker Disc", DISC, TextureIds::CIRCLE));
    SceneObject* ring = scene().CreateObject("Ring", root);
    ring->localPosition = {0, 0.006f, 0};
    ringMaterial_ = RingMaterial("Continue Marker", RING, TextureIds::RING);
    AddRing(*ring, 1.3f, ringMaterial_);
    // A light hovering over the cell, where the body will be: seen over anyone in front.
    SceneObject* light = scene().CreateObject("Light", root);
    light->localPosition = {0, 0.8f, 0};
    Halo* halo = light->AddComponent<Halo>();
    halo->color = GLOW;
    halo->size = 0.55f;
    glow_ = halo;
    root->SetActive(false);
    marker_ = root;
}

bool ContinuePreview::IsMarkerShown() const {
    const SceneObject* m = marker_.get();
    return m && m->activeSelf();
}

void ContinuePreview::ShowMarker(const Player& player, float beat) {
    if (!marker_) BuildMarker();
    SceneObject& m = *marker_;
    // Where the player fell is where it stands up again.
    const glm::vec3 at = player.deathPosition;
    markerCell_ = {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z))};
    m.SetPosition(
        {static_cast<float>(markerCell_.x), FLOOR_LIFT, static_cast<float>(markerCell_.y)});
    m.localScale = glm::vec3(0.8f + 0.25f * beat, 1, 0.8f + 0.25f * beat);
    if (ringMaterial_) ringMaterial_->color.a = RING.a * (0.6f + 0.4f * beat);
    if (Halo* glow = glow_.get()) glow->color.a = GLOW.a * (0.55f + 0.45f * beat);
    if (!m.activeSelf()) m.SetActive(true);
}

void ContinuePreview::PreviewBar(float beat) {
    Slider* bar = hpBar.get();
    if (!bar) return;
    // Full, as the player will stand up; the figures under it follow the bar.
    if (bar->value() != bar->maxValue()) bar->SetValue(bar->maxValue());
    if (Image* fill = barFill_.get())
        fill->color = barFillColor_ + (BAR_GLOW - barFillColor_) * (0.6f * beat);
}

void ContinuePreview::EndPreview() {
    previewing_ = false;
    if (SceneObject* m = marker_.get()) m->SetActive(false);
    if (Image* fill = barFill_.get()) fill->color = barFillColor_;
    Engine* e = engine.get();
    const Player* p = e ? e->player.get() : nullptr;
    if (Slider* bar = hpBar.get(); bar && p) bar->SetValue(p->hp);
}

void ContinuePreview::Update() {
    Engine* e = engine.get();
    const Player* p = e ? e->player.get() : nullptr;
    if (!p || !e->levelEnd.showContinue) {
        if (previewing_) EndPreview();
        return;
    }
    previewing_ = true;
    const float beat = 0.5f - 0.5f * std::cos(6.2831853f * BREATH_HZ * Time::unscaledTime());
    ShowMarker(*p, beat);
    PreviewBar(beat);
}

}  // namespace pm
