#include "tutorial/TutorialMoveAreaPlacer.h"

#include <algorithm>
#include <array>

#include "game/Engine.h"
#include "game/GameSettings.h"
#include "input/Controls.h"
#include "level/LevelArea.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace pm {
namespace {

constexpr float RIM = 1.0f;     // cells round the arena: its border and a little air
constexpr float HEIGHT = 1.3f;  // world units: trees and characters stand this tall
constexpr float GAP = 0.02f;    // of the screen's smaller side, between the area and the rest
constexpr float THUMB_HEIGHT = 0.27f;  // where a thumb rests, as a share of the safe height
// A room that takes the area at this share of its size is worth keeping the thumb's side for.
constexpr float GOOD_ENOUGH = 0.75f;

struct Room {
    float x0, y0, x1, y1;
};

// The centre nearest `want` for a span `side` long between `lo` and `hi`. A span as long as
// the room has a single centre, and rounding must not make its range empty.
float CentreWithin(float want, float lo, float hi, float side) {
    const float first = lo + side / 2;
    return std::clamp(want, first, std::max(first, hi - side / 2));
}

}  // namespace

PixelRect TutorialMoveAreaPlacer::ArenaOnScreen(const Camera& camera, const LevelArea& level) {
    const float x0 = -0.5f - RIM, z0 = -0.5f - RIM;
    const float x1 = static_cast<float>(level.width) - 0.5f + RIM;
    const float z1 = static_cast<float>(level.height) - 0.5f + RIM;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float x : {x0, x1})
        for (float z : {z0, z1})
            for (float y : {0.0f, HEIGHT}) {
                const glm::vec3 p = camera.WorldToScreenPoint({x, y, z});
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TutorialMoveAreaPlacer::Spot TutorialMoveAreaPlacer::ChooseSpot(const PixelRect& safe, float top,
                                                                const PixelRect& arena,
                                                                float maxSide, bool preferLeft) {
    const float g = GAP * std::min(safe.width, safe.height);
    const float left = safe.x + g, right = safe.x + safe.width - g;
    const float bottom = safe.y + g, ceiling = std::min(top, safe.y + safe.height) - g;
    const Room beside[2] = {{arena.x + arena.width + g, bottom, right, ceiling},
                            {left, bottom, arena.x - g, ceiling}};
    // The thumb's side first, then under the arena, the other side and over it.
    const std::array<Room, 4> rooms = {
        beside[preferLeft ? 1 : 0], Room{left, bottom, right, arena.y - g},
        beside[preferLeft ? 0 : 1], Room{left, arena.y + arena.height + g, right, ceiling}};
    // The first room that takes the area nearly whole; else the largest there is.
    const Room* chosen = nullptr;
    float chosenSide = 0;
    for (const Room& r : rooms) {
        const float side = std::min({r.x1 - r.x0, r.y1 - r.y0, maxSide});
        if (side >= GOOD_ENOUGH * maxSide) {
            chosen = &r;
            chosenSide = side;
            break;
        }
        if (side > chosenSide) {
            chosen = &r;
            chosenSide = side;
        }
    }
    Spot spot;
    if (!chosen || chosenSide <= 0) return spot;
    const Room& r = *chosen;
    const float thumbX = safe.x + safe.width * (preferLeft ? 0.26f : 0.74f);
    const float thumbY = safe.y + safe.height * THUMB_HEIGHT;
    spot.side = chosenSide;
    spot.centre = {CentreWithin(thumbX, r.x0, r.x1, chosenSide),
                   CentreWithin(thumbY, r.y0, r.y1, chosenSide)};
    return spot;
}

void TutorialMoveAreaPlacer::Start() {
    if (SceneObject* a = area.get()) designedSize_ = RectTransform::Of(*a).sizeDelta;
}

void TutorialMoveAreaPlacer::Update() {
    SceneObject* a = area.get();
    Engine* e = engine.get();
    const LevelSection* level = e ? e->currentLevelSection.get() : nullptr;
    const Camera* camera = Camera::main(scene());
    if (!a || !level || !level->area || !camera || designedSize_.x <= 0) return;
    // Never from under a finger: the drag that the area asks for starts on it.
    if (const Controls* c = e->controls.get(); c && c->HasActiveTouch()) return;
    RectTransform& r = RectTransform::Of(*a);
    const RectTransform::Frame parent = r.ParentFrame();  // the safe area
    float top = parent.rect.y + parent.rect.height;
    if (SceneObject* c = card.get()) top = std::min(top, RectTransform::Of(*c).screenRect().y);
    const bool leftHand = scene().Module<GameSettings>().leftHanded();
    const Spot spot = ChooseSpot(parent.rect, top, ArenaOnScreen(*camera, *level->area),
                                 designedSize_.x * parent.scale.x, leftHand);
    if (spot.side <= 0) return;  // no room anywhere: it stays where it was
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = designedSize_;
    const float scale = spot.side / (designedSize_.x * parent.scale.x);
    a->localScale = {scale, scale, 1};
    r.SetScreenPosition(spot.centre, parent);
}

}  // namespace pm
