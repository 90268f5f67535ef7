// Boxes moved by placements, and what counts as inside.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Bounds.h"

namespace pm {
namespace {

TEST(BoundsTest, TransformedBoxEnclosesTheTurnedBox) {
    Bounds box{{1, 0, 0}, {2, 2, 2}};
    glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), {0, 1, 0});
    Bounds out = box.Transformed(turn);
    float half = std::sqrt(2.0f);
    EXPECT_NEAR(glm::distance(out.center, glm::vec3(turn * glm::vec4(1, 0, 0, 1))), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(out.size, glm::vec3(2 * half, 2, 2 * half)), 0, 1e-5f);
    // Touching faces are inside.
    EXPECT_TRUE(box.Contains({2, 1, -1}));
    EXPECT_FALSE(box.Contains({2.001f, 0, 0}));
}

}  // namespace
}  // namespace pm
