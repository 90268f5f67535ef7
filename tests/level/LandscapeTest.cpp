// The land round the arena: its theme by level, a layout that repeats and keeps off the
// arena, and scenery that changes nothing of the game.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "level/Landscape.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshFilter.h"
#include "support/GameFixture.h"

namespace pm {
namespace {

using Theme = Landscape::Theme;

// Each row pairs a grid colour with its expected land, and a failure prints the expected land's
// name. The close pairs matter most: in the Twin Towers row blue leads red by only 0.1 and the
// land must be STONE, while in the FROST row it leads by 0.3.
TEST(LandscapeThemeTest, EachLevelsGridColourPicksItsLand) {
    const struct {
        glm::vec4 gridColor;
        Theme theme;
    } cases[] = {
        {{0.5f, 0.85f, 0.45f, 0.6f}, Theme::MEADOW},  // Mossy Meadow
        {{0.8f, 0.7f, 0.45f, 0.6f}, Theme::FEN},      // Fox Hollow
        {{0.6f, 0.8f, 0.9f, 0.6f}, Theme::FROST},     // Frost Fen
        {{1.0f, 0.6f, 0.45f, 0.6f}, Theme::EMBER},    // Cinder Throne
        {{0.65f, 0.65f, 0.7f, 0.6f}, Theme::STONE},   // Golem Gate
        {{0.7f, 0.7f, 0.8f, 0.6f}, Theme::STONE},     // Twin Towers: grey, not frost
        {{0.55f, 0.7f, 0.4f, 0.6f}, Theme::SWAMP},    // Swamp of Mites
    };
    for (const auto& c : cases)
        EXPECT_EQ(Landscape::ThemeFor(c.gridColor), c.theme) << Landscape::ThemeName(c.theme);
}

// Gives the straight-line distance from p to the rectangle lo..hi, and 0 inside it or on its edge.
// On each axis at most one of lo - p and p - hi is positive, and the outer max clears negatives.
// With lo (0, 0) and hi (10, 10), the point (13, 14) gives (3, 4) and so 5.
float OutsideBy(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
    return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec2(0)));
}

TEST(LandscapeLayoutTest, RepeatsForASeedAndKeepsOffTheArenaAndInsideTheMap) {
    // The same heights go to Layout and to the distance check below, so both measure a piece
    // alike.
    auto heightOf = [](const std::string& path) {
        return path.find("tree") != std::string::npos ? 1.5f : 0.5f;
    };
    // These are ground coordinates: the y of each vector holds a z of the world.
    const glm::vec2 mapMin(-80, -30), mapMax(130, 60);
    for (Theme theme :
         {Theme::MEADOW, Theme::SWAMP, Theme::FEN, Theme::FROST, Theme::EMBER, Theme::STONE})
        for (glm::ivec2 size : {glm::ivec2(10, 10), glm::ivec2(22, 22), glm::ivec2(14, 8)}) {
            SCOPED_TRACE(Landscape::ThemeName(theme));
            const auto a = Landscape::Layout(size.x, size.y, theme, 16, mapMin, mapMax, heightOf);
            const auto b = Landscape::Layout(size.x, size.y, theme, 16, mapMin, mapMax, heightOf);
            const auto other =
                Landscape::Layout(size.x, size.y, theme, 17, mapMin, mapMax, heightOf);
            // An empty layout would pass the loop over the pieces without checking anything.
            ASSERT_FALSE(a.empty());
            EXPECT_EQ(a, b);
            EXPECT_NE(a, other);
            // Cells are centred on whole coordinates, so 14 cells reach from -0.5 to 13.5 before
            // RIM widens the rectangle on each side.
            const glm::vec2 lo(-0.5f - Landscape::RIM),
                hi(size.x - 0.5f + Landscape::RIM, size.y - 0.5f + Landscape::RIM);
            for (const Landscape::Piece& p : a) {
                const float away = OutsideBy({p.x, p.z}, lo, hi);
                EXPECT_GE(away, Landscape::CLEAR_EDGE) << p.model << " at " << p.x << ", " << p.z;
                // This is the scaled height less DROP. Only a positive remainder asks for more
                // distance: a piece that rises by 1 must stand at least CLEAR_EDGE + 1.3 away.
                const float rises = heightOf(p.model) * p.scale - Landscape::DROP;
                if (rises > 0) {
                    EXPECT_GE(away, Landscape::CLEAR_EDGE + 1.3f * rises) << p.model;
                }
                EXPECT_TRUE(p.x >= mapMin.x && p.x <= mapMax.x && p.z >= mapMin.y &&
                            p.z <= mapMax.y);
            }
        }
}

class LandscapeGameTest : public test::GameFixture {};

TEST_F(LandscapeGameTest, EveryLevelGetsItsLandWithoutTouchingTheGame) {
    Engine& e = Start();
    Landscape* land = e.flat->GetComponent<Landscape>();
    ASSERT_NE(land, nullptr);
    for (int index : {0, 1, 5, 9, 13, 16}) {
        SCOPED_TRACE(index);
        // The land draws nothing from the game's random source.
        Random::InitState(99);
        // The first value after the seed is noted, then the seed is set again. If Build drew even
        // one number, the next Value would be the second of the sequence and differ.
        const float expected = Random::Value();
        Random::InitState(99);
        land->Build(22, 22, glm::vec4(1, 0.6f, 0.45f, 1), 16);
        EXPECT_EQ(Random::Value(), expected);

        e.LoadLevelSection(index, 0);
        Step();  // the last land's meshes go at the end of the frame
        LevelSection* s = level();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->obstacles.empty());
        EXPECT_FALSE(land->pieces().empty());
        EXPECT_TRUE(e.flat->GetComponentsInChildren<Collider>().empty());
        // No ground under the arena's tiles: every ground triangle lies outside them.
        const std::vector<MeshFilter*> meshes = e.flat->GetComponentsInChildren<MeshFilter>();
        // The loop below takes the first mesh as the ground, so it relies on the order of the
        // children as well as on this count.
        ASSERT_EQ(meshes.size(), 2u);
        const glm::mat4& world = meshes[0]->sceneObject().LocalToWorld();
        const Mesh& ground = *meshes[0]->mesh;
        const float w = static_cast<float>(s->area->width), h = static_cast<float>(s->area->height);
        // Three indices in a row make one triangle, and t + 2 keeps the reads inside the list.
        for (size_t t = 0; t + 2 < ground.triangles.size(); t += 3) {
            // The centroid in world space stands for the triangle, so one that only shares an edge
            // with the tiles still passes.
            glm::vec3 c(0);
            for (size_t k = 0; k < 3; ++k)
                c += glm::vec3(world * glm::vec4(ground.vertices[ground.triangles[t + k]], 1));
            c /= 3.0f;
            ASSERT_FALSE(c.x > -0.5f && c.x < w - 0.5f && c.z > -0.5f && c.z < h - 0.5f)
                << "ground under the arena at " << c.x << ", " << c.z;
            ASSERT_LT(c.y, -0.5f);
        }
    }
}

}  // namespace
}  // namespace pm
