// What the UI pass draws: images as quads in their rects tinted by colour and group alpha,
// radial fills as fans, labels as glyph quads (behind them their outlines) from the right atlas,
// canvases back to front; missing pictures draw plain, missing fonts skip with one warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/backend/sdl/gl/TextLayout.h"
#include "platform/backend/sdl/gl/UIPainter.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIFixture.h"
#include "support/TempDir.h"

namespace pm {
namespace {

// Paints small canvases through UIPainter into a UIDrawList and checks the vertices, indices and
// commands that come out. The fixture points Resources at a temporary folder that holds a picture
// and, if this machine has it, a font; sprite and font paths are looked up there. The resource
// root and the RenderResources cache are shared beyond one test, so the constructor sets them up
// and the destructor undoes that. Label tests skip themselves when no font could be copied.
constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Creates the parent folder first, because ofstream does not make folders. The stream is a
// temporary, so the file is flushed and closed when the statement ends.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class UIPainterTest : public test::UIFixture {
protected:
    // The old root is saved in the initialiser list, before the body replaces it. The cache is
    // emptied so that a resource loaded under another root cannot answer for the same path here.
    UIPainterTest() : oldRoot_(Resources::root()) {
        Resources::SetRoot(assets.path());
        RenderResources::ClearCache();
        if (std::filesystem::exists(DEJAVU)) {
            std::filesystem::create_directories(assets.path() / "Fonts");
            std::filesystem::copy_file(DEJAVU, assets.path() / "Fonts/Label.ttf");
        }
        // A 4 x 2 picture, red on top, blue below (rows top first, as PNG has them).
        std::vector<uint8_t> rgba;
        // Pixels 0 to 3 are the top row, with red 255 and blue 0; 4 to 7 are the bottom row, the
        // other way round. The cast is needed because 255 - red is an int, which braces do not
        // narrow to a byte.
        for (int i = 0; i < 8; ++i) {
            uint8_t red = i < 4 ? 255 : 0;
            rgba.insert(rgba.end(), {red, 0, static_cast<uint8_t>(255 - red), 255});
        }
        std::string png;
        // The encoder hands its bytes to the callback with &png as context; appending keeps the
        // picture whole even if they come in several pieces. The last argument is the row stride:
        // 4 pixels of 4 bytes make 16.
        stbi_write_png_to_func(
            [](void* out, void* data, int size) {
                static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            },
            &png, 4, 2, 4, rgba.data(), 16);
        Write(assets.path() / "Textures/Star.png", png);
        painter.defaultFontPath = "Fonts/Label";
    }
    // Runs before the members are destroyed, so the cache is emptied and the root restored while
    // the temporary folder still exists.
    ~UIPainterTest() override {
        RenderResources::ClearCache();
        Resources::SetRoot(oldRoot_);
    }
    bool HaveFont() const { return std::filesystem::exists(assets.path() / "Fonts/Label.ttf"); }
    void Paint() {
        list.Clear();
        painter.Paint(scene, list);
    }
    // The screen rect covered by quad `q` (4 vertices each, in order of drawing).
    PixelRect QuadRect(size_t q) const {
        // Vertices 0 and 2 of a quad are its lower left and upper right corners. The index is
        // right only if everything drawn before quad q has four vertices too.
        glm::vec2 lo = list.vertices()[q * 4].position, hi = list.vertices()[q * 4 + 2].position;
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    test::TempDir assets;
    std::filesystem::path oldRoot_;
    UIPainter painter;
    UIDrawList list;
};

TEST_F(UIPainterTest, ImagesAreQuadsInTheirRectsTintedByTheirGroupsCanvasesBackToFront) {
    // The canvas with the higher order is created first, so painting in order of creation would
    // fail the test.
    SceneObject* top = MakeCanvas("Top", 5);
    SceneObject* back = MakeCanvas("Back", 0);
    SceneObject* fading = MakePanel("Fading", top, {200, 100}, {80, 40});
    fading->GetComponent<Image>()->color = {1, 0.5f, 0, 0.8f};
    AddGroup(fading, 0.5f, true);
    SceneObject* under = MakePanel("Under", back, {640, 360}, {1280, 720});
    SceneObject* hidden = MakePanel("Hidden", back, {10, 10}, {10, 10});
    AddGroup(hidden, 0.0f, false);
    MakePanel("Off", back, {10, 10}, {10, 10})->GetComponent<Image>()->SetEnabled(false);
    MakePanel("Inactive", back, {10, 10}, {10, 10})->SetActive(false);

    Paint();
    // Two quads remain, Under and Fading. Zero group alpha, a disabled image and an inactive
    // object each add no vertices.
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(QuadRect(0).width, 1280);  // the back canvas first
    PixelRect r = QuadRect(1);
    // Panels are placed by their centre: 200 - 80 / 2 = 160 across and 100 - 40 / 2 = 80 up.
    EXPECT_EQ(r.x, 160);
    EXPECT_EQ(r.y, 80);
    EXPECT_EQ(r.width, 80);
    EXPECT_EQ(r.height, 40);
    // The group's alpha scales the image's alpha alone: 0.8 * 0.5 = 0.4, with red, green and blue
    // unchanged.
    EXPECT_EQ(list.vertices()[4].color, glm::vec4(1, 0.5f, 0, 0.4f));
    // Two plain quads in a row: one draw.
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    EXPECT_FALSE(list.commands()[0].source.texture);

    // A phone held upright: the canvas scales from 1280 wide down to 390.
    screen.SetSize(390, 844);
    // With Under gone, Fading becomes quad 0.
    under->SetActive(false);
    Paint();
    r = QuadRect(0);
    // The scale is 390 / 1280, so the width of 80 becomes about 24.4 and the left edge at 160
    // becomes 48.75.
    EXPECT_NEAR(r.width, 80 * 390 / 1280.0f, 1e-3f);
    EXPECT_NEAR(r.x, 160 * 390 / 1280.0f, 1e-3f);
}

TEST_F(UIPainterTest, SpritesSampleTheirPictureAndMissingOnesDrawPlainWithOneWarning) {
    SceneObject* canvas = MakeCanvas("Canvas");
    MakePanel("Star", canvas, {100, 100}, {50, 50})->GetComponent<Image>()->sprite =
        "Textures/Star";
    MakePanel("Gone", canvas, {300, 100}, {50, 50})->GetComponent<Image>()->sprite =
        "Textures/Gone";
    LogCapture log;
    Paint();
    // The second paint meets the missing picture again and must not add a second warning.
    Paint();
    // A textured and a plain quad have different sources, so they cannot share a draw as two plain
    // ones do.
    ASSERT_EQ(list.commands().size(), 2u);
    const auto& star = list.commands()[0].source.texture;
    ASSERT_TRUE(star);
    EXPECT_EQ(star->width(), 4);
    // Row 1 is the upper of the two rows here, so y counts from the bottom, the reverse of the row
    // order in the PNG. That agrees with uv (0, 0) at the quad's lower left corner.
    EXPECT_EQ(star->GetPixel(0, 1), glm::vec4(1, 0, 0, 1));  // top row red
    EXPECT_EQ(list.vertices()[0].uv, glm::vec2(0, 0));
    EXPECT_EQ(list.vertices()[2].uv, glm::vec2(1, 1));
    EXPECT_FALSE(list.commands()[1].source.texture);
    EXPECT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1);
    EXPECT_TRUE(log.Contains("Textures/Gone"));
}

TEST_F(UIPainterTest, RadialFillsDrawAFanAndFullOrPlainOnesAQuad) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* cooldown = MakePanel("Cooldown", canvas, {100, 100}, {100, 100})->GetComponent<Image>();
    cooldown->fillMethod = FillMethod::RADIAL_360;
    // 0.3 of a turn is 108 degrees clockwise from the top. That passes the corner at 45 degrees
    // but not the next at 135, so the fan has one corner and two triangles.
    cooldown->SetFillAmount(0.3f);  // top, the top-right corner, then on to the right edge
    Paint();
    ASSERT_EQ(list.vertices().size(), 4u);  // centre, top middle, corner, end
    EXPECT_EQ(list.indices().size(), 6u);
    EXPECT_EQ(list.vertices()[0].position, glm::vec2(100, 100));
    EXPECT_EQ(list.vertices()[1].position, glm::vec2(100, 150));
    EXPECT_EQ(list.vertices()[2].position, glm::vec2(150, 150));
    EXPECT_EQ(list.vertices()[0].uv, glm::vec2(0.5f));

