// Turns the scene's UI into a UIDrawList: canvases back to front, images as quads (or radial
// fans) tinted by their colour and their groups' alpha, labels as glyph quads from per-font,
// per-size atlases. Pure CPU work, so what the UI pass draws can be checked without a GPU.
// A missing picture draws as a plain rect; a label with no usable font is skipped (once
// logged).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/backend/sdl/gl/GlyphAtlas.h"
#include "platform/backend/sdl/gl/UIDrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"

namespace pm {

class Scene;
class SceneObject;
class Image;
class Text;
struct UIGroupState;

class UIPainter {
public:
    // Labels without a font of their own (or whose font cannot be loaded) use this one.
    std::string defaultFontPath = "AldotheApache";

    // Lays the UI out (UI::UpdateLayout) and fills `out` with everything it shows.
    void Paint(Scene& scene, UIDrawList& out);

    // The atlas for a font at a pixel size, made on first use.
    GlyphAtlas& AtlasFor(const std::shared_ptr<Font>& font, int pixelSize);
    // By resource path, cached here (failures too) so drawing does not resolve paths.
    std::shared_ptr<Sprite> SpriteAt(const std::string& path);
    std::shared_ptr<Font> FontAt(const std::string& path);

private:
    void PaintImage(const Image& image, const SceneObject& object, float alpha, UIDrawList& out);
    void PaintText(const Text& text, const SceneObject& object, float alpha, UIDrawList& out);

    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<Font>> fonts_;
    std::map<std::pair<const Font*, int>, std::unique_ptr<GlyphAtlas>> atlases_;
    std::set<std::string> warnedFonts_;
};

}  // namespace pm
