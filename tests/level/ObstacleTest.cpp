// Terrain obstacles: the model path and solidity of every type, and what Setup builds.
#include "level/Obstacle.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"
#include "support/ArenaFixture.h"

namespace pm {
namespace {

// The last row pins the fallback: an unknown value gets the path and solidity of DRY_TREE, so a
// bad record still yields a solid obstacle with a model.
TEST(ObstacleTypes, EachTypeHasItsModelAndSolidity) {
    const struct {
        ObstacleType type;
        const char* path;
        bool solid;
    } cases[] = {
        {ObstacleType::BUSH, "Objects/Terrain/bush", true},
        {ObstacleType::BUSH2, "Objects/Terrain/bush2", true},
        {ObstacleType::TREE, "Objects/Terrain/tree", true},
        {ObstacleType::TREE2, "Objects/Terrain/tree2", true},
        {ObstacleType::DRY_BUSH, "Objects/Terrain/bush-dry", true},
        {ObstacleType::DRY_TREE, "Objects/Terrain/tree-dry", true},
        {ObstacleType::DRY_TREE2, "Objects/Terrain/tree-dry2", true},
        {ObstacleType::CHEST, "Objects/Terrain/chest", true},
        {ObstacleType::FLOWERS, "Objects/Terrain/flowers", false},
        {ObstacleType::DRY_FLOWERS, "Objects/Terrain/flowers-dry", false},
        {ObstacleType::DRY_MUSHROOMS, "Objects/Terrain/mushroom-dry", false},
        // a value outside the enumeration, as a damaged record could carry
        {static_cast<ObstacleType>(42), "Objects/Terrain/tree-dry", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Obstacle::GetObjectPath(c.type), c.path);
        EXPECT_EQ(Obstacle::IsSolidType(c.type), c.solid) << c.path;
    }
    // No seed is set before this call, so the expected BUSH must not depend on the state of the
    // random generator.
    EXPECT_EQ(Obstacle::RandomObstacleTypeForTerrain(), ObstacleType::BUSH);
}

class ObstacleTest : public test::ArenaFixture {
protected:
    void SetUp() override {
        UsePackagedAsset("Objects/Terrain/tree");
        UsePackagedAsset("Objects/Terrain/flowers");
        StartArena();
    }
    // Drops the loaded models so they do not carry over into the next test. A derived destructor
    // runs before the base one, so the arena fixture still exists at this point.
    ~ObstacleTest() override { RenderResources::ClearCache(); }
    // Setup comes before MoveTo because it gives the obstacle its level and its solidity. The
    // check on the move is an EXPECT, since ASSERT cannot be used in a function that returns a
    // value; a refused move is reported and the obstacle returned all the same.
    Obstacle* Make(ObstacleType type, GridPos at) {
        SceneObject* o = scene.CreateObject("Obstacle", &level()->sceneObject());
        Obstacle* obstacle = o->AddComponent<Obstacle>();
        obstacle->Setup(level(), type);
        EXPECT_TRUE(obstacle->MoveTo(at));
        return obstacle;
    }
};

// One solid and one non-solid type go through the same Setup. Both get a mesh, a material and an
// owner, and the parts that differ are checked after the loop.
TEST_F(ObstacleTest, SetupLoadsTheModelAndGivesOnlySolidOnesABox) {
    Obstacle* tree = Make(ObstacleType::TREE, {5, 5});
    Obstacle* flowers = Make(ObstacleType::FLOWERS, {6, 5});
    Step();  // their start hooks keep the solidity the type gave
    for (Obstacle* o : {tree, flowers}) {
        ASSERT_NE(o->sceneObject().GetComponent<MeshFilter>(), nullptr);
        EXPECT_NE(o->sceneObject().GetComponent<MeshFilter>()->mesh, nullptr);
        ASSERT_NE(o->sceneObject().GetComponent<MeshRenderer>(), nullptr);
        EXPECT_NE(o->sceneObject().GetComponent<MeshRenderer>()->material(), nullptr);
        EXPECT_EQ(o->owner(), level());
    }
    EXPECT_TRUE(tree->isSolid);
    ASSERT_NE(tree->sceneObject().GetComponent<BoxCollider>(), nullptr);
    // The box is the model's: a bolt's flight height passes through it.
    const Aabb box = tree->sceneObject().GetComponent<BoxCollider>()->bounds();
    // The box must span the height 0.5: its bottom lies below and its top above, so something
    // flying level at that height hits the tree.
    EXPECT_LT(box.min.y, 0.5f);
    EXPECT_GT(box.max.y, 0.5f);
    EXPECT_NE(tree->sceneObject().GetComponent<Rigidbody>(), nullptr);
    // Both cells have an occupant by now, so the different answers for (5,5) and (6,5) come from
    // solidity alone.
    EXPECT_FALSE(level()->CanMoveTo({5, 5}));

    EXPECT_FALSE(flowers->isSolid);
    EXPECT_EQ(flowers->sceneObject().GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(level()->CanMoveTo({6, 5})) << "flowers are walked through";
}

}  // namespace
}  // namespace pm
