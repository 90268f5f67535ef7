/*
 * Picks the panel that takes keys and pads, keeps one of its buttons focused and draws a ring
 * round it. Each frame Update asks ActivePanel for the panel, lets Refocus switch to it when it
 * has changed, applies the move, press or back input, and ends in PlaceRing, which shows the
 * outcome. The panel, its focused button and the buttons earlier panels were left on are kept
 * between frames. Reachable is the shared test for a button that may hold the focus; it hit-tests
 * screen positions, so the layout is brought up to date before a new focus is chosen.
 */
#include "ui/FocusRing.h"

#include <cmath>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRegistry.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

// An empty reference counts as not shown, so a caller may dereference the group once this has
// returned true.
bool Shown(const Ref<CanvasGroup>& group) {
    const CanvasGroup* g = group.get();
    return g && UIRegistry::IsShown(g->sceneObject());
}

bool AnyDown(Input& input, std::initializer_list<const char*> keys,
             std::initializer_list<const char*> pad) {
    for (const char* k : keys)
        if (input.GetKeyDown(k)) return true;
    for (const char* b : pad)
        if (input.GetPadButtonDown(b)) return true;
    return false;
}

}  // namespace

SceneObject* FocusRing::ActivePanel() const {
    const GUIController* g = gui.get();
    if (g) {
        // Alerts lie over everything else; the first shown is the one on top.
        for (const Ref<CanvasGroup>* alert : {&g->alertCanvas, &g->selectorAlertCanvas,
                                              &g->deathAlertCanvas, &g->powerUpAlertCanvas})
            if (Shown(*alert)) return &(*alert)->sceneObject();
    }
    // The menu ranks below the alerts and above the results and the selector. When it is closed,
    // has no panels or its last one is gone, the search falls through to those two.
    if (const MenuController* m = menu.get(); m && m->IsOpen() && !m->panels().empty())
        if (CanvasGroup* top = m->panels().back().get()) return &top->sceneObject();
    if (g && Shown(g->endPanel)) return &g->endPanel->sceneObject();
    if (g && Shown(g->levelSelectorPanel)) return &g->levelSelectorPanel->sceneObject();
    return nullptr;
}

void FocusRing::Update() {
    Input& input = scene().Module<Input>();
    // Touches are read before the keys, so a key or pad press in the same frame as a new touch
    // still leaves the ring shown.
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began) shown_ = false;  // a finger needs no ring
    SceneObject* panel = ActivePanel();
    if (panel != panel_.get()) Refocus(panel);
    if (panel) {
        // The focused button can disappear or be covered while its panel stays on top, so it is
        // tested again each frame before a move or a press starts from it.
        if (Button* f = focused_.get(); !f || !Reachable(*f)) focused_ = DefaultButton(*panel);
        const Move move = ReadMove(input);
        const bool press = AnyDown(input, {"Return", "Space"}, {"a"});
        const bool back = input.GetPadButtonDown("b");
        if (move != Move::NONE || press || back) shown_ = true;
        // The move comes before the press: when both arrive in one frame, the press lands on the
        // button just moved to. Without a neighbour that way the focus stays where it is; it does
        // not wrap round.
        if (move != Move::NONE)
            if (Button* next = Neighbour(*panel, move)) focused_ = next;
        if (press)
            if (Button* f = focused_.get()) Press(*f);
        // Esc does the same through the controls; B is the pad's Esc.
        if (back)
            if (MenuController* m = menu.get(); m && m->IsOpen()) m->EscapePressed();
    }
    // This runs without a panel too, so the ring vanishes when the last panel closes.
    PlaceRing();
}

// Gives one direction per frame. With several down at once the first in the order left, right, up,
// down wins, so there are no diagonal moves.
FocusRing::Move FocusRing::ReadMove(Input& input) const {
    if (AnyDown(input, {"Left"}, {"dpleft"})) return Move::LEFT;
    if (AnyDown(input, {"Right"}, {"dpright"})) return Move::RIGHT;
    if (AnyDown(input, {"Up"}, {"dpup"})) return Move::UP;
    if (AnyDown(input, {"Down"}, {"dpdown"})) return Move::DOWN;
    return Move::NONE;
}

void FocusRing::Refocus(SceneObject* panel) {
    // Dropping the old entry of the panel being left, before adding the new one, keeps at most one
    // entry per panel. Entries whose panel no longer exists go at the same time, which stops the
    // list from growing.
    std::erase_if(left_, [&](const auto& e) { return !e.first || e.first.get() == panel_.get(); });
    if (panel_ && focused_) left_.emplace_back(panel_.get(), focused_.get());
    panel_ = panel;
    focused_ = nullptr;
    if (!panel) return;
    // The panel may have appeared this very frame, and Reachable below needs its buttons at their
    // final positions.
    UI::UpdateLayout(scene());
    for (const auto& [where, button] : left_)
        if (where.get() == panel && button && Reachable(*button)) focused_ = button.get();
    if (!focused_) focused_ = DefaultButton(*panel);
}

