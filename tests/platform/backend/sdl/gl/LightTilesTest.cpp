// The screen tiles each point light can reach: every pixel a light lights must be in a tile
// that carries its bit, or the lit shader would cut its glow off at a tile's edge.
#include "platform/backend/sdl/gl/LightTiles.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace pm {
namespace {

constexpr int W = 1280, H = 720;

// The game's kind of view: orthographic, tilted down onto the floor and turned a little.
glm::mat4 TiltedView() {
    const glm::mat4 projection = glm::ortho(-12.8f, 12.8f, -7.2f, 7.2f, 0.1f, 100.0f);
    const glm::mat4 view =
        glm::lookAt(glm::vec3(4.0f, 14.0f, -9.0f), glm::vec3(6.0f, 0.0f, 5.0f), {0, 1, 0});
    return projection * view;
}

glm::ivec2 PixelOf(const glm::mat4& viewProjection, const glm::vec3& p) {
    const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * W),
            static_cast<int>((ndc.y * 0.5f + 0.5f) * H)};
}

TEST(LightTilesTest, EveryPointInALightsReachIsInATileWithItsBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-2.0f, 14.0f), up(0.0f, 1.5f), unit(-1, 1);
    std::vector<LightTiles::Light> lights;
    for (int i = 0; i < LightTiles::MAX_LIGHTS; ++i)
        lights.push_back({{across(random), up(random), across(random)}, 0.5f + i * 0.6f});
    const glm::mat4 vp = TiltedView();
    LightTiles tiles;
    tiles.Build(lights, vp, W, H);
    ASSERT_EQ(tiles.columns(), W / LightTiles::TILE);
    ASSERT_EQ(tiles.rows(), H / LightTiles::TILE);
    int checked = 0;
    for (int n = 0; n < 20000; ++n) {
        const size_t i = static_cast<size_t>(n) % lights.size();
        glm::vec3 offset(unit(random), unit(random), unit(random));
        if (glm::length(offset) > 1.0f) continue;
        const glm::vec3 p = lights[i].position + offset * lights[i].range;
        const glm::ivec2 px = PixelOf(vp, p);
        if (px.x < 0 || px.y < 0 || px.x >= W || px.y >= H) continue;
        ++checked;
        ASSERT_TRUE(tiles.MaskAt(px.x, px.y) & (1u << i))
            << "light " << i << " misses pixel " << px.x << "," << px.y;
    }
    EXPECT_GT(checked, 5000);
}

TEST(LightTilesTest, ALightMarksOnlyTheTilesAroundIt) {
    const glm::mat4 vp = TiltedView();
    const LightTiles::Light light{{6.0f, 0.5f, 5.0f}, 2.0f};
    LightTiles tiles;
    tiles.Build({light}, vp, W, H);
    const glm::ivec2 centre = PixelOf(vp, light.position);
    EXPECT_EQ(tiles.MaskAt(centre.x, centre.y), 1u);
    // The view is 25.6 units wide: a reach of 2 covers well under a third of the screen.
    int marked = 0;
    for (uint8_t mask : tiles.masks()) marked += mask != 0;
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, static_cast<int>(tiles.masks().size()) / 9);
    EXPECT_EQ(tiles.MaskAt(0, 0), 0u);
    EXPECT_EQ(tiles.MaskAt(W - 1, H - 1), 0u);
}

struct EdgeCase {
    const char* name;
    std::vector<LightTiles::Light> lights;
    int width, height;
    int markedTiles;  // -1: every tile
};

class LightTilesEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LightTilesEdgeTest, MarksThisManyTiles) {
    const EdgeCase& c = GetParam();
    LightTiles tiles;
    tiles.Build(c.lights, TiltedView(), c.width, c.height);
    EXPECT_EQ(tiles.columns(), (c.width + LightTiles::TILE - 1) / LightTiles::TILE);
    int marked = 0;
    for (uint8_t mask : tiles.masks()) marked += mask != 0;
    if (c.markedTiles < 0)
        EXPECT_EQ(marked, static_cast<int>(tiles.masks().size()));
    else
        EXPECT_EQ(marked, c.markedTiles);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightTilesEdgeTest,
    ::testing::Values(
        EdgeCase{"NoLights", {}, W, H, 0}, EdgeCase{"ZeroRange", {{{6, 0.5f, 5}, 0.0f}}, W, H, 0},
        EdgeCase{"NegativeRange", {{{6, 0.5f, 5}, -3.0f}}, W, H, 0},
        EdgeCase{"FarOffTheScreen", {{{500, 0.5f, 500}, 2.0f}}, W, H, 0},
        EdgeCase{"WiderThanTheView", {{{6, 0.5f, 5}, 200.0f}}, W, H, -1},
        // A screen that is not a whole number of tiles still has a tile for its last pixels.
        EdgeCase{"OddScreen", {{{6, 0.5f, 5}, 200.0f}}, 391, 845, -1},
        EdgeCase{"NoScreen", {{{6, 0.5f, 5}, 2.0f}}, 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(LightTilesTest, OnlyTheFirstLightsGetABit) {
    std::vector<LightTiles::Light> lights(LightTiles::MAX_LIGHTS + 3, {{6, 0.5f, 5}, 200.0f});
    LightTiles tiles;
    tiles.Build(lights, TiltedView(), W, H);
    EXPECT_EQ(tiles.MaskAt(W / 2, H / 2), 0xFFu);
}

TEST(LightTilesTest, APerspectiveEyeInsideTheReachMarksEverything) {
    const glm::vec3 eye(0, 3, -5);
    const glm::mat4 vp = glm::perspective(1.0f, 16.0f / 9.0f, 0.1f, 100.0f) *
                         glm::lookAt(eye, glm::vec3(0), glm::vec3(0, 1, 0));
    LightTiles tiles;
    tiles.Build({{eye + glm::vec3(0.5f, 0, 0), 2.0f}}, vp, W, H);
    for (uint8_t mask : tiles.masks()) ASSERT_EQ(mask, 1u);
}

}  // namespace
}  // namespace pm
