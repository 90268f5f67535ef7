// Meshes built in code: the six-quad cube combined into one, placements, bounds and winding.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace pm {
namespace {

// Builds meshes from quads, cubes and discs, merges them with CombineMeshes and checks the results
// vertex by vertex. Winding matters most: a triangle's front is the side its cross product points
// to, and the shared helper tests this against a point known to lie behind the faces. Positions
// and bounds are compared within a small tolerance, while counts and indices must match exactly.
// Other tests cover mirrored placements, missing attributes and meshes that IsValid must reject.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Every triangle's cross(b - a, c - a) points away from `inside`.
void ExpectFacesOutward(const Mesh& mesh, const glm::vec3& inside) {
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        glm::vec3 a = mesh.vertices[mesh.triangles[i]], b = mesh.vertices[mesh.triangles[i + 1]],
                  c = mesh.vertices[mesh.triangles[i + 2]];
        glm::vec3 centre = (a + b + c) / 3.0f;
        // The test is strict, so a triangle with no area, or one whose plane passes through
        // `inside`, fails as well.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), centre - inside), 0.0f)
            << "triangle " << i / 3;
    }
}

// One face of the bolt cube, as the projectile builds it: corners p0..p7 of a cube of half
// size s, four of them per face, indices 3, 1, 0, 3, 2, 1, no texture coordinates.
std::shared_ptr<Mesh> BoltFace(float s, const std::string& side) {
    // p0 to p3 go round the bottom at y = -s, and p4 to p7 lie directly above them in the same
    // order.
    const glm::vec3 p[] = {{-s, -s, s}, {s, -s, s}, {s, -s, -s}, {-s, -s, -s},
                           {-s, s, s},  {s, s, s},  {s, s, -s},  {-s, s, -s}};
    struct Face {
        const char* name;
        std::array<int, 4> corners;
        glm::vec3 normal;
    };
    // The order of the corners sets the winding. For TOP, triangle 3, 1, 0 is p4, p6, p7, with
    // edges (2s, 0, -2s) and (0, 0, -2s), whose cross product is (0, 4s², 0): upward, like the
    // normal. Reordering a row can turn its face inward.
    const Face faces[] = {{"BOTTOM", {0, 1, 2, 3}, {0, -1, 0}}, {"TOP", {7, 6, 5, 4}, {0, 1, 0}},
                          {"LEFT", {7, 4, 0, 3}, {-1, 0, 0}},   {"RIGHT", {5, 6, 2, 1}, {1, 0, 0}},
                          {"FRONT", {4, 5, 1, 0}, {0, 0, 1}},   {"BACK", {6, 7, 3, 2}, {0, 0, -1}}};
    for (const Face& f : faces) {
        if (side != f.name) continue;
        auto mesh = std::make_shared<Mesh>("ScriptedMesh" + side);
        for (int c : f.corners) mesh->vertices.push_back(p[c]);
        // Faces do not share vertices, because a cube corner needs a different normal for each of
        // the three faces that meet there.
        mesh->normals.assign(4, f.normal);
        mesh->triangles = {3, 1, 0, 3, 2, 1};
        mesh->RecalculateBounds();
        return mesh;
    }
    // An unknown side name gives a null mesh.
    return nullptr;
}

TEST(MeshTest, SixQuadsCombineIntoTheBoltCube) {
    const float s = 0.09375f;
    const std::vector<std::string> order = {"FRONT", "BACK", "TOP", "BOTTOM", "LEFT", "RIGHT"};
    std::vector<CombineInstance> parts;
    for (const auto& side : order) parts.push_back({BoltFace(s, side), glm::mat4(1.0f)});
    auto cube = Mesh::CombineMeshes(parts);

    ASSERT_EQ(cube->vertexCount(), 24u);
    ASSERT_EQ(cube->triangles.size(), 36u);
    EXPECT_TRUE(cube->IsValid());
    EXPECT_TRUE(cube->uv.empty());  // no part had any
    for (size_t f = 0; f < order.size(); ++f) {
        SCOPED_TRACE(order[f]);
        auto face = BoltFace(s, order[f]);
        for (size_t k = 0; k < 4; ++k) ExpectVec(cube->vertices[f * 4 + k], face->vertices[k]);
        ExpectVec(cube->normals[f * 4], face->normals[0]);
        // Each part's indices are shifted by the number of vertices before it. TOP is third, so
        // its base is 8 and 3, 1, 0 becomes 11, 9, 8.
        const uint32_t base = static_cast<uint32_t>(f * 4);
        const std::vector<uint32_t> indices(cube->triangles.begin() + f * 6,
                                            cube->triangles.begin() + f * 6 + 6);
        EXPECT_EQ(indices,
                  (std::vector<uint32_t>{base + 3, base + 1, base, base + 3, base + 2, base + 1}));
    }
    ExpectVec(cube->bounds.center, glm::vec3(0.0f));
    // The full width is twice the half size: 2 * 0.09375 = 0.1875.
    ExpectVec(cube->bounds.size, glm::vec3(0.1875f));
    ExpectFacesOutward(*cube, glm::vec3(0.0f));
}

