/*
 * Computes where an element lies on the screen by climbing to the nearest parent element, whose
 * own frame is computed the same way, until a root canvas or the bare screen ends the climb. No
 * frame is stored, so each query sees the current anchors, offsets and scales. The setters work
 * backwards, from a wanted edge or screen point to the stored fields.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace pm {

RectTransform::Frame RectTransform::ParentFrame() const {
    return FrameUnder(sceneObject().parent(), scene());
}

RectTransform::Frame RectTransform::FrameUnder(const SceneObject* parent, Scene& scene) {
    // Objects without a RectTransform are passed over, so their local scale has no effect on what
    // lies below them.
    for (const SceneObject* o = parent; o; o = o->parent())
        if (const RectTransform* r = o->GetComponent<RectTransform>()) return r->ComputeFrame();
    const Screen& screen = scene.Module<Screen>();
    return {{0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())},
            glm::vec2(1.0f)};
}

// A root canvas fills the screen whatever its anchors, offsets and local scale say; a nested
// canvas returns false and is laid out like other elements.
bool RectTransform::RootCanvasFrame(Frame& out) const {
    const Canvas* canvas = sceneObject().GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return false;
    const Screen& screen = scene().Module<Screen>();
    out = {{0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())},
           glm::vec2(canvas->ComputeScaleFactor())};
    return true;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    Frame root;
    return RootCanvasFrame(root) ? root : LaidOutIn(ParentFrame());
}

RectTransform::Frame RectTransform::ComputeFrameIn(const Frame& parent) const {
    Frame root;
    return RootCanvasFrame(root) ? root : LaidOutIn(parent);
}

RectTransform::Frame RectTransform::LaidOutIn(const Frame& parent) const {
    glm::vec2 origin(parent.rect.x, parent.rect.y);
    glm::vec2 span(parent.rect.width, parent.rect.height);
    glm::vec2 lo = origin + anchorMin * span;
    glm::vec2 hi = origin + anchorMax * span;
    // On one axis, with a parent 800 wide at 0, parent scale 2, anchors and pivot 0.5, position 10
    // and sizeDelta 100, the pivot lands at 400 + 20 = 420. Local scale 0.5 makes the extent 100
    // and the corner 370, while the pivot stays at 420.
    glm::vec2 pivotPoint =
        lo + (hi - lo) * pivot + (anchoredPosition + displacement) * parent.scale;
    glm::vec2 scale(sceneObject().localScale.x, sceneObject().localScale.y);
    glm::vec2 extent = ((hi - lo) + sizeDelta * parent.scale) * scale;
    glm::vec2 corner = pivotPoint - extent * pivot;
    return {{corner.x, corner.y, extent.x, extent.y}, parent.scale * scale};
}

glm::vec2 RectTransform::screenCenter() const {
    PixelRect r = screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The frame's scale includes the element's own local scale, so dividing by it cancels that out; an
// axis scaled to 0 reports 0.
glm::vec2 RectTransform::size() const {
    Frame f = ComputeFrame();
    return {f.scale.x != 0 ? f.rect.width / f.scale.x : 0.0f,
            f.scale.y != 0 ? f.rect.height / f.scale.y : 0.0f};
}

// Keeps the opposite edge still: with pivot 0.5, position 0 and size 100, moving the min from -50
// to -30 gives size 80 and position 10, so the max stays at 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 change = value - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (1.0f - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::StretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
    SetScreenPosition(screenPoint, ParentFrame());
}

// Inverts the pivot step of LaidOutIn but leaves out displacement, which still shifts the element
// on top. An axis whose parent scale is 0 gets offset 0 instead of a division by zero.
void RectTransform::SetScreenPosition(glm::vec2 screenPoint, const Frame& parent) {
    glm::vec2 origin(parent.rect.x, parent.rect.y);
    glm::vec2 span(parent.rect.width, parent.rect.height);
    glm::vec2 lo = origin + anchorMin * span;
    glm::vec2 hi = origin + anchorMax * span;
    glm::vec2 reference = lo + (hi - lo) * pivot;
    glm::vec2 offset = screenPoint - reference;
    anchoredPosition = {parent.scale.x != 0 ? offset.x / parent.scale.x : 0.0f,
                        parent.scale.y != 0 ? offset.y / parent.scale.y : 0.0f};
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (RectTransform* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

}  // namespace pm
