// The shadow under every character: on the floor whatever the body does, gone with it; and
// the outline that comes with the models adds nothing to the body a bolt can hit.
#include <gtest/gtest.h>

#include "characters/BlobShadow.h"
#include "characters/CharacterModel.h"
#include "game/ids/ObjectIds.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderResources.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

class BlobShadowTest : public test::SceneFixture {
protected:
    BlobShadowTest() { Resources::SetRoot(PEBBLEMOOR_ASSETS); }
};

TEST_F(BlobShadowTest, StaysOnTheFloorUnderTheBodyAndGoesWithIt) {
    SceneObject* level = scene.CreateObject("Level");
    SceneObject* body = scene.CreateObject("Body", level);
    LoadCharacterModel(*body, ObjectIds::ENEMY_MODELS[0], nullptr);
    BlobShadow* shadow = body->GetComponent<BlobShadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(BlobShadow::Attach(*body), shadow) << "one shadow per character";
    SceneObject* blob = shadow->shadow();
    ASSERT_NE(blob, nullptr);

    body->SetPosition({3, 0.4f, 5});  // mid-jump
    Step();
    EXPECT_EQ(blob->position(), glm::vec3(3, BlobShadow::FLOOR_LIFT, 5));
    const float jumping = blob->localScale.x;
    body->SetPosition({3, 0, 5});
    Step();
    EXPECT_GT(blob->localScale.x, jumping) << "a body on the floor has the fuller shadow";
    body->localScale = glm::vec3(0);  // an enemy about to drop in
    Step();
    EXPECT_EQ(blob->localScale.x, 0);

    // Both go with the body; only references that outlive them may be read then.
    const Ref<BlobShadow> component = shadow;
    const Ref<SceneObject> blobObject = blob;
    scene.Destroy(body);
    Step(2);
    EXPECT_FALSE(component);
    EXPECT_FALSE(blobObject);
    EXPECT_EQ(level->childCount(), 0u);
}

// A body standing still leaves its shadow alone, but not when what it stands in moves, nor
// when something else put the shadow elsewhere.
TEST_F(BlobShadowTest, AStillBodysShadowFollowsItsLevelAndStaysPut) {
    SceneObject* level = scene.CreateObject("Level");
    SceneObject* body = scene.CreateObject("Body", level);
    LoadCharacterModel(*body, ObjectIds::ENEMY_MODELS[0], nullptr);
    SceneObject* blob = body->GetComponent<BlobShadow>()->shadow();
    ASSERT_NE(blob, nullptr);
    body->SetPosition({3, 0, 5});
    Step(2);
    EXPECT_EQ(blob->position(), glm::vec3(3, BlobShadow::FLOOR_LIFT, 5));

    const glm::vec3 standing = blob->localScale;
    // Lifted with its level (the body's local values stay as they were): the shadow stays on
    // the floor, smaller.
    level->localPosition = {10, 0.5f, 0};
    Step();
    const glm::vec3 onFloor(13, BlobShadow::FLOOR_LIFT, 5);
    EXPECT_LT(glm::distance(blob->position(), onFloor), 1e-6f);
    const glm::vec3 scale = blob->localScale;
    EXPECT_LT(scale.x, standing.x);
    blob->localPosition = {0, 4, 0};
    blob->localScale = glm::vec3(2);
    Step();
    EXPECT_LT(glm::distance(blob->position(), onFloor), 1e-6f);
    EXPECT_EQ(blob->localScale, scale);
    body->localScale.z = 0.5f;  // squashed in depth only
    Step();
    EXPECT_LT(blob->localScale.x, scale.x);
}

TEST_F(BlobShadowTest, TheOutlineDoesNotWidenTheBody) {
    for (const char* path : ObjectIds::ENEMY_MODELS) {
        std::shared_ptr<Mesh> model = RenderResources::LoadMesh(path);
        ASSERT_TRUE(model) << path;
        SceneObject* body = scene.CreateObject("Body");
        LoadCharacterModel(*body, path, nullptr);
        const std::shared_ptr<Mesh>& drawn = body->GetComponent<MeshFilter>()->mesh;
        const BoxCollider* box = body->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        // Drawn with its shell, which is wider all round than the body the box fits.
        EXPECT_GT(drawn->vertexCount(), model->vertexCount()) << path;
        EXPECT_GT(drawn->bounds.size.x, box->size.x) << path;
        EXPECT_EQ(box->size, model->bounds.size) << path;
        EXPECT_EQ(box->center, model->bounds.center) << path;
    }
}

}  // namespace
}  // namespace pm
