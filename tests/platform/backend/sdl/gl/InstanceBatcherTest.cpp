// Grouping for instanced draws: copies of one mesh with one texture, lighting and winding are
// one run whatever their placement and colour; anything that changes how the mesh is drawn
// starts another run, and blended meshes stay out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/gl/InstanceBatcher.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Texture.h"

namespace pm {
namespace {

// One draw of the case: which of two meshes and two pictures (-1: none), lit or not, mirrored
// (scale -1 along x) or not, blended or not, and its colour.
struct DrawSpec {
    int mesh = 0;
    int texture = -1;
    bool lit = true;
    bool mirrored = false;
    BlendMode blend = BlendMode::OPAQUE;
    glm::vec4 color{1.0f};
};

struct GroupCase {
    std::string name;
    std::vector<DrawSpec> draws;
    // The runs as indices into `draws`, each run in draw order, the runs in the order their
    // first draws come.
    std::vector<std::vector<size_t>> runs;
};

class InstanceBatcherTest : public ::testing::TestWithParam<GroupCase> {
protected:
    std::vector<MeshDraw> Build(const std::vector<DrawSpec>& specs) {
        std::vector<MeshDraw> draws;
        for (size_t i = 0; i < specs.size(); ++i) {
            const DrawSpec& d = specs[i];
            // Every draw its own material, as each bolt has: only what it samples may count.
            auto material = std::make_shared<Material>("M" + std::to_string(i), d.color);
            material->lit = d.lit;
            material->blendMode = d.blend;
            if (d.texture >= 0) material->texture = textures[static_cast<size_t>(d.texture)];
            glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(i, 0, 2 * i));
            if (d.mirrored) world = glm::scale(world, glm::vec3(-1, 1, 1));
            draws.push_back(
                {&ids[i], nullptr, meshes[static_cast<size_t>(d.mesh)], material, world});
        }
        return draws;
    }
    std::shared_ptr<Mesh> meshes[2] = {MeshBuilder::Cube(0.2f), MeshBuilder::Cube(0.2f)};
    std::shared_ptr<Texture> textures[2] = {std::make_shared<Texture>(),
                                            std::make_shared<Texture>()};
    int ids[16] = {};
};

TEST_P(InstanceBatcherTest, RunsTakeWhatOneCallCanDraw) {
    const GroupCase& c = GetParam();
    std::vector<MeshDraw> draws = Build(c.draws);
    std::vector<size_t> singles;
    for (size_t i = 0; i < draws.size(); ++i) singles.push_back(i);
    InstanceBatcher batcher;
    batcher.Group(draws, singles,
                  [](const Material& m) -> const Texture* { return m.texture.get(); });
    std::vector<std::vector<size_t>> runs;
    for (const InstanceBatcher::Run& run : batcher.runs()) {
        std::vector<size_t> members(
            batcher.order().begin() + static_cast<ptrdiff_t>(run.first),
            batcher.order().begin() + static_cast<ptrdiff_t>(run.first + run.count));
        for (size_t m : members) EXPECT_EQ(run.mirrored, c.draws[m].mirrored) << "draw " << m;
        runs.push_back(members);
    }
    EXPECT_EQ(runs, c.runs);
}

const glm::vec4 RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, InstanceBatcherTest,
    ::testing::Values(GroupCase{"CopiesInManyColoursAreOneRun",
                                {{0, -1, false, false, BlendMode::OPAQUE, RED},
                                 {0, -1, false, false, BlendMode::OPAQUE, BLUE},
                                 {0, -1, false, false, BlendMode::OPAQUE, RED}},
                                {{0, 1, 2}}},
                      GroupCase{"AnotherMeshIsAnotherRunInterleavedOrNot",
                                {{0}, {1}, {0}, {1}},
                                {{0, 2}, {1, 3}}},
                      // Which of two runs is drawn first decides which shows where they
                      // meet at one depth: by the scene's order, never by address.
                      GroupCase{"RunsComeAsTheirFirstDrawsDo",
                                {{1}, {0}, {1, 1}, {0}, {1, 0}},
                                {{0}, {1, 3}, {2}, {4}}},
                      GroupCase{"AnotherPictureIsAnotherRunTheSamePictureIsNot",
                                {{0, 0}, {0, 1}, {0, 0}, {0, -1}},
                                {{0, 2}, {1}, {3}}},
                      GroupCase{"LitAndUnlitApart",
                                {{0, -1, true}, {0, -1, false}, {0, -1, true}},
                                {{0, 2}, {1}}},
                      GroupCase{"MirroredCopiesWindTheOtherWay",
                                {{0, -1, true, false}, {0, -1, true, true}, {0, -1, true, true}},
                                {{0}, {1, 2}}},
                      GroupCase{"BlendedOnesAreLeftToTheBackToFrontPass",
                                {{0},
                                 {0, -1, true, false, BlendMode::ALPHA},
                                 {0, -1, true, false, BlendMode::ADDITIVE},
                                 {0}},
                                {{0, 3}}},
                      GroupCase{"NothingToDraw", {}, {}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST(InstanceBatcherOnlySinglesTest, DrawsInStaticBatchesAreNotDrawnAgain) {
    auto mesh = MeshBuilder::Cube(0.2f);
    auto material = std::make_shared<Material>("M");
    int ids[3] = {};
    std::vector<MeshDraw> draws;
    for (int& id : ids) draws.push_back({&id, nullptr, mesh, material, glm::mat4(1.0f)});
    InstanceBatcher batcher;
    batcher.Group(draws, {2, 0}, [](const Material&) -> const Texture* { return nullptr; });
    ASSERT_EQ(batcher.runs().size(), 1u);
    EXPECT_EQ(batcher.order(), (std::vector<size_t>{2, 0}));
}

}  // namespace
}  // namespace pm
