#include "app/HudLayout.h"

#include "game/GameSettings.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pm {
namespace {

using Box = HudArrangement::Box;

void MirrorRect(RectTransform& r) {
    const float minX = r.anchorMin.x;
    r.anchorMin.x = 1 - r.anchorMax.x;
    r.anchorMax.x = 1 - minX;
    r.pivot.x = 1 - r.pivot.x;
    r.anchoredPosition.x = -r.anchoredPosition.x;
}

// Pinned by its bottom-left corner at `at` (the parent's units), `size` of its own units
// grown `grow` times.
void Pin(SceneObject& o, glm::vec2 at, glm::vec2 size, float grow, bool mirrored) {
    RectTransform& r = RectTransform::Of(o);
    r.anchorMin = r.anchorMax = r.pivot = glm::vec2(0.0f);
    r.anchoredPosition = at;
    r.sizeDelta = size;
    o.localScale = {grow, grow, 1};
    if (mirrored) MirrorRect(r);
}

void Grow(SceneObject& o, float grow) {
    o.localScale = {grow, grow, 1};
}

}  // namespace

void HudLayout::Start() {
    Apply();
}

void HudLayout::Update() {
    Apply();
}

void HudLayout::Apply() {
    const GameSettings& settings = scene().Module<GameSettings>();
    mirrored_ = settings.leftHanded();
    const float size = static_cast<float>(settings.uiScale()) / 100.0f;
    for (const Ref<Canvas>& c : scaled)
        if (Canvas* scaledCanvas = c.get()) {
            scaledCanvas->userScale = size;
            scaledCanvas->minimumReferenceSize = {ROOM_WIDTH, ROOM_HEIGHT};
        }
    Arrange(size);
}

// The canvas has grown everything as far as the panels fit; the HUD grows on from there to
// the chosen size, or as near it as an arrangement fits.
void HudLayout::Arrange(float size) {
    const Canvas* c = canvas.get();
    if (!c) return;
    const Screen& screen = scene().Module<Screen>();
    const PixelRect& safe = screen.safeArea();
    const glm::vec2 pixels{safe.width > 0 ? safe.width : static_cast<float>(screen.width()),
                           safe.height > 0 ? safe.height : static_cast<float>(screen.height())};
    const glm::vec2 room = pixels / c->ComputeScaleFactor();
    const Key key{room, size, mirrored_};
    if (key == key_) return;
    key_ = key;
    const float applied = c->ComputeUserScale();
    float target = size;
    for (;; target -= SIZE_STEP) {
        if (target <= applied) target = applied;
        arrangement_ = HudArrangement::In(room * applied / target);
        if (arrangement_.fits || target <= applied) break;
    }
    hudScale_ = target;
    Place(target / applied);
}

void HudLayout::Place(float grow) {
    const HudArrangement& a = arrangement_;
    const auto pin = [&](const Ref<SceneObject>& o, const Box& box, bool mirrored) {
        if (SceneObject* object = o.get()) Pin(*object, box.min * grow, box.size, grow, mirrored);
    };
    pin(spells, a.spells, mirrored_);
    pin(powerUps, a.powerUps, mirrored_);
    pin(health, a.health, mirrored_);
    pin(counter, a.counter, mirrored_);
    pin(menuButton, a.menu, mirrored_);
    pin(inlineAlert, a.alert, false);  // centred: the same for either hand
    if (Text* label = counterLabel.get())
        label->alignment = mirrored_ ? TextAnchor::MIDDLE_RIGHT : TextAnchor::MIDDLE_LEFT;
    PlaceSlots();
    PlaceSelectedSpell(grow);
    for (const Ref<SceneObject>& o : grown)
        if (SceneObject* object = o.get()) Grow(*object, grow);
}

// The first spell nearest the corner, up the column or along the row; the power-ups in type
// order, down their column or along their row.
void HudLayout::PlaceSlots() {
    const HudArrangement& a = arrangement_;
    constexpr float SPELL_STEP = HudArrangement::SPELL_BUTTON + HudArrangement::SPELL_GAP;
    for (size_t i = 0; i < spellSlots.size(); ++i) {
        SceneObject* slot = spellSlots[i].get();
        if (!slot) continue;
        const float along = SPELL_STEP * static_cast<float>(i);
        Pin(*slot, a.spellsInRow ? glm::vec2(along, 0) : glm::vec2(0, along),
            glm::vec2(HudArrangement::SPELL_BUTTON), 1, mirrored_ && a.spellsInRow);
    }
    constexpr float POWER_UP_STEP = HudArrangement::POWER_UP + HudArrangement::POWER_UP_GAP;
    for (size_t i = 0; i < powerUpSlots.size(); ++i) {
        SceneObject* slot = powerUpSlots[i].get();
        if (!slot) continue;
        const float along = POWER_UP_STEP * static_cast<float>(i);
        const glm::vec2 at =
            a.powerUpsInColumn
                ? glm::vec2(0, HudArrangement::POWER_UPS_LENGTH - HudArrangement::POWER_UP - along)
                : glm::vec2(along, 0);
        Pin(*slot, at, glm::vec2(HudArrangement::POWER_UP), 1, false);
    }
}

// The held spell's panel covers its button (the controls move it there); its name goes
// beside it on the middle's side, or over it from its outer edge when the spells stand in a
// row and a neighbour is beside it.
void HudLayout::PlaceSelectedSpell(float grow) {
    if (SceneObject* panel = selectedSpell.get()) Grow(*panel, grow);
    Text* label = selectedSpellLabel.get();
    if (!label) return;
    RectTransform& r = RectTransform::Of(label->sceneObject());
    if (arrangement_.spellsInRow) {
        r.anchorMin = r.anchorMax = {0, 1};
        r.pivot = {0, 0};
        r.anchoredPosition = {0, HudArrangement::GAP};
    } else {
        r.anchorMin = r.anchorMax = {1, 0.5f};
        r.pivot = {0, 0.5f};
        r.anchoredPosition = {HudArrangement::GAP, 0};
    }
    label->alignment = TextAnchor::MIDDLE_LEFT;
    if (mirrored_) {
        MirrorRect(r);
        label->alignment = TextAnchor::MIDDLE_RIGHT;
    }
}

}  // namespace pm
