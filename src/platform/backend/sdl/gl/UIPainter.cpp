/*
 * Walks the scene's UI in draw order and turns each enabled image and label into geometry in a
 * UIDrawList. Paint updates the layout first, because both painters read rects that depend on it,
 * and it appends to the list without clearing it. Pictures, fonts and glyph atlases are kept in
 * maps that live as long as the painter. The list refers to atlases by raw pointer, so the painter
 * must outlive the use of what it painted.
 */
#include "platform/backend/sdl/gl/UIPainter.h"

#include <cmath>

#include "platform/backend/sdl/gl/RadialFill.h"
#include "platform/backend/sdl/gl/TextLayout.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace pm {
namespace {

UIQuad QuadOf(const PixelRect& r) {
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}, {0, 0}, {1, 1}};
}

}  // namespace

// The entry goes in as null before the load, so a path that fails is remembered as null and not
// tried again.
std::shared_ptr<Sprite> UIPainter::SpriteAt(const std::string& path) {
    auto [it, added] = sprites_.try_emplace(path);
    if (added) it->second = RenderResources::LoadSprite(path);  // warns once when missing
    return it->second;
}

// An empty path gives null without a load, which lets a label that names no font fall through to
// the default one.
std::shared_ptr<Font> UIPainter::FontAt(const std::string& path) {
    auto [it, added] = fonts_.try_emplace(path);
    if (added && !path.empty()) it->second = RenderResources::LoadFont(path);
    return it->second;
}

// The key holds the font's bare address, so a font must stay alive as long as its entry. Those
// from FontAt do, since fonts_ keeps them. Each atlas sits behind a unique_ptr, so the reference
// stays good as the map grows.
GlyphAtlas& UIPainter::AtlasFor(const std::shared_ptr<Font>& font, int pixelSize) {
    auto& atlas = atlases_[{font.get(), pixelSize}];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(font, pixelSize);
    return *atlas;
}

void UIPainter::Paint(Scene& scene, UIDrawList& out) {
    UI::UpdateLayout(scene);
    UI::ForEachInDrawOrder(scene, [&](SceneObject& object, const UIGroupState& state) {
        if (state.alpha <= 0.0f) return;
        // An object with both an image and a label draws them in component order, the later one on
        // top.
        for (const auto& c : object.components()) {
            if (!c->enabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get()))
                PaintImage(*image, object, state.alpha, out);
            else if (auto* text = dynamic_cast<const Text*>(c.get()))
                PaintText(*text, object, state.alpha, out);
        }
    });
}

void UIPainter::PaintImage(const Image& image, const SceneObject& object, float alpha,
                           UIDrawList& out) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    PixelRect r = rect->screenRect();
    glm::vec4 color = image.color;
    color.a *= alpha;
    if (r.width <= 0.0f || r.height <= 0.0f || color.a <= 0.0f) return;

    UIQuad quad = QuadOf(r);
    UISource source;
    if (!image.sprite.empty()) {
        if (std::shared_ptr<Sprite> sprite = SpriteAt(image.sprite); sprite && sprite->texture) {
            const glm::vec4 uv = sprite->uvRect();
            const glm::vec2 lo(uv.x, uv.y), hi(uv.z, uv.w);
            // The image's uvRect is a fraction of the sprite's own rect, not of the whole texture.
            // With a sprite from u 0.5 to 0.75 and an image rect from 0 to 0.5, the quad samples
            // 0.5 to 0.625.
            quad.uvMin = glm::mix(lo, hi, glm::vec2(image.uvRect.x, image.uvRect.y));
            quad.uvMax = glm::mix(lo, hi, glm::vec2(image.uvRect.z, image.uvRect.w));
            source.texture = sprite->texture;
        }
    }
    // A full radial image needs no fan and takes the plain quad below.
    if (image.fillMethod == FillMethod::RADIAL_360 && image.fillAmount() < 1.0f) {
        out.AddFan(quad, RadialFill::Fan(image.fillAmount(), image.fillClockwise), color, source);
        return;
    }
    out.AddQuad(quad, color, source);
}

void UIPainter::PaintText(const Text& text, const SceneObject& object, float alpha,
                          UIDrawList& out) {
    if (text.text.empty()) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    glm::vec4 color = text.color;
    color.a *= alpha;
    if (color.a <= 0.0f) return;

    std::shared_ptr<Font> font = FontAt(text.font);
    if (!font) font = FontAt(defaultFontPath);
    if (!font) {
        // The set is keyed by the label's font name, so labels sharing a name log one warning
        // between them, not one a frame.
        if (warnedFonts_.insert(text.font).second)
            Log::Warning("no font for labels of font \"" + text.font + "\" (nor the default \"" +
                         defaultFontPath + "\"); their text is not drawn");
        return;
    }
    RectTransform::Frame frame = rect->ComputeFrame();
    // Sizes are reference pixels; glyphs are rasterised at the size they show.
    int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize) * frame.scale.y));
    // Only the vertical scale sets the size: 20 at scale 1.5 gives 30 pixels, while 10 at 0.04
    // gives 0.4, rounds to 0 and draws nothing.
    if (pixelSize <= 0) return;
    GlyphAtlas& atlas = AtlasFor(font, pixelSize);
    TextBlock block = TextLayout::Layout(*font, text.text, static_cast<float>(pixelSize),
                                         frame.rect, text.alignment);
    UISource source{nullptr, &atlas};

    auto emit = [&](const glm::vec4& tint, auto&& glyphOf) {
        for (const PlacedGlyph& placed : block.glyphs) {
            const GlyphAtlas::Glyph& g = glyphOf(placed.codepoint);
            if (g.width <= 0 || g.height <= 0) continue;
            // The pen is on the baseline with y upwards, and the offset leads to the glyph's
            // top-left corner. A pen at (100, 50), offset (1, 12) and an 8 x 14 glyph give a quad
            // from (101, 48) to (109, 62).
            glm::vec2 topLeft = placed.pen + glm::vec2(g.xOffset, g.yOffset);
            glm::vec4 uv = atlas.UvRect(g);
            UIQuad quad{{topLeft.x, topLeft.y - static_cast<float>(g.height)},
                        {topLeft.x + static_cast<float>(g.width), topLeft.y},
                        {uv.x, uv.w},   // bottom-left: the glyph's last row
                        {uv.z, uv.y}};  // top-right: its first row
            out.AddQuad(quad, tint, source);
        }
    };
    // Emitted before the text itself so that it lies behind. Its alpha is multiplied by the
    // text's, which already includes the group's, so both fade together.
    if (text.outline) {
        glm::vec4 tint = text.outlineColor;
        tint.a *= color.a;
        // Whole pixels keep the copies on the glyph grid: a distance of 1 at scale 1.4 becomes 1.
        const glm::ivec2 d(glm::round(text.outlineDistance * frame.scale));
        // The four shifted copies behind the glyphs, as one picture a glyph.
        emit(tint, [&](uint32_t c) -> const GlyphAtlas::Glyph& { return atlas.GetOutline(c, d); });
    }
    emit(color, [&](uint32_t c) -> const GlyphAtlas::Glyph& { return atlas.Get(c); });
}

}  // namespace pm
