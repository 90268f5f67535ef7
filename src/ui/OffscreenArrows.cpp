#include "ui/OffscreenArrows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "characters/NPC.h"
#include "game/Engine.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pm {
namespace {

// How far `p` lies outside `r` (0 inside), and how deep inside it (0 outside).
float Outside(glm::vec2 p, const PixelRect& r) {
    const glm::vec2 lo(r.x, r.y), hi(r.x + r.width, r.y + r.height);
    return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec2(0)));
}
float Inside(glm::vec2 p, const PixelRect& r) {
    if (!r.Contains(p.x, p.y)) return 0;
    return std::min({p.x - r.x, r.x + r.width - p.x, p.y - r.y, r.y + r.height - p.y});
}

bool Overlaps(glm::vec2 centre, float half, const PixelRect& r) {
    return centre.x + half > r.x && centre.x - half < r.x + r.width && centre.y + half > r.y &&
           centre.y - half < r.y + r.height;
}

// Shown when every group over it is: a hidden HUD element hides no enemy.
bool ShownOnScreen(const SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const SceneObject* at = &o; at; at = at->parent())
        if (const CanvasGroup* g = at->GetComponent<CanvasGroup>(); g && g->alpha <= 0)
            return false;
    return true;
}

}  // namespace

std::optional<OffscreenArrows::Arrow> OffscreenArrows::Place(glm::vec2 target,
                                                             const PixelRect& safe,
                                                             const std::vector<PixelRect>& hud,
                                                             float size, float fadeRange) {
    // Out of view by this much: off the safe area, or under a HUD element.
    float hidden = Outside(target, safe);
    for (const PixelRect& r : hud) hidden = std::max(hidden, Inside(target, r));
    if (hidden <= 0) return std::nullopt;
    const float half = size * 0.5f;
    const glm::vec2 lo(safe.x + half, safe.y + half),
        hi(safe.x + safe.width - half, safe.y + safe.height - half);
    if (lo.x > hi.x || lo.y > hi.y) return std::nullopt;  // no room for an arrow
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // Where the line from the middle of the screen to the enemy leaves the arrows' frame (or
    // the enemy itself, when it is on screen under the HUD) ...
    glm::vec2 at = glm::clamp(target, lo, hi);
    const glm::vec2 towards = target - centre;
    if (Outside(target, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}) > 0) {
        float t = 1;
        for (int axis = 0; axis < 2; ++axis)
            if (towards[axis] != 0)
                t = std::min(
                    t, ((towards[axis] > 0 ? hi[axis] : lo[axis]) - centre[axis]) / towards[axis]);
        at = centre + towards * std::max(t, 0.0f);
    }
    // ... then in along that line until the arrow is clear of every HUD element.
    const glm::vec2 in = centre - at;
    const float length = glm::length(in);
    constexpr float STEP = 4;
    for (float moved = 0; moved < length; moved += STEP) {
        const glm::vec2 p = at + (length > 0 ? in / length * moved : glm::vec2(0));
        if (std::none_of(hud.begin(), hud.end(),
                         [&](const PixelRect& r) { return Overlaps(p, half, r); })) {
            at = p;
            break;
        }
    }
    Arrow arrow;
    arrow.position = at;
    const glm::vec2 d = target - at;
    arrow.angle = glm::length(d) > 0 ? glm::degrees(std::atan2(d.y, d.x)) : 0.0f;
    arrow.alpha = fadeRange > 0 ? std::clamp(hidden / fadeRange, 0.0f, 1.0f) : 1.0f;
    return arrow;
}