TEST(MeshTest, FloorQuadFacesUp) {
    // The grid's floor tile: the top face of a cube, indices 3, 1, 0 and 3, 2, 1.
    const float s = 0.5f;
    Mesh quad("ScriptedMesh");
    quad.vertices = {{-s, s, -s}, {s, s, -s}, {s, s, s}, {-s, s, s}};
    quad.triangles = {3, 1, 0, 3, 2, 1};
    quad.RecalculateBounds();
    // The tile lies at y = 0.5, so facing away from the origin means facing up.
    ExpectFacesOutward(quad, glm::vec3(0.0f));
    ExpectVec(quad.bounds.center, {0, s, 0});
    ExpectVec(quad.bounds.size, {1, 0, 1});
}

TEST(MeshTest, ADiscLiesFlatAndFacesUp) {
    auto disc = MeshBuilder::Disc(0.4f, 12);
    ASSERT_EQ(disc->vertexCount(), 13u);  // the centre and the rim
    // One triangle per rim segment: 12 * 3 = 36 indices.
    EXPECT_EQ(disc->triangles.size(), 36u);
    EXPECT_TRUE(disc->IsValid());
    for (size_t i = 1; i < disc->vertices.size(); ++i) {
        EXPECT_NEAR(glm::length(disc->vertices[i]), 0.4f, 1e-5f);
        EXPECT_EQ(disc->vertices[i].y, 0.0f);
        ExpectVec(disc->normals[i], {0, 1, 0});
    }
    // The reference point is below the disc, since a point in its own plane would give a dot
    // product of zero.
    ExpectFacesOutward(*disc, glm::vec3(0, -1, 0));
    ExpectVec(disc->bounds.size, {0.8f, 0, 0.8f});
}

TEST(MeshTest, PlacementsMoveVerticesAndTurnNormals) {
    auto quad = MeshBuilder::Quad({{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}}, {0, 1, 0});
    glm::mat4 lifted = glm::translate(glm::mat4(1.0f), {0, 2, 0});
    // Turned 90 degrees about +z (up becomes -x) and stretched along y, moved to x = 5.
    glm::mat4 turned = glm::translate(glm::mat4(1.0f), {5, 0, 0}) *
                       glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1}) *
                       glm::scale(glm::mat4(1.0f), {3, 1, 1});
    // The matrices apply from right to left: stretch, turn, then move.
    auto combined = Mesh::CombineMeshes({{quad, lifted}, {quad, turned}});
    ASSERT_EQ(combined->vertexCount(), 8u);
    ExpectVec(combined->vertices[2], {1, 2, 1});
    ExpectVec(combined->vertices[5], {5, 3, 0});  // (1, 0, 0) stretched to 3, turned onto +y
    ExpectVec(combined->normals[0], {0, 1, 0});
    ExpectVec(combined->normals[4], {-1, 0, 0});
    // The placement stretches x by 3, but normals must stay of unit length.
    EXPECT_NEAR(glm::length(combined->normals[4]), 1.0f, 1e-5f);
    // Indices 6 to 11 belong to the second quad, whose vertices start at 4.
    for (size_t i = 6; i < 12; ++i) EXPECT_GE(combined->triangles[i], 4u);
    // The box joins both quads: the lifted one gives x = 0, the turned one spans y from 0 to 3 and
    // reaches x = 5.
    ExpectVec(combined->bounds.min(), {0, 0, 0});
    ExpectVec(combined->bounds.max(), {5, 3, 1});
}

