// Static batching: still siblings that share a material become one world-space mesh, built
// once; a renderer that moves or changes its mesh leaves the batch and comes back when still.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/gl/StaticBatcher.h"
#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"

namespace pm {
namespace {

// Stand-ins for renderers and parent objects: only their addresses matter.
struct Ids {
    int renderers[64];
    int parents[4];
};

class StaticBatcherTest : public ::testing::Test {
protected:
    static std::shared_ptr<Mesh> Tile() {
        return MeshBuilder::Quad(
            {{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}}, {0, 1, 0});
    }
    // A row of `n` tiles under parent 0, one unit apart along x.
    void MakeFloor(int n) {
        for (int i = 0; i < n; ++i)
            draws.push_back({&ids.renderers[i], &ids.parents[0], Tile(), floor,
                             glm::translate(glm::mat4(1.0f), glm::vec3(i, 0, 0))});
    }
    std::vector<size_t> Update() {
        std::vector<size_t> singles;
        batcher.Update(draws, singles);
        return singles;
    }
    // Runs still frames until the batcher takes moved renderers back.
    void Settle() {
        for (int i = 0; i < StaticBatcher::STATIC_AFTER_FRAMES; ++i) Update();
    }

    Ids ids{};
    std::shared_ptr<Material> floor = std::make_shared<Material>("Grid");
    std::vector<MeshDraw> draws;
    StaticBatcher batcher;
};

TEST_F(StaticBatcherTest, StillSiblingsMergeIntoOneWorldSpaceMeshBuiltOnce) {
    MakeFloor(40);
    EXPECT_TRUE(Update().empty());
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.rebuildCount(), 1);
    const StaticBatcher::Batch& batch = *batcher.batches()[0];
    EXPECT_EQ(batch.memberCount, 40u);
    EXPECT_EQ(batch.material, floor);
    ASSERT_EQ(batch.mesh->vertexCount(), 160u);
    EXPECT_EQ(batch.mesh->triangles.size(), 240u);
    // Tile 39's corners moved 39 units along x; its indices point at its own vertices.
    EXPECT_EQ(batch.mesh->vertices[39 * 4], glm::vec3(38.5f, 0, -0.5f));
    EXPECT_EQ(batch.mesh->triangles[39 * 6], 39u * 4 + draws[39].mesh->triangles[0]);
    EXPECT_EQ(batch.mesh->bounds.min(), glm::vec3(-0.5f, 0, -0.5f));
    EXPECT_EQ(batch.mesh->bounds.max(), glm::vec3(39.5f, 0, 0.5f));

    uint64_t revision = batch.mesh->revision();
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(Update().empty());
        EXPECT_EQ(batcher.rebuildCount(), 0);
    }
    EXPECT_EQ(batcher.batches()[0]->mesh->revision(), revision);
}