bool FocusRing::Reachable(const Button& button) const {
    SceneObject& o = button.sceneObject();
    if (!UIRegistry::IsShown(o)) return false;
    const EventSystem* events = scene().FindModule<EventSystem>();
    if (!events) return false;
    // The hit test at the centre must give this very button. One covered there by something else,
    // such as a button of an alert on top, is refused even though it is shown.
    const glm::vec2 c = RectTransform::Of(o).screenCenter();
    // A locked level still answers a tap (with what opens it), so it takes the ring too.
    return events->ButtonAt(c) == &button || events->LockedButtonAt(c) == &button;
}

Button* FocusRing::DefaultButton(SceneObject& panel) const {
    UI::UpdateLayout(scene());
    if (const GUIController* g = gui.get())
        if (std::optional<size_t> primary = g->PrimaryAlertButton(panel))
            for (Button* b : panel.GetComponentsInChildren<Button>())
                if (Reachable(*b) && b->sceneObject().parent() &&
                    b->sceneObject().parent()->child(*primary) == &b->sceneObject())
                    return b;
    // The selector opens on its levels, not on the difficulty row above them.
    if (const GUIController* g = gui.get();
        g && g->levelSelectorPanel && &g->levelSelectorPanel->sceneObject() == &panel)
        if (const SceneObject* levels = g->levelSelectorButtonsCanvas.get())
            for (size_t i = 0; i < levels->childCount(); ++i)
                if (Button* b = levels->child(i)->GetComponent<Button>(); b && Reachable(*b))
                    return b;
    // Otherwise the first in reading order: the top row, then from the left.
    Button* best = nullptr;
    glm::vec2 bestAt{0.0f};
    for (Button* b : panel.GetComponentsInChildren<Button>()) {
        if (!Reachable(*b)) continue;
        const glm::vec2 at = RectTransform::Of(b->sceneObject()).screenCenter();
        // Screen y grows upwards, and centres within one pixel count as the same row. With the
        // best so far at (200, 300), one at (100, 300.5) replaces it for being further left, while
        // one at (400, 302) replaces it for being higher.
        if (!best || at.y > bestAt.y + 1 || (at.y > bestAt.y - 1 && at.x < bestAt.x)) {
            best = b;
            bestAt = at;
        }
    }
    return best;
}

Button* FocusRing::Neighbour(SceneObject& panel, Move move) const {
    const Button* from = focused_.get();
    if (!from) return DefaultButton(panel);
    const PixelRect here = RectTransform::Of(from->sceneObject()).screenRect();
    const glm::vec2 origin{here.x + here.width / 2, here.y + here.height / 2};
    const bool across = move == Move::LEFT || move == Move::RIGHT;
    const glm::vec2 dir = move == Move::LEFT    ? glm::vec2(-1, 0)
                          : move == Move::RIGHT ? glm::vec2(1, 0)
                          : move == Move::UP    ? glm::vec2(0, 1)
                                                : glm::vec2(0, -1);
    // Lying in line beats lying to the side; then the nearest that way; then the straightest.
    constexpr float OUT_OF_LINE = 1e6f;
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Button* b : panel.GetComponentsInChildren<Button>()) {
        if (b == from || !Reachable(*b)) continue;
        const PixelRect there = RectTransform::Of(b->sceneObject()).screenRect();
        const glm::vec2 d =
            glm::vec2(there.x + there.width / 2, there.y + there.height / 2) - origin;
        const float along = glm::dot(d, dir);
        // Requires more than a pixel of travel, so buttons in the same column do not count as left
        // or right of each other through rounding.
        if (along <= 1) continue;  // not that way
        // In line means that the two rectangles overlap across the direction of the move; merely
        // touching edges do not count.
        const bool inLine = across
                                ? there.y < here.y + here.height && here.y < there.y + there.height
                                : there.x < here.x + here.width && here.x < there.x + there.width;
        const float side = std::abs(across ? d.y : d.x);
        const float score = (inLine ? 0 : OUT_OF_LINE) + along + 0.01f * side;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

void FocusRing::Press(Button& button) {
    // As a tap on its centre, so the button's press, release and click all run as for a finger.
    EventSystem& events = scene().Module<EventSystem>();
    const glm::vec2 c = RectTransform::Of(button.sceneObject()).screenCenter();
    // Each press takes a fresh pointer id, used for both its down and its up.
    const int id = nextPointer_++;
    events.PointerDown(id, c);
    events.PointerUp(id, c);
}

void FocusRing::PlaceRing() {
    CanvasGroup* group = ring.get();
    if (!group) return;
    const Button* f = focused_.get();
    const bool visible = shown_ && f && panel_.get() && Reachable(*f);
    group->alpha = visible ? 1.0f : 0.0f;
    if (!visible) return;
    const PixelRect r = RectTransform::Of(f->sceneObject()).screenRect();
    RectTransform& rect = RectTransform::Of(group->sceneObject());
    // With anchors and pivot at the bottom left corner, anchoredPosition is that corner and
    // sizeDelta the full size. A button at x 100 and 50 wide gives a ring at 94 and 62 wide, six
    // pixels beyond either side.
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
    rect.anchoredPosition = {r.x - RING_MARGIN, r.y - RING_MARGIN};
    rect.sizeDelta = {r.width + 2 * RING_MARGIN, r.height + 2 * RING_MARGIN};
}

}  // namespace pm
