// The place and size of a UI element: anchors in its parent's rect, a pivot, an offset and a
// size in reference pixels, scaled to physical screen pixels by the canvas and the objects'
// scales. The scene object's local scale (x, y) scales the element about its pivot; its
// position and rotation are not used by the UI.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Screen.h"

namespace pm {

class RectTransform : public Component {
public:
    // Fractions of the parent rect; equal min and max pin the element to a point.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    // The point of the element (fractions of its own rect) that anchoredPosition places.
    glm::vec2 pivot{0.5f};
    // Pivot offset from the anchors' reference point, in reference pixels.
    glm::vec2 anchoredPosition{0.0f};
    // Size beyond the anchors' span, in reference pixels (the whole size when anchors meet).
    glm::vec2 sizeDelta{100.0f};
    // Moves the element by this many reference pixels on top of wherever its anchors or a
    // layout group place it (a shake); layout groups never touch it.
    glm::vec2 displacement{0.0f};

    // The element as laid out: its screen rect and the physical pixels per reference pixel
    // for whatever is laid out inside it.
    struct Frame {
        PixelRect rect;
        glm::vec2 scale{1.0f};
    };
    Frame ComputeFrame() const;
    // The space this element is laid out in: the nearest parent element, or the whole screen.
    Frame ParentFrame() const;
    // The space any child of `parent` is laid out in (the whole screen for none).
    static Frame FrameUnder(const SceneObject* parent, Scene& scene);
    // ComputeFrame with the parent's frame already known (what ParentFrame gives), so a
    // caller that lays the element out more than once a frame climbs the parents once.
    Frame ComputeFrameIn(const Frame& parent) const;

    PixelRect screenRect() const { return ComputeFrame().rect; }
    glm::vec2 screenCenter() const;
    // Size in this element's own reference pixels.
    glm::vec2 size() const;

    // Edges relative to the anchors, as a designer sets a stretched element.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Anchors at the parent's corners, no offsets: the element covers its parent.
    void StretchToParent();
    // Moves the element so its pivot lands on a screen point (a health bar over a head).
    void SetScreenPosition(glm::vec2 screenPoint);
    void SetScreenPosition(glm::vec2 screenPoint, const Frame& parent);

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(SceneObject& object);

    // ComputeFrameIn for an element known to carry no root canvas, without looking for one:
    // for a caller that lays out many such elements a frame.
    Frame LaidOutIn(const Frame& parent) const;

private:
    // The whole screen when this element carries a root canvas; none otherwise.
    bool RootCanvasFrame(Frame& out) const;
};

}  // namespace pm
