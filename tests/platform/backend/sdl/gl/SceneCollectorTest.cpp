// The walk that gathers the scene pass: what is shown, with which placement and material,
// and which lights and effects come along.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/gl/SceneCollector.h"
#include "platform/render/Halo.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// Builds small scenes, runs the collector over them and reads back its lists. Moving meshes land
// in one list and whole static branches in another, each with a version that changes when the
// branch is gathered again. The collector lives as long as the test case, so successive calls to
// Collect show what is kept between frames and what is replaced. Effects and lights are read from
// the same walk.
class SceneCollectorTest : public test::SceneFixture {
protected:
    // A null material is passed on to the renderer as it is; the collector then puts its default
    // one into the draw.
    SceneObject* MakeShown(const std::string& name, SceneObject* parent = nullptr,
                           std::shared_ptr<Material> material = nullptr) {
        SceneObject* o = scene.CreateObject(name, parent);
        o->AddComponent<MeshFilter>(MeshBuilder::Cube());
        o->AddComponent<MeshRenderer>(std::move(material));
        return o;
    }
    // A draw's id is its renderer, held as an untyped pointer, so it is cast back to reach the
    // object's name. Only the moving meshes are named; those of static branches never show up
    // here.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const MeshDraw& d : collector.meshes)
            names.push_back(static_cast<const Component*>(d.id)->sceneObject().name());
        return names;
    }
    SceneCollector collector;
};

TEST_F(SceneCollectorTest, ShowsEnabledRenderersWithAMeshOnActiveObjectsOnly) {
    // Each object below fails one condition for being shown, so a name too many points at the
    // condition that was missed. Section is also the group expected for the mesh under it, while a
    // mesh on a root object has none.
    SceneObject* section = scene.CreateObject("Section");
    MakeShown("Shown", section);
    MakeShown("Off", section)->GetComponent<MeshRenderer>()->SetEnabled(false);
    MakeShown("Inactive", section)->SetActive(false);
    SceneObject* hidden = scene.CreateObject("Hidden", section);
    hidden->SetActive(false);
    // Active and complete itself: only its parent's being inactive keeps it out.
    MakeShown("UnderHidden", hidden);
    MakeShown("NoMesh", section)->GetComponent<MeshFilter>()->mesh = nullptr;
    // A mesh that exists but holds no geometry must be left out just as a missing one is.
    MakeShown("EmptyMesh", section)->GetComponent<MeshFilter>()->mesh = std::make_shared<Mesh>();
    scene.CreateObject("NoFilter", section)->AddComponent<MeshRenderer>();
    MakeShown("Root");

    collector.Collect(scene);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Shown", "Root"}));
    EXPECT_EQ(collector.meshes[0].group, section);
    EXPECT_EQ(collector.meshes[1].group, nullptr);
    // No material: the default one, opaque and white.
    EXPECT_EQ(collector.meshes[0].material, collector.defaultMaterial());
    EXPECT_EQ(collector.meshes[0].material->color, glm::vec4(1.0f));
}

TEST_F(SceneCollectorTest, WorldPlacementMatchesTheObjectsOwn) {
    SceneObject* parent = scene.CreateObject("Parent");
    parent->localPosition = {3, 1, -2};
    parent->localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    parent->localScale = {2, 2, 2};
    auto material = std::make_shared<Material>("Stone");
    SceneObject* child = MakeShown("Child", parent, material);
    child->localPosition = {0.5f, 0, 1};
    child->localRotation = glm::angleAxis(glm::radians(-45.0f), glm::vec3(1, 0, 0));

    collector.Collect(scene);
    ASSERT_EQ(collector.meshes.size(), 1u);
    // Compared without tolerance, so the walk's matrix must equal the object's own to the last
    // bit.
    EXPECT_EQ(collector.meshes[0].world, child->LocalToWorld());
    EXPECT_EQ(collector.meshes[0].material, material);
    EXPECT_EQ(collector.meshes[0].id, child->GetComponent<MeshRenderer>());
}