// Whatever changes about a member, it leaves the batch that frame and is drawn on its own.
TEST_F(StaticBatcherTest, AChangedMemberLeavesAtOnceAndReturnsWhenStill) {
    struct Case {
        const char* what;
        void (*change)(MeshDraw&);
    };
    const Case cases[] = {
        {"moved", [](MeshDraw& d) { d.world = glm::translate(d.world, glm::vec3(0, 1, 0)); }},
        {"scaled", [](MeshDraw& d) { d.world = glm::scale(d.world, glm::vec3(2)); }},
        {"new mesh", [](MeshDraw& d) { d.mesh = Tile(); }},
        {"edited mesh",
         [](MeshDraw& d) {
             d.mesh->vertices[0].y = 1;
             d.mesh->RecalculateBounds();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draws.clear();
        batcher = StaticBatcher();
        MakeFloor(5);
        Update();
        c.change(draws[2]);
        EXPECT_EQ(Update(), std::vector<size_t>{2});
        ASSERT_EQ(batcher.batches().size(), 1u);
        EXPECT_EQ(batcher.batches()[0]->memberCount, 4u);
        EXPECT_EQ(batcher.rebuildCount(), 1);

        // Still again: it waits its turn, then joins, with its new data in the batch.
        for (int i = 0; i + 1 < StaticBatcher::STATIC_AFTER_FRAMES; ++i)
            EXPECT_EQ(Update(), std::vector<size_t>{2});
        EXPECT_TRUE(Update().empty());
        EXPECT_EQ(batcher.rebuildCount(), 1);
        const Mesh& merged = *batcher.batches()[0]->mesh;
        EXPECT_EQ(merged.vertices[8],
                  glm::vec3(draws[2].world * glm::vec4(draws[2].mesh->vertices[0], 1)));
    }
}

TEST_F(StaticBatcherTest, AMoverKeepsBeingDrawnAloneWithoutRebuildingTheRest) {
    MakeFloor(5);
    Update();
    for (int frame = 1; frame <= 50; ++frame) {
        draws[4].world = glm::translate(glm::mat4(1.0f), glm::vec3(4, 0, 0.1f * frame));
        EXPECT_EQ(Update(), std::vector<size_t>{4});
        EXPECT_EQ(batcher.rebuildCount(), frame == 1 ? 1 : 0);
    }
}

TEST_F(StaticBatcherTest, GroupsByParentAndMaterialAndLeavesBlendedAndLoneOnesSingle) {
    MakeFloor(3);
    auto limit = std::make_shared<Material>("Limit");
    auto glass = std::make_shared<Material>("Glass");
    glass->blendMode = BlendMode::ALPHA;
    auto lone = std::make_shared<Material>("Lone");
    glm::mat4 at(1.0f);
    draws.push_back({&ids.renderers[10], &ids.parents[0], Tile(), limit, at});
    draws.push_back({&ids.renderers[11], &ids.parents[0], Tile(), limit, at});
    draws.push_back({&ids.renderers[12], &ids.parents[1], Tile(), floor, at});  // other parent
    draws.push_back({&ids.renderers[13], &ids.parents[1], Tile(), floor, at});
    draws.push_back({&ids.renderers[14], &ids.parents[0], Tile(), glass, at});
    draws.push_back({&ids.renderers[15], &ids.parents[0], Tile(), glass, at});
    draws.push_back({&ids.renderers[16], &ids.parents[0], Tile(), lone, at});

    std::vector<size_t> singles = Update();
    std::sort(singles.begin(), singles.end());
    EXPECT_EQ(singles, (std::vector<size_t>{7, 8, 9}));
    std::vector<size_t> sizes;
    for (const auto* batch : batcher.batches()) sizes.push_back(batch->memberCount);
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 3}));

    // A material turned transparent takes its renderers out of batching.
    floor->blendMode = BlendMode::ADDITIVE;
    singles = Update();
    EXPECT_EQ(singles.size(), 3u + 5u);
    EXPECT_EQ(batcher.batches().size(), 1u);
}

// Where two batches meet at one depth the first drawn shows, so their order is the scene's,
// the same in every run, and never the order of their addresses.
TEST_F(StaticBatcherTest, BatchesComeInTheOrderTheirGroupsFirstAppear) {
    auto limit = std::make_shared<Material>("Limit");
    for (int parent : {3, 1, 2, 0}) {
        const int first = 8 * parent;
        for (int i = first; i < first + 3; ++i)
            draws.push_back({&ids.renderers[i], &ids.parents[parent], Tile(),
                             parent % 2 ? limit : floor,
                             glm::translate(glm::mat4(1.0f), glm::vec3(10 * parent, 0, 0))});
    }
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(Update().empty());
        std::vector<float> order;  // each batch by where its parent's tiles lie
        for (const StaticBatcher::Batch* batch : batcher.batches())
            order.push_back(batch->mesh->bounds.min().x + 0.5f);
        EXPECT_EQ(order, (std::vector<float>{30, 10, 20, 0})) << "frame " << frame;
    }
}

TEST_F(StaticBatcherTest, RemovedMembersAndGroupsAreDroppedAndIdsForgotten) {
    MakeFloor(4);
    Update();
    draws.pop_back();
    Update();
    EXPECT_EQ(batcher.rebuildCount(), 1);
    EXPECT_EQ(batcher.batches()[0]->memberCount, 3u);
    std::weak_ptr<Mesh> merged = batcher.batches()[0]->mesh;

    draws.clear();
    Update();
    EXPECT_TRUE(batcher.batches().empty());
    EXPECT_TRUE(merged.expired());  // so the GPU copy is freed too

    // An id seen again after a gap counts as new, so it batches at once.
    MakeFloor(2);
    EXPECT_TRUE(Update().empty());
}

