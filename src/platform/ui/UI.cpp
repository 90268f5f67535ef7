/*
 * Walks the root canvases' object trees back to front, handing each active object to a visitor
 * with the combined state of its canvas groups. RaycastAll uses that walk and reverses what it
 * collects, so the last drawn comes first. UpdateLayout goes through the lists in UIScene instead,
 * and hit tests read the rects it leaves behind.
 */
#include "platform/ui/UI.h"

#include <algorithm>

#include "platform/core/ComponentCast.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIScene.h"

namespace pm {
namespace {

// The state is passed by value, so a group affects its own subtree and not its siblings. An
// inactive or dying object ends the walk for everything below it.
void Visit(SceneObject& object, UIGroupState state, const UI::Visitor& visit) {
    if (!object.activeSelf() || object.destroying()) return;
    state = CanvasGroup::Combine(state, object);
    visit(object, state);
    for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.child(i), state, visit);
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

}  // namespace

std::vector<Canvas*> UI::RootCanvases(Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene.Module<UIScene>().canvases())
        if (c->isRootCanvas() && c->IsActiveAndEnabled()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

void UI::ForEachInDrawOrder(Scene& scene, const Visitor& visit) {
    for (Canvas* canvas : RootCanvases(scene)) {
        SceneObject& root = canvas->sceneObject();
        UIGroupState above;
        // A root canvas may hang below other objects whose groups still count, so the walk starts
        // from their state.
        if (root.parent()) above = CanvasGroup::StateOf(*root.parent());
        Visit(root, above, visit);
    }
}

bool UI::IsRaycastTarget(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        // A graphic that ignores touches does not end the search: a button on the same object
        // still makes it a target.
        if (auto* g = ComponentAs<const Graphic>(c.get()); g && g->raycastTarget) return true;
        if (ComponentAs<const Button>(c.get())) return true;
    }
    return false;
}

std::vector<Ref<SceneObject>> UI::RaycastAll(Scene& scene, glm::vec2 point) {
    std::vector<Ref<SceneObject>> hits;
    ForEachInDrawOrder(scene, [&](SceneObject& object, const UIGroupState& state) {
        if (!state.blocksRaycasts || !IsRaycastTarget(object)) return;
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect && rect->screenRect().Contains(point.x, point.y)) hits.emplace_back(&object);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool UI::IsPointerOverUI(Scene& scene, glm::vec2 point) {
    return !RaycastAll(scene, point).empty();
}

void UI::UpdateLayout(Scene& scene) {
    UIScene& ui = scene.Module<UIScene>();
    // Safe areas go first since rows and grids below them measure their own size. Fit does not
    // check for a disabled component, unlike Arrange, so the check is made here.
    for (SafeArea* area : ui.safeAreas())
        if (area->IsActiveAndEnabled()) area->Fit();
    std::vector<HorizontalLayoutGroup*> groups = ui.layoutGroups();
    // A nested row measures itself after its parent row has placed it; equal depths keep the
    // list's order.
    std::stable_sort(groups.begin(), groups.end(), [](const auto* a, const auto* b) {
        return Depth(a->sceneObject()) < Depth(b->sceneObject());
    });
    for (HorizontalLayoutGroup* group : groups) group->Arrange();
    // A grid places its cells in its own reference pixels, so its order among the rows does
    // not matter.
    for (GridLayoutGroup* grid : ui.grids()) grid->Arrange();
}

}  // namespace pm
