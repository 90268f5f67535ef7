// Every enemy kind's outline stands off every floor it can stand on: the mean luminance of
// its rim against the mean luminance of each level's tinted floor tiles is at least 3:1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "characters/CharacterModel.h"
#include "config/Config.h"
#include "game/ids/MaterialIds.h"
#include "game/ids/ObjectIds.h"
#include "level/Landscape.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Texture.h"
#include "support/GameFixture.h"

namespace pm {
namespace {

// Relative luminance of an sRGB colour (0..1 channels), as contrast ratios are taken.
float Luminance(glm::vec3 c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// The outline is the part of a model drawn without a normal (unlit, its own colour).
std::optional<float> OutlineLuminance(const Mesh& mesh) {
    float sum = 0;
    int count = 0;
    for (size_t v = 0; v < mesh.vertices.size(); ++v)
        if (v < mesh.normals.size() && v < mesh.colors.size() &&
            glm::length(mesh.normals[v]) < 1e-6f) {
            sum += Luminance(glm::vec3(mesh.colors[v]));
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum / static_cast<float>(count);
}

// The mean luminance of the floor tiles under one grid colour. Lighting is left out: the sun
// and the ambient light together only brighten an upward face, so this is the darkest the
// floor gets and the ratio found is the least one.
float FloorLuminance(const Texture& atlas, const glm::vec4& gridColor) {
    double sum = 0;
    for (int y = 0; y < atlas.height(); ++y)
        for (int x = 0; x < atlas.width(); ++x)
            sum += Luminance(
                glm::min(glm::vec3(atlas.GetPixel(x, y)) * glm::vec3(gridColor), glm::vec3(1)));
    return static_cast<float>(sum / (static_cast<double>(atlas.width()) * atlas.height()));
}

class OutlineContrastTest : public test::GameFixture {};

TEST_F(OutlineContrastTest, EveryEnemyKindStandsOffEveryFloorTheme) {
    Start();
    std::shared_ptr<Material> grid = RenderResources::LoadMaterial(MaterialIds::GRID);
    ASSERT_TRUE(grid);
    std::shared_ptr<Texture> atlas = RenderResources::LoadTexture(grid->texturePath);
    ASSERT_TRUE(atlas);
    // The darkest floor of each theme the levels use.
    std::map<Landscape::Theme, float> darkest;
    for (const LevelConfigModel& level : Singleton<Config>::Instance()->GetLevelConfigModels()) {
        const glm::vec4 tint(level.gridColor.r, level.gridColor.g, level.gridColor.b, 1);
        const Landscape::Theme theme = Landscape::ThemeFor(tint);
        const float l = FloorLuminance(*atlas, tint);
        auto [it, added] = darkest.try_emplace(theme, l);
        if (!added) it->second = std::min(it->second, l);
    }
    ASSERT_GE(darkest.size(), 5u) << "the levels use fewer floor themes than expected";
    for (const char* path : ObjectIds::ENEMY_MODELS) {
        std::shared_ptr<Mesh> mesh = OutlinedCharacterMesh(RenderResources::LoadMesh(path));
        ASSERT_TRUE(mesh) << path;
        const std::optional<float> outline = OutlineLuminance(*mesh);
        ASSERT_TRUE(outline) << path << " has no outline";
        float least = 1e9f;
        for (const auto& [theme, floor] : darkest) {
            least = std::min(least, Contrast(*outline, floor));
            EXPECT_GE(Contrast(*outline, floor), 3.0f)
                << path << " on " << Landscape::ThemeName(theme) << ": outline " << *outline
                << ", floor " << floor;
        }
        std::printf("%s: least outline contrast %.1f:1\n", path, least);
    }
}

}  // namespace
}  // namespace pm