TEST_F(StaticBatcherTest, NormalsFollowThePlacementAndMirroringKeepsTheFrontFace) {
    auto mesh = Tile();
    mesh->colors.clear();
    glm::mat4 tilted = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)) *
                       glm::scale(glm::mat4(1.0f), glm::vec3(3, 1, 1));
    glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    auto bare = Tile();
    bare->normals.clear();
    draws.push_back({&ids.renderers[0], nullptr, mesh, floor, tilted});
    draws.push_back({&ids.renderers[1], nullptr, mesh, floor, mirrored});
    draws.push_back({&ids.renderers[2], nullptr, bare, floor, glm::mat4(1.0f)});
    Update();
    ASSERT_EQ(batcher.batches().size(), 1u);
    const Mesh& merged = *batcher.batches()[0]->mesh;

    // Up turned 90 degrees about z points to -x, still of unit length despite the scale.
    EXPECT_NEAR(glm::distance(merged.normals[0], glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(merged.colors[0], glm::vec4(1.0f));
    EXPECT_EQ(merged.normals[8], glm::vec3(0.0f));  // no normals: drawn unlit

    // Every merged triangle still faces the way its normal says.
    for (size_t t = 0; t < merged.triangles.size(); t += 3) {
        glm::vec3 a = merged.vertices[merged.triangles[t]];
        glm::vec3 b = merged.vertices[merged.triangles[t + 1]];
        glm::vec3 c = merged.vertices[merged.triangles[t + 2]];
        glm::vec3 n = merged.normals[merged.triangles[t]];
        if (n == glm::vec3(0.0f)) continue;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << "triangle " << t / 3;
    }
}

TEST_F(StaticBatcherTest, AMalformedMeshIsLeftOutWithAWarning) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    MakeFloor(2);
    auto broken = Tile();
    broken->triangles.push_back(99);
    draws.push_back({&ids.renderers[5], &ids.parents[0], broken, floor, glm::mat4(1.0f)});
    Update();
    Log::SetEchoToStderr(true);
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0]->mesh->vertexCount(), 8u);
    EXPECT_TRUE(batcher.batches()[0]->mesh->IsValid());
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "malformed mesh"));
}

// A static object's meshes come merged by the collector's version: built once, kept while
// the version holds, and placed among the moving batches in the tree's order.
TEST_F(StaticBatcherTest, AStaticObjectsMeshesAreMergedOncePerVersionInTreeOrder) {
    MakeFloor(4);  // moving draws of parent 0
    std::vector<MeshDraw> fixedDraws;
    auto border = std::make_shared<Material>("Border");
    for (int i = 0; i < 30; ++i)
        fixedDraws.push_back({&ids.renderers[10 + i], &ids.parents[1], Tile(),
                              i < 29 ? floor : border,
                              glm::translate(glm::mat4(1.0f), glm::vec3(i, 0, 5))});
    // Before the moving floor in the tree.
    std::vector<StaticDraws> statics{{&ids.parents[1], 7, &fixedDraws, 0}};
    std::vector<size_t> singles;
    batcher.Update(draws, statics, singles);
    EXPECT_TRUE(singles.empty());
    ASSERT_EQ(batcher.batches().size(), 3u);  // floor and border of the static one, the row
    EXPECT_EQ(batcher.batches()[0]->memberCount, 29u);
    EXPECT_EQ(batcher.batches()[1]->memberCount, 1u);  // a batch of one all the same
    EXPECT_EQ(batcher.batches()[1]->material, border);
    EXPECT_EQ(batcher.batches()[2]->memberCount, 4u);
    EXPECT_EQ(batcher.rebuildCount(), 3);
    EXPECT_EQ(batcher.batches()[0]->mesh->vertices[28 * 4], glm::vec3(27.5f, 0, 4.5f));

    // The same version: nothing rebuilt, even when the draws' data would say otherwise.
    fixedDraws[0].world = glm::mat4(2.0f);
    batcher.Update(draws, statics, singles);
    EXPECT_EQ(batcher.rebuildCount(), 0);
    statics[0].version = 8;
    statics[0].at = draws.size();  // now after the row
    batcher.Update(draws, statics, singles);
    EXPECT_EQ(batcher.rebuildCount(), 2);
    ASSERT_EQ(batcher.batches().size(), 3u);
    EXPECT_EQ(batcher.batches()[0]->memberCount, 4u);
    // Gone from the frame: forgotten, so the next one builds afresh.
    batcher.Update(draws, {}, singles);
    EXPECT_EQ(batcher.batches().size(), 1u);
    batcher.Update(draws, statics, singles);
    EXPECT_EQ(batcher.rebuildCount(), 2);
}

}  // namespace
}  // namespace pm
