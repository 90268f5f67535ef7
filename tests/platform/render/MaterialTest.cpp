// Materials are shared by reference: a colour change shows on every renderer using the
// material, while a copy goes its own way.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// Checks who sees a change to a material. Renderers built on the same shared pointer read one
// Material, so an edit reaches them all, while Copy makes a separate object with the same values
// that still shares the texture. The last test covers what a renderer needs to be visible and to
// have world bounds.
class MaterialTest : public test::SceneFixture {
protected:
    // A null material is accepted and leaves the renderer's material list empty.
    MeshRenderer& MakeRenderer(const std::shared_ptr<Material>& material) {
        SceneObject* object = scene.CreateObject("Cube");
        object->AddComponent<MeshFilter>(MeshBuilder::Cube());
        return *object->AddComponent<MeshRenderer>(material);
    }
};

TEST_F(MaterialTest, SharedMaterialChangesForEveryUser) {
    auto grid = std::make_shared<Material>("Grid");
    MeshRenderer& a = MakeRenderer(grid);
    MeshRenderer& b = MakeRenderer(grid);
    grid->color = {0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_EQ(a.material()->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    // This compares pointers, so it proves both renderers hold the same object and not merely
    // equal colours.
    EXPECT_EQ(b.material(), a.material());
}

TEST_F(MaterialTest, CopyIsIndependentButKeepsTheValues) {
    auto tinted = std::make_shared<Material>("Tinted", glm::vec4(1.0f));
    tinted->blendMode = BlendMode::ALPHA;
    tinted->texture = std::make_shared<Texture>(2, 2);
    auto copy = tinted->Copy();
    EXPECT_NE(copy, tinted);
    EXPECT_EQ(copy->blendMode, BlendMode::ALPHA);
    EXPECT_EQ(copy->texture, tinted->texture);  // pictures are not duplicated

    MeshRenderer& own = MakeRenderer(copy);
    MeshRenderer& shared = MakeRenderer(tinted);
    // Independence is tested both ways: first the copy changes and the original stays white, then
    // the original turns red and the copy keeps its own colour.
    copy->color = {0.5f, 0.5f, 1.0f, 1.0f};
    EXPECT_EQ(own.material()->color, glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(shared.material()->color, glm::vec4(1.0f));
    tinted->color = {1, 0, 0, 1};
    EXPECT_EQ(own.material()->color, glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));
}

TEST_F(MaterialTest, RendererVisibilityAndWorldBounds) {
    MeshRenderer& renderer = MakeRenderer(nullptr);
    EXPECT_EQ(renderer.material(), nullptr);
    EXPECT_TRUE(renderer.materials.empty());
    SceneObject& object = renderer.sceneObject();
    object.localPosition = {3, 1, 4};
    object.localScale = {2, 1, 1};
    auto bounds = renderer.WorldBounds();
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->center, glm::vec3(3, 1, 4));
    // The default cube is one unit wide, so its world size equals the object's scale.
    EXPECT_EQ(bounds->size, glm::vec3(2, 1, 1));

    EXPECT_TRUE(renderer.IsVisible());
    // Each cause of invisibility is undone before the next is tried, so every check rests on one
    // cause alone.
    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.IsVisible());
    renderer.SetEnabled(true);
    object.SetActive(false);
    EXPECT_FALSE(renderer.IsVisible());
    object.SetActive(true);
    // Without a mesh the renderer is hidden although enabled and active, and WorldBounds comes
    // back empty.
    object.GetComponent<MeshFilter>()->mesh.reset();
    EXPECT_FALSE(renderer.IsVisible());
    EXPECT_FALSE(renderer.WorldBounds());
}

}  // namespace
}  // namespace pm
