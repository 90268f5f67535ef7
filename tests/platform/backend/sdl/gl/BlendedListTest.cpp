// The frame's blended things: only the blended meshes and the effects that show anything,
// alpha far to near and added light after it, meshes placed in drawing order, and effect
// tints baked into the stream so that tinted effects of one texture share a draw.
#include <gtest/gtest.h>

#include "platform/backend/sdl/gl/BlendedList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

class BlendedListTest : public test::SceneFixture {
protected:
    BlendedListTest() { mesh->bounds.center = {0, 0, 0}; }

    // A mesh renderer `distance` in front of the camera (which looks down +z).
    void AddMesh(BlendMode blend, float distance) {
        auto material = std::make_shared<Material>("m");
        material->blendMode = blend;
        MeshDraw draw;
        draw.mesh = mesh;
        draw.material = material;
        draw.world[3] = glm::vec4(0, 0, distance, 1);
        singles.push_back(collector.meshes.size());
        collector.meshes.push_back(draw);
    }
    void AddHalo(float distance, float size = 0.5f, float alpha = 1.0f) {
        collector.halos.push_back({{0, 0, distance}, {1, 1, 1, alpha}, size});
    }
    // A running effect of `material` (none: untextured), with live particles.
    void AddParticles(const std::shared_ptr<Material>& material, float distance) {
        SceneObject* o = scene.CreateObject("Effect");
        o->localPosition = {0, 0, distance};
        ParticleSystem* p = o->AddComponent<ParticleSystem>();
        p->emissionRate = 40;
        p->startLifetime = 1;
        p->startSpeed = 0;
        p->material = material;
        systems.push_back(p);
    }
    void Build() {
        for (ParticleSystem* p : systems) collector.particles.push_back({p, glm::mat4(1.0f)});
        placed.clear();
        list.Build(
            collector, singles, glm::mat4(1.0f), ViewAxes{}, 0.0f,
            [](const Material& m) { return std::shared_ptr<const Texture>(m.texture); },
            [this](const MeshDraw& draw) {
                placed.push_back(draw.world[3].z);
                return 100 + placed.size();
            });
    }

    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    SceneCollector collector;
    std::vector<size_t> singles;
    std::vector<ParticleSystem*> systems;
    std::vector<float> placed;  // the distances of the meshes placed, in order
    BlendedList list;
};

TEST_F(BlendedListTest, OnlyBlendedMeshesAreListedFarFirstAndPlacedInThatOrder) {
    AddMesh(BlendMode::ALPHA, 2);
    AddMesh(BlendMode::OPAQUE, 5);
    AddMesh(BlendMode::ALPHA, 9);
    Build();
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.items()[0].index, 2u);
    EXPECT_EQ(list.items()[1].index, 0u);
    EXPECT_EQ(placed, (std::vector<float>{9, 2}));
    EXPECT_EQ(list.items()[0].instance, 101u);
    EXPECT_EQ(list.items()[1].instance, 102u);
    EXPECT_TRUE(list.effects().indices.empty());
}

TEST_F(BlendedListTest, AddedLightComesAfterEverythingBlendedByAlpha) {
    AddHalo(20);
    AddMesh(BlendMode::ALPHA, 3);
    AddMesh(BlendMode::ADDITIVE, 30);
    AddMesh(BlendMode::ALPHA, 8);
    Build();
    ASSERT_EQ(list.items().size(), 4u);
    EXPECT_EQ(list.items()[0].depth, 8);
    EXPECT_EQ(list.items()[1].depth, 3);
    for (size_t i = 2; i < 4; ++i) EXPECT_EQ(list.items()[i].blend, BlendMode::ADDITIVE);
}

TEST_F(BlendedListTest, HalosThatShowNothingAreLeftOutTheRestAddLightWithTheSoftSpot) {
    AddHalo(4, 0.0f);
    AddHalo(4, 0.5f, 0.0f);
    AddHalo(6);
    Build();
    ASSERT_EQ(list.items().size(), 1u);
    const BlendedList::Item& halo = list.items()[0];
    EXPECT_EQ(halo.kind, BlendedList::Item::HALO);
    EXPECT_EQ(halo.index, 2u);
    EXPECT_EQ(halo.blend, BlendMode::ADDITIVE);
    EXPECT_TRUE(halo.softSpot);
    EXPECT_EQ(halo.firstIndex, 0u);
    EXPECT_EQ(halo.indexCount, 6u);
    EXPECT_EQ(list.effects().vertices.size(), 4u);
}

TEST_F(BlendedListTest, TintsGoIntoTheVerticesSoTintedEffectsOfOneTextureShareALook) {
    auto texture = std::make_shared<Texture>(2, 2);
    auto red = std::make_shared<Material>("red", glm::vec4(1, 0, 0, 1));
    auto blue = std::make_shared<Material>("blue", glm::vec4(0, 0, 1, 0.5f));
    red->texture = blue->texture = texture;
    AddParticles(red, 10);
    AddParticles(blue, 5);
    AddParticles(nullptr, 1);
    Step(10);
    Build();
    ASSERT_EQ(list.items().size(), 3u);
    const BlendedList::Item &far = list.items()[0], &near = list.items()[1];
    EXPECT_EQ(far.look, near.look);
    EXPECT_NE(list.items()[2].look, far.look);  // untextured: the soft spot
    EXPECT_TRUE(list.items()[2].softSpot);
    EXPECT_FALSE(far.softSpot);
    for (const BlendedList::Item* item : {&far, &near}) {
        EXPECT_EQ(item->tint, glm::vec4(1.0f));
        ASSERT_GT(item->indexCount, 0u);
    }
    // Particles start white, so their vertices carry the material's colour.
    const auto& vertices = list.effects().vertices;
    EXPECT_EQ(vertices[list.effects().indices[far.firstIndex]].color.b, 0.0f);
    EXPECT_EQ(vertices[list.effects().indices[near.firstIndex]].color.r, 0.0f);
    EXPECT_EQ(near.firstIndex, far.firstIndex + far.indexCount);
}

}  // namespace
}  // namespace pm
