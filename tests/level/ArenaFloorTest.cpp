// The arena's floor: the baked picture shows each cell's atlas tile the way the old quad per
// cell did, and the mesh covers the grid except under the blocks.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "level/ArenaFloor.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace pm {
namespace {

constexpr int ATLAS = 128;  // four tiles of 32 a side

// Each tile its own colour in red and green; blue runs with the atlas's v, so the picture
// tells which way up a tile was laid.
Texture TileAtlas() {
    Texture atlas(ATLAS, ATLAS);
    for (int y = 0; y < ATLAS; ++y)
        for (int x = 0; x < ATLAS; ++x) {
            const int col = x / 32, row = 3 - y / 32;  // row 0 at the top
            const float k = static_cast<float>(col * 4 + row);
            atlas.SetPixel(x, y, {k / 15.0f, 1 - k / 15.0f, (y % 32 + 0.5f) / 32.0f, 1});
        }
    return atlas;
}

// The baked colour at the centre of a cell's texel (fx, fz of the way across it, 0..1).
glm::vec4 BakedAt(const Texture& baked, int cx, int cy, float fx, float fz) {
    const int px = cx * ArenaFloor::CELL_PIXELS + static_cast<int>(fx * ArenaFloor::CELL_PIXELS);
    const int fromTop =
        cy * ArenaFloor::CELL_PIXELS + static_cast<int>(fz * ArenaFloor::CELL_PIXELS);
    return baked.GetPixel(px, baked.height() - 1 - fromTop);
}

TEST(ArenaFloorTest, EachCellShowsTheNextTileOfTheAtlasTheWayUpItsQuadShowedIt) {
    const Texture atlas = TileAtlas();
    for (int width : {5, 11, 16, 22}) {
        std::shared_ptr<Texture> baked = ArenaFloor::Bake(atlas, width);
        ASSERT_EQ(baked->width(), ArenaFloor::PERIOD * ArenaFloor::CELL_PIXELS);
        ASSERT_EQ(baked->height(), baked->width());
        for (int cy = 0; cy < ArenaFloor::PERIOD; cy += 3)
            for (int cx = 0; cx < ArenaFloor::PERIOD; cx += 5) {
                const int k = (cy * width + cx) % 16;
                const glm::vec4 c = BakedAt(*baked, cx, cy, 0.5f, 0.5f);
                EXPECT_NEAR(c.r * 15, k, 0.05) << width << " cell " << cx << "," << cy;
                // The cell's low z shows the tile's top (high v), as the quads did.
                const glm::vec4 uv = ArenaFloor::TileUv(k);
                const float topV = uv.w * ATLAS - (3 - k % 4) * 32;
                const glm::vec4 near = BakedAt(*baked, cx, cy, 0.5f, 0.02f);
                const glm::vec4 far = BakedAt(*baked, cx, cy, 0.5f, 0.98f);
                EXPECT_GT(near.b, far.b);
                EXPECT_NEAR(near.b * 32, topV, 1.0);
            }
    }
}

TEST(ArenaFloorTest, TileUvKeepsInsideItsTileByTheInset) {
    const glm::vec4 first = ArenaFloor::TileUv(0);
    EXPECT_NEAR(first.x, 0.025f, 1e-6);
    EXPECT_NEAR(first.w, 0.975f, 1e-6);
    EXPECT_NEAR(first.z, 0.225f, 1e-6);
    EXPECT_NEAR(first.y, 0.775f, 1e-6);
    const glm::vec4 k6 = ArenaFloor::TileUv(6);  // row 2, column 1
    EXPECT_NEAR(k6.x, 0.275f, 1e-6);
    EXPECT_NEAR(k6.w, 1 - 0.5f - 0.025f, 1e-6);
}

float Area(const Mesh& m) {
    float area = 0;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                        c = m.vertices[m.triangles[t + 2]];
        area += 0.5f * std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
    }
    return area;
}

bool Covered(const Mesh& m, glm::vec2 p) {
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                        c = m.vertices[m.triangles[t + 2]];
        auto side = [&](glm::vec3 u, glm::vec3 v) {
            return (v.x - u.x) * (p.y - u.z) - (p.x - u.x) * (v.z - u.z);
        };
        const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

TEST(ArenaFloorTest, TheMeshCoversTheGridButTheMiddleOfEachBlock) {
    const struct {
        int width, height;
        std::vector<GridRect> blocked;
        size_t quads;
    } cases[] = {
        {7, 4, {}, 1},
        {10, 8, {{4, 2, 2, 4}}, 4},
        {22, 18, {{18, 0, 2, 4}, {6, 6, 2, 6}, {12, 6, 2, 6}, {2, 13, 2, 2}}, 0},
    };
    const float in = ArenaFloor::HOLE_INSET;
    for (const auto& c : cases) {
        std::shared_ptr<Mesh> m = ArenaFloor::Build(c.width, c.height, c.blocked);
        float holes = 0;
        for (const GridRect& r : c.blocked) holes += (r.width - 2 * in) * (r.height - 2 * in);
        EXPECT_NEAR(Area(*m), c.width * c.height - holes, 1e-3) << c.width;
        if (c.quads) {
            EXPECT_EQ(m->triangles.size(), c.quads * 6) << c.width;
        }
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                bool blocked = false;
                for (const GridRect& r : c.blocked)
                    blocked |= x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                const glm::vec2 centre(x, y), edge(x - 0.5f + in * 0.5f, y);
                EXPECT_EQ(Covered(*m, centre), !blocked) << c.width << " cell " << x << "," << y;
                if (!blocked) continue;
                // Under a block's rim the floor still runs, so no seam opens at its foot.
                bool rim = false;
                for (const GridRect& r : c.blocked) rim |= x == r.x;
                if (rim) {
                    EXPECT_TRUE(Covered(*m, edge)) << x << "," << y;
                }
            }
        // Faces up, in the winding the renderer takes as the front, textured for the picture.
        for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
            const glm::vec3 a = m->vertices[m->triangles[t]], b = m->vertices[m->triangles[t + 1]],
                            d = m->vertices[m->triangles[t + 2]];
            EXPECT_GT(glm::cross(b - a, d - a).y, 0);
        }
        for (size_t v = 0; v < m->vertices.size(); ++v) {
            EXPECT_FLOAT_EQ(m->vertices[v].y, 0);
            EXPECT_NEAR(m->uv[v].x, (m->vertices[v].x + 0.5f) / 16, 1e-6);
            EXPECT_NEAR(m->uv[v].y, 1 - (m->vertices[v].z + 0.5f) / 16, 1e-6);
        }
    }
}

}  // namespace
}  // namespace pm
