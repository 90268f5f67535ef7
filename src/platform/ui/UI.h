// Questions about the whole UI of a scene: what lies under a screen point, in which order
// elements are drawn, and the per-frame layout pass.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace pm {

class Scene;
class SceneObject;
class Canvas;

class UI {
public:
    // Elements under a screen point (bottom-left pixels), topmost first: canvases by sort
    // order, then later siblings and deeper children above earlier ones. Only active objects
    // with an enabled raycast-target graphic or button count, and only where every opacity
    // group above them blocks raycasts. Rect edges count as inside.
    static std::vector<Ref<SceneObject>> RaycastAll(Scene& scene, glm::vec2 screenPoint);
    static bool IsPointerOverUI(Scene& scene, glm::vec2 screenPoint);

    // Fits safe areas, then arranges every enabled horizontal layout, parents before children,
    // and every enabled grid.
    // The event system runs it before touches are dispatched and again before drawing.
    static void UpdateLayout(Scene& scene);

    // Root canvases, back to front (sort order; the one created later wins a tie).
    static std::vector<Canvas*> RootCanvases(Scene& scene);
    // Every active object of every root canvas, back to front, with what its groups make of
    // it. Do not create or destroy objects from the visitor.
    using Visitor = std::function<void(SceneObject&, const UIGroupState&)>;
    static void ForEachInDrawOrder(Scene& scene, const Visitor& visit);

    // Carries an enabled graphic with raycastTarget set, or an enabled button.
    static bool IsRaycastTarget(const SceneObject& object);
};

}  // namespace pm