TEST(MeshTest, MirroringPlacementKeepsFacesOutward) {
    auto cube = MeshBuilder::Cube();
    // A negative scale on one axis reverses the winding, so the faces would point inward unless
    // combining also reorders the indices.
    glm::mat4 mirror = glm::scale(glm::mat4(1.0f), {-1, 1, 1});
    auto combined = Mesh::CombineMeshes({{cube, mirror}});
    ExpectFacesOutward(*combined, glm::vec3(0.0f));
}

TEST(MeshTest, PartialAttributesAreFilledIn) {
    auto plain = std::make_shared<Mesh>();
    plain->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    plain->triangles = {0, 1, 2};
    auto coloured = std::make_shared<Mesh>(*plain);
    coloured->colors.assign(3, glm::vec4(1, 0, 0, 1));
    coloured->uv.assign(3, glm::vec2(0.5f));
    // The null part in the middle is skipped, so the coloured vertices start at 3, right after the
    // plain ones.
    auto combined = Mesh::CombineMeshes(
        {{plain, glm::mat4(1.0f)}, {nullptr, glm::mat4(1.0f)}, {coloured, glm::mat4(1.0f)}});
    EXPECT_TRUE(combined->IsValid());
    ASSERT_EQ(combined->colors.size(), 6u);
    // A part without colours is filled with white and one without texture coordinates with zeros;
    // normals stay empty because no part has them.
    EXPECT_EQ(combined->colors[0], glm::vec4(1.0f));
    EXPECT_EQ(combined->colors[3], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(combined->uv[0], glm::vec2(0.0f));
    EXPECT_TRUE(combined->normals.empty());
}

TEST(MeshTest, UnitCubeFitsItsBounds) {
    for (float size : {1.0f, 0.25f}) {
        auto cube = MeshBuilder::Cube(size);
        EXPECT_EQ(cube->vertexCount(), 24u);
        EXPECT_EQ(cube->triangles.size(), 36u);
        EXPECT_EQ(cube->uv.size(), 24u);
        EXPECT_TRUE(cube->IsValid());
        ExpectVec(cube->bounds.center, glm::vec3(0.0f));
        ExpectVec(cube->bounds.size, glm::vec3(size));
        ExpectFacesOutward(*cube, glm::vec3(0.0f));
        // Each face's normal is the way it faces.
        for (size_t i = 0; i < 24; ++i)
            EXPECT_NEAR(glm::dot(cube->normals[i], cube->vertices[i]), size * 0.5f, 1e-5f);
    }
}

TEST(MeshTest, QuadFacesItsNormalWhicheverWayTheCornersGo) {
    const std::array<glm::vec3, 4> round = {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
    // The same corners in reverse, which flips the natural winding.
    const std::array<glm::vec3, 4> back = {round[3], round[2], round[1], round[0]};
    for (const auto& corners : {round, back})
        for (glm::vec3 normal : {glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)}) {
            auto quad = MeshBuilder::Quad(corners, normal);
            // The reference point is one unit behind the quad's centre: y = -1 for the upward
            // normal, y = 1 for the downward one. The given normal must decide the front in all
            // four combinations.
            ExpectFacesOutward(*quad, glm::vec3(0.5f, 0, 0.5f) - normal);
        }
}

TEST(MeshTest, BoundsOfEmptyAndBrokenMeshes) {
    Mesh empty;
    // Stale bounds are set first, so the zeros below show that recalculating clears them.
    empty.bounds = {{1, 2, 3}, {4, 5, 6}};
    empty.RecalculateBounds();
    ExpectVec(empty.bounds.center, glm::vec3(0.0f));
    ExpectVec(empty.bounds.size, glm::vec3(0.0f));
    EXPECT_TRUE(empty.IsValid());

    Mesh broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three vertices allow indices 0 to 2, so 3 is out of range.
    broken.triangles = {0, 1, 3};
    EXPECT_FALSE(broken.IsValid());
    // Two indices do not make a whole triangle.
    broken.triangles = {0, 1};
    EXPECT_FALSE(broken.IsValid());
    // The indices are made good again, so the only fault left is one normal for three vertices.
    broken.triangles = {0, 1, 2};
    broken.normals = {{0, 0, 1}};
    EXPECT_FALSE(broken.IsValid());
}

}  // namespace
}  // namespace pm