    cooldown->SetFillAmount(0.0f);
    Paint();
    EXPECT_TRUE(list.vertices().empty());
    cooldown->SetFillAmount(1.0f);
    Paint();
    EXPECT_EQ(list.vertices().size(), 4u);
}

TEST_F(UIPainterTest, SliderFillsShowTheValue) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* bar = MakeElement("HealthBar", canvas, {200, 100}, {300, 20});
    Slider* slider = bar->AddComponent<Slider>();
    SceneObject* fill = MakePanel("Fill", bar, {0, 0}, {0, 0});
    // The fill has no size of its own. It stretches over the bar, and the slider then sets how
    // much of the bar it covers.
    RectTransform::Of(*fill).StretchToParent();
    slider->SetFillRect(&RectTransform::Of(*fill));
    slider->SetValue(0.25f);
    Paint();
    ASSERT_EQ(list.vertices().size(), 4u);
    // The bar is centred at 200 and 300 wide, so it starts at 50; a quarter of 300 is 75.
    EXPECT_EQ(QuadRect(0).x, 50);
    EXPECT_EQ(QuadRect(0).width, 75);
}

TEST_F(UIPainterTest, LabelsAreGlyphQuadsWhereTheLayoutPutsThemOutlinesBehind) {
    if (!HaveFont()) GTEST_SKIP() << "no DejaVu font on this machine";
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* label = MakeElement("Wait", canvas, {640, 360}, {400, 80});
    Text* text = label->AddComponent<Text>();
    text->text = "WAIT";
    text->font = "Fonts/Label";
    text->fontSize = 50;
    text->alignment = TextAnchor::MIDDLE_CENTER;
    text->color = {1, 1, 1, 0.5f};
    Paint();
    ASSERT_EQ(list.vertices().size(), 16u);
    ASSERT_EQ(list.commands().size(), 1u);
    GlyphAtlas* atlas = list.commands()[0].source.atlas;
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->pixelSize(), 50);

    auto font = painter.FontAt("Fonts/Label");
    TextBlock block =
        TextLayout::Layout(*font, "WAIT", 50, {440, 320, 400, 80}, TextAnchor::MIDDLE_CENTER);
    const GlyphAtlas::Glyph& w = atlas->Get('W');
    PixelRect first = QuadRect(0);
    EXPECT_EQ(first.x, block.glyphs[0].pen.x + w.xOffset);
    EXPECT_EQ(first.y + first.height, block.glyphs[0].pen.y + w.yOffset);
    EXPECT_EQ(first.width, w.width);
    // The glyph's top row sits at the top of the quad.
    EXPECT_EQ(list.vertices()[1].uv, glm::vec2(atlas->UvRect(w).x, atlas->UvRect(w).y));
    EXPECT_EQ(list.vertices()[0].color, text->color);

    text->outline = true;
    text->outlineDistance = {3, 3};
    Paint();
    // One outline picture a glyph, three pixels larger each way, behind the glyphs.
    ASSERT_EQ(list.vertices().size(), 16u * 2);
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(list.vertices()[0].position - list.vertices()[16].position, glm::vec2(-3, -3));
    EXPECT_EQ(list.vertices()[2].position - list.vertices()[18].position, glm::vec2(3, 3));
    const GlyphAtlas::Glyph& ring = atlas->GetOutline('W', {3, 3});
    EXPECT_EQ(list.vertices()[1].uv, glm::vec2(atlas->UvRect(ring).x, atlas->UvRect(ring).y));
    EXPECT_EQ(list.vertices()[16].color, text->color);  // the glyphs themselves on top
    EXPECT_EQ(list.commands().size(), 1u);

    // Twice the reference size on screen: glyphs rasterised at twice the size.
    screen.SetSize(2560, 1440);
    Paint();
    EXPECT_EQ(list.commands()[0].source.atlas->pixelSize(), 100);
}

TEST_F(UIPainterTest, LabelsFallBackToTheDefaultFontAndSkipWithOneWarningWithoutAny) {
    if (!HaveFont()) GTEST_SKIP() << "no DejaVu font on this machine";
    SceneObject* canvas = MakeCanvas("Canvas");
    Text* text = MakeElement("Label", canvas, {100, 100}, {200, 50})->AddComponent<Text>();
    text->text = "Hi";
    text->font = "Fonts/Missing";
    LogCapture log;
    Paint();
    EXPECT_EQ(list.vertices().size(), 8u);  // in the default font

    // The fallback path is changed after a paint that succeeded with the old one. The next paint
    // must use the new path, not the font found before.
    painter.defaultFontPath = "Fonts/AlsoMissing";
    for (int i = 0; i < 3; ++i) Paint();
    EXPECT_TRUE(list.vertices().empty());
    EXPECT_EQ(log.Count(LogLevel::WARNING), 3);  // each missing file once, then the label once
    EXPECT_TRUE(log.Contains("not drawn"));
}

}  // namespace
}  // namespace pm
