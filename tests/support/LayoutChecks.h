// Checks of a laid-out screen that the layout tests share: rects inside others and apart,
// how a label's text falls in its rect as the painter lays it out, and contrast of colours.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

#include "platform/backend/sdl/gl/TextLayout.h"
#include "platform/core/Screen.h"
#include "platform/render/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pm::test {

inline bool Inside(const PixelRect& inner, const PixelRect& outer, float e = 0.5f) {
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

inline bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The label's text as the painter places it in the label's rect.
inline TextBlock LaidOut(const Font& font, const Text& label) {
    RectTransform::Frame frame = RectTransform::Of(label.sceneObject()).ComputeFrame();
    const float size = std::round(static_cast<float>(label.fontSize) * frame.scale.y);
    return TextLayout::Layout(font, label.text, size, frame.rect, label.alignment);
}

// The box the label's words take on screen as the painter places them: from the left of the
// widest line to its right, from the block's top to its bottom.
inline PixelRect InkRect(const Font& font, const Text& label) {
    const PixelRect rect = RectTransform::Of(label.sceneObject()).screenRect();
    const TextBlock block = LaidOut(font, label);
    float left = rect.x + rect.width, right = rect.x;
    const float anchorX = AnchorFraction(label.alignment).x;
    for (const TextLine& line : block.lines) {
        const float x = rect.x + (rect.width - line.width) * anchorX;
        left = std::min(left, x);
        right = std::max(right, x + line.width);
    }
    if (block.lines.empty()) return {rect.x, rect.y, 0, 0};
    const float anchorY = AnchorFraction(label.alignment).y;
    const float top = rect.y + anchorY * rect.height + (1 - anchorY) * block.height;
    return {left, top - block.height, std::max(0.0f, right - left), block.height};
}

// Every line as wide as the rect at most and all of them as tall, outline included.
inline bool TextFits(const Font& font, const Text& label) {
    const PixelRect rect = RectTransform::Of(label.sceneObject()).screenRect();
    const TextBlock block = LaidOut(font, label);
    const float outline = label.outline ? std::abs(label.outlineDistance.x) : 0.0f;
    for (const TextLine& line : block.lines)
        if (line.width + outline > rect.width + 0.5f) return false;
    return block.height <= rect.height + 0.5f;
}

inline float Luminance(glm::vec4 c) {
    auto channel = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

inline float Contrast(glm::vec4 a, glm::vec4 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A translucent colour as it shows over an opaque one.
inline glm::vec4 Over(glm::vec4 top, glm::vec4 below) {
    return glm::vec4(glm::vec3(top) * top.a + glm::vec3(below) * (1 - top.a), 1);
}

}  // namespace pm::test