TEST_F(SceneCollectorTest, GathersEffectsAndLightsTheFirstSunWins) {
    SceneObject* fire = scene.CreateObject("Fire");
    fire->localPosition = {1, 2, 3};
    fire->AddComponent<ParticleSystem>();
    Halo* halo = fire->AddComponent<Halo>();
    halo->size = 0.7f;
    // No type is set here, and the light is expected among the point lights.
    Light* glow = fire->AddComponent<Light>();
    glow->range = 4;

    SceneObject* sun = scene.CreateObject("Sun");
    sun->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // down
    sun->AddComponent<Light>()->type = LightType::DIRECTIONAL;
    // Left unturned, so it would shine along (0, 0, 1). The direction check below therefore tells
    // which of the two suns was kept.
    SceneObject* second = scene.CreateObject("SecondSun");
    second->AddComponent<Light>()->type = LightType::DIRECTIONAL;
    SceneObject* off = scene.CreateObject("Off");
    off->AddComponent<Light>()->SetEnabled(false);
    off->AddComponent<Halo>()->SetEnabled(false);

    collector.Collect(scene);
    ASSERT_EQ(collector.particles.size(), 1u);
    EXPECT_EQ(collector.particles[0].system, fire->GetComponent<ParticleSystem>());
    ASSERT_EQ(collector.halos.size(), 1u);
    EXPECT_EQ(collector.halos[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(collector.halos[0].size, 0.7f);
    // Also shows that the second sun is dropped, not turned into a point light.
    ASSERT_EQ(collector.pointLights.size(), 1u);
    EXPECT_EQ(collector.pointLights[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(collector.pointLights[0].range, 4.0f);
    ASSERT_TRUE(collector.sun);
    // A directional light shines along its +z; turned 90 degrees about +x that is down.
    EXPECT_NEAR(glm::distance(collector.sun->direction, glm::vec3(0, -1, 0)), 0.0f, 1e-5f);

    // Collecting again replaces, never appends.
    collector.Collect(scene);
    EXPECT_EQ(collector.halos.size(), 1u);
    EXPECT_EQ(collector.pointLights.size(), 1u);
}

// A static floor is gathered once and handed on whole; what breaks its stillness in a way
// the promise allows (a move, a child added or gone) gathers it anew.
TEST_F(SceneCollectorTest, AStaticBranchIsGatheredOnceUntilItMovesOrItsChildrenChange) {
    MakeShown("Before");
    SceneObject* floor = scene.CreateObject("Floor");
    floor->isStatic = true;
    for (int i = 0; i < 3; ++i)
        MakeShown("Tile", floor)->localPosition = {static_cast<float>(i), 0, 0};
    MakeShown("After");
    collector.Collect(scene);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Before", "After"}));
    ASSERT_EQ(collector.statics.size(), 1u);
    // Copied because the next Collect replaces the list, and its version is needed for comparing
    // afterwards.
    const StaticDraws first = collector.statics[0];
    EXPECT_EQ(first.id, floor);
    // The count of moving meshes that come before the branch in the walk: "Before" makes it 1.
    EXPECT_EQ(first.at, 1u);  // between the two moving meshes
    ASSERT_EQ(first.draws->size(), 3u);
    EXPECT_EQ((*first.draws)[2].world[3], glm::vec4(2, 0, 0, 1));

    // A tile moved is not seen: the promise says it does not happen.
    floor->child(0)->localPosition.y = 5;
    collector.Collect(scene);
    ASSERT_EQ(collector.statics.size(), 1u);
    EXPECT_EQ(collector.statics[0].version, first.version);
    // Tile 0 now stands at y = 5, yet the draws handed on still hold 0: the kept ones were reused,
    // not gathered again.
    EXPECT_EQ((*collector.statics[0].draws)[0].world[3].y, 0.0f);

    floor->localPosition = {0, 0, 10};  // the whole floor moved: gathered anew
    collector.Collect(scene);
    ASSERT_EQ(collector.statics.size(), 1u);
    EXPECT_NE(collector.statics[0].version, first.version);
    // Tile 2 sits at (2, 0, 0) in the floor and the floor is now at z = 10, which gives (2, 0,
    // 10).
    EXPECT_EQ((*collector.statics[0].draws)[2].world[3], glm::vec4(2, 0, 10, 1));
    const uint64_t moved = collector.statics[0].version;
    MakeShown("Tile", floor);
    collector.Collect(scene);
    // Compared with the version after the move, not the first one, so that it is the added child
    // alone that must change it.
    EXPECT_NE(collector.statics[0].version, moved);
    EXPECT_EQ(collector.statics[0].draws->size(), 4u);

    floor->SetActive(false);  // hidden: nothing of it drawn
    collector.Collect(scene);
    EXPECT_TRUE(collector.statics.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Before", "After"}));
}

// One unsuitable object makes its whole branch ordinary, the plain tile beside it included.
// Blended meshes are drawn far to near among the rest, an order that follows the view and cannot
// be fixed once for the branch.
TEST_F(SceneCollectorTest, AStaticBranchWithEffectsOrSeeThroughMeshesIsWalkedEveryFrame) {
    auto glass = std::make_shared<Material>("Glass");
    glass->blendMode = BlendMode::ALPHA;
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> add;
    } cases[] = {{"halo", [](SceneObject& o) { o.AddComponent<Halo>(); }},
                 {"see-through mesh", [&](SceneObject& o) {
                      o.AddComponent<MeshFilter>(MeshBuilder::Cube());
                      o.AddComponent<MeshRenderer>(glass);
                  }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* branch = scene.CreateObject(c.name);
        branch->isStatic = true;
        MakeShown("Tile", branch);
        c.add(*scene.CreateObject("Odd", branch));
        // Two frames are needed: the tile moves from x = 0 to x = 1, and draws kept from the first
        // frame would still say 0 in the second.
        for (int frame = 0; frame < 2; ++frame) {
            branch->child(0)->localPosition.x = static_cast<float>(frame);
            collector.Collect(scene);
            EXPECT_TRUE(collector.statics.empty());
            // The halo branch yields one mesh and the glass branch two. The tile is created first,
            // so it is at index 0 in both.
            ASSERT_GE(collector.meshes.size(), 1u);  // drawn as any other branch
            EXPECT_EQ(collector.meshes[0].world[3].x, static_cast<float>(frame));  // seen moving
        }
        // Removed so that the next case starts with an empty scene; otherwise index 0 would still
        // be this branch's tile.
        scene.DestroyImmediate(branch);
    }
}

}  // namespace
}  // namespace pm