glm::vec4 OffscreenArrows::KindColour(NPCType type) {
    // Each kind's body colour, lightened where the body is dark so the arrow still shows.
    static const std::array<glm::vec4, 10> colours{{
        {0.44f, 0.84f, 0.35f, 1},  // Moss Slime
        {0.7f, 0.85f, 0.3f, 1},    // Goblin
        {0.36f, 0.78f, 0.94f, 1},  // Frost Imp
        {0.8f, 0.65f, 0.45f, 1},   // Brute
        {0.7f, 0.4f, 0.9f, 1},     // Witch
        {0.58f, 0.48f, 0.82f, 1},  // Fox
        {0.72f, 0.76f, 0.82f, 1},  // Iron
        {0.82f, 0.62f, 0.3f, 1},   // Mite
        {0.9f, 0.97f, 1.0f, 1},    // Warden
        {1.0f, 0.45f, 0.25f, 1},   // Cinder, by its glow
    }};
    const size_t i = static_cast<size_t>(type);
    return i < colours.size() ? colours[i] : glm::vec4(1);
}

glm::vec4 OffscreenArrows::TurnRect(float angle) {
    float turns = std::fmod(angle / (360.0f / TURNS), static_cast<float>(TURNS));
    if (turns < 0) turns += TURNS;
    const int k = static_cast<int>(std::lround(turns)) % TURNS;
    // Cells of a 4 x 4 sheet read row by row from the top; fractions count from the bottom.
    const float col = static_cast<float>(k % 4), rowFromTop = static_cast<float>(k / 4);
    return {col / 4, (3 - rowFromTop) / 4, (col + 1) / 4, (4 - rowFromTop) / 4};
}

bool OffscreenArrows::Playing() const {
    const Engine* e = engine.get();
    return e && !e->camera.isIntro && e->player && e->currentLevelSection;
}

std::vector<PixelRect> OffscreenArrows::HudRects() const {
    std::vector<PixelRect> rects;
    for (const Ref<SceneObject>& ref : hud)
        if (const SceneObject* o = ref.get(); o && ShownOnScreen(*o))
            if (const RectTransform* r = o->GetComponent<RectTransform>())
                rects.push_back(r->screenRect());
    return rects;
}

void OffscreenArrows::Update() {
    shown_.clear();
    const Camera* camera = Camera::main(scene());
    const Screen* screen = scene().FindModule<Screen>();
    if (Playing() && camera && screen) {
        const LevelSection& level = *engine->currentLevelSection;
        const float scale = RectTransform::Of(sceneObject()).ComputeFrame().scale.y;
        PixelRect safe = screen->safeArea();
        const float margin = EDGE_MARGIN * scale;
        safe = {safe.x + margin, safe.y + margin, safe.width - 2 * margin,
                safe.height - 2 * margin};
        const std::vector<PixelRect> rects = HudRects();
        const Camera::ScreenMapping map = camera->ScreenMap();
        int index = 0;
        for (const Ref<NPC>& ref : level.npcs) {
            // The first arrows fill the set; placing more for a crowd would only be thrown away.
            if (static_cast<int>(shown_.size()) == MAX_ARROWS) break;
            const NPC* n = ref.get();
            if (!n) continue;  // the dump skips these too
            const int at = index++;
            if (n->hp <= 0 || n->isFriend) continue;  // one standing still counts too
            const glm::vec3 p = n->sceneObject().position() + glm::vec3(0, BODY_HEIGHT, 0);
            if (std::optional<Arrow> a =
                    Place(glm::vec2(map(p)), safe, rects, SIZE * scale, FADE_RANGE * scale)) {
                a->npc = at;
                a->type = n->type();
                shown_.push_back(*a);
            }
        }
    }
    // The images follow; the ones left over are left blank.
    for (size_t i = 0; i < arrows.size(); ++i) {
        Image* image = arrows[i].get();
        if (!image) continue;
        if (i >= shown_.size()) {
            image->color.a = 0;
            continue;
        }
        const Arrow& a = shown_[i];
        image->color = KindColour(a.type);
        image->color.a = a.alpha;
        image->uvRect = TurnRect(a.angle);
        RectTransform::Of(image->sceneObject()).SetScreenPosition(a.position);
    }
}

}  // namespace pm
