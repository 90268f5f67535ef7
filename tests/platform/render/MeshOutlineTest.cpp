// The outline shell round a mesh of axis-aligned faces: out by its thickness along every face
// a corner lies on, T-junctions included, inside out, and unlit.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/MeshBuilder.h"

namespace pm {
namespace {

TEST(MeshOutlineTest, AShellOutsideEveryFaceInsideOutAndUnlit) {
    std::shared_ptr<Mesh> cube = MeshBuilder::Cube(1.0f);
    // A T-junction: the top face split in two, with a vertex on the middle of an edge of the
    // side faces that are not split. It must move out with the sides too, or the shell opens.
    std::shared_ptr<Mesh> halves = Mesh::CombineMeshes(
        {{MeshBuilder::Quad(
              {{{-0.5f, 0.5f, -0.5f}, {0, 0.5f, -0.5f}, {0, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}}},
              {0, 1, 0}),
          glm::mat4(1.0f)},
         {MeshBuilder::Quad(
              {{{0, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0.5f, 0.5f}}},
              {0, 1, 0}),
          glm::mat4(1.0f)},
         {cube, glm::mat4(1.0f)}});
    constexpr float T = 0.1f;
    const glm::vec4 ink(0.05f, 0.05f, 0.1f, 1);
    std::shared_ptr<Mesh> out = MeshBuilder::WithOutline(*halves, ink, T);
    ASSERT_TRUE(out->IsValid());
    const size_t n = halves->vertexCount();
    ASSERT_EQ(out->vertexCount(), 2 * n);
    ASSERT_EQ(out->triangles.size(), 2 * halves->triangles.size());
    for (size_t v = 0; v < n; ++v) {
        const glm::vec3 p = halves->vertices[v], s = out->vertices[n + v];
        // Every shell vertex lies on the cube grown by T: each coordinate that was on a face
        // (at +-0.5) moved out by T, the middle of the split top moved up only.
        for (int axis = 0; axis < 3; ++axis) {
            const float expected =
                std::abs(p[axis]) > 0.49f ? p[axis] + std::copysign(T, p[axis]) : p[axis];
            EXPECT_NEAR(s[axis], expected, 1e-5f) << "vertex " << v << " axis " << axis;
        }
        EXPECT_EQ(out->normals[n + v], glm::vec3(0.0f));
        EXPECT_EQ(out->colors[n + v], ink);
    }
    // Inside out: each shell triangle winds the other way round from its face.
    for (size_t t = 0; t < halves->triangles.size(); t += 3) {
        const size_t u = halves->triangles.size() + t;
        EXPECT_EQ(out->triangles[u], halves->triangles[t] + n);
        EXPECT_EQ(out->triangles[u + 1], halves->triangles[t + 2] + n);
        EXPECT_EQ(out->triangles[u + 2], halves->triangles[t + 1] + n);
    }
    EXPECT_NEAR(out->bounds.size.x, 1 + 2 * T, 1e-5f);
}

}  // namespace
}  // namespace pm
