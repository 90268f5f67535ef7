/*
 * Keeps a fixed pool of text labels and floats them over characters on the screen. Build fills the
 * pool; Show claims an entry, restarts its age and places it; Advance then ages the live entries
 * and either places them again or hides them for reuse. Both paths end in Place, which works out
 * fade, pop and rise from the entry's age, so no animation state is kept between frames.
 */
#include "ui/DamageNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "characters/Character.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pm {
namespace {

// Where the n-th number of a volley on one character starts, in font sizes: beside the
// first ones, then a row higher.
glm::vec2 SpreadOf(int n) {
    constexpr float COLUMNS[] = {0.0f, -1.1f, 1.1f, -2.2f, 2.2f};
    // Five columns, then the next of four rows, then the pattern repeats: n = 7 gives {1.1, 0.9},
    // and n = 20 is back at {0, 0}.
    return {COLUMNS[n % 5], 0.9f * static_cast<float>(n / 5 % 4)};
}

// Fast at first, then slowing: half the lifetime already gives 0.75 of the rise.
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

}  // namespace

void DamageNumbers::Build(Scene& scene, SceneObject& parent) {
    if (built_ > 0) return;
    for (Entry& e : entries_) {
        SceneObject* o = scene.CreateObject("DamageNumber", &parent);
        RectTransform& r = RectTransform::Of(*o);
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = {400, 120};  // wide enough for any figure at the largest size
        Text* t = o->AddComponent<Text>();
        t->alignment = TextAnchor::MIDDLE_CENTER;
        t->outline = true;
        t->outlineColor = {0.08f, 0.05f, 0.04f, 1};
        t->raycastTarget = false;
        // Format writes at most 15 characters and a terminator, so later assignments fit in this
        // capacity.
        t->text.reserve(15);
        e.label = t;
        Hide(e);
        ++built_;
    }
}

void DamageNumbers::Format(float amount, char (&out)[16]) {
    // The sign is dropped here and only a gain gets its plus back: -12.4 reads "12", 0.3 reads
    // "+1". The cap below keeps the text within the buffer.
    const long whole = std::max(1L, std::lround(std::fabs(amount)));
    std::snprintf(out, sizeof out, amount > 0 ? "+%ld" : "%ld", std::min(whole, 999999L));
}

DamageNumbers::Entry* DamageNumbers::FreeOrOldest() {
    Entry* oldest = nullptr;
    for (Entry& e : entries_) {
        // Entries without a label are passed over, so null comes back only when no label is
        // usable.
        if (!e.label) continue;
        if (!e.live) return &e;
        if (!oldest || e.age > oldest->age) oldest = &e;
    }
    return oldest;
}

void DamageNumbers::Show(Character& target, float amount, FeedbackKind kind, const Camera* camera,
                         glm::vec2 screenSize) {
    // Counted before an entry is claimed, so the new number does not count itself: with two others
    // younger than 0.27 s it takes spread index 2.
    int recent = 0;  // numbers on this character still near their start
    for (const Entry& e : entries_)
        if (e.live && e.target.get() == &target && e.age < LIFETIME * 0.3f) ++recent;
    Entry* e = FreeOrOldest();
    if (!e) return;  // not built: nowhere to show it
    char text[16];
    Format(amount, text);
    Text* label = e->label.get();
    label->text.assign(text);
    label->color = FeedbackColor(kind);
    label->sceneObject().SetActive(true);
    e->target = &target;
    e->kind = kind;
    e->age = 0;
    e->spread = SpreadOf(recent);
    e->live = true;
    Place(*e, target, camera, screenSize);
}

void DamageNumbers::Hide(Entry& e) {
    e.live = false;
    e.target = nullptr;
    if (Text* t = e.label.get()) t->sceneObject().SetActive(false);
}

void DamageNumbers::Advance(float deltaTime, const Camera* camera, glm::vec2 screenSize) {
    for (Entry& e : entries_) {
        if (!e.live) continue;
        Character* target = e.target.get();
        e.age += deltaTime;
        // A character removed with its level takes its numbers along.
        if (!e.label || !target || e.age >= LIFETIME) {
            Hide(e);
            continue;
        }
        Place(e, *target, camera, screenSize);
    }
}

void DamageNumbers::Place(Entry& e, Character& target, const Camera* camera, glm::vec2 screenSize) {
    Text* label = e.label.get();
    const float side = std::max(1.0f, std::min(screenSize.x, screenSize.y));
    const int fontSize = std::max(12, static_cast<int>(std::lround(side * FONT_SHARE)));
    const float t = e.age / LIFETIME;
    label->fontSize = fontSize;
    label->outlineDistance = glm::vec2(1, -1) * std::max(1.0f, fontSize / 14.0f);
    // Opaque up to 0.55 of the lifetime, then a straight fade: at t = 0.775 alpha is 0.5.
    label->color.a = t < FADE_START ? 1.0f : 1 - (t - FADE_START) / (1 - FADE_START);
    // A short pop as it appears, then it settles while it rises.
    const float pop = 1 + 0.35f * std::max(0.0f, 1 - e.age / 0.12f);
    // The scale starts at 1.35 and is back to 1 after 0.12 s.
    label->sceneObject().localScale = {pop, pop, 1};
    // Without a camera the label keeps its last position, though its size and fade are already up
    // to date.
    if (!camera) return;
    const glm::vec3 head = target.sceneObject().position() + glm::vec3(0, HEAD_HEIGHT, 0);
    const glm::vec3 p = camera->WorldToScreenPoint(head);
    const glm::vec2 at = glm::vec2(p.x, p.y) + e.spread * static_cast<float>(fontSize) +
                         glm::vec2(0, side * RISE_SHARE * EaseOut(t));
    RectTransform::Of(label->sceneObject()).SetScreenPosition(at);
}

int DamageNumbers::liveCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

}  // namespace pm
