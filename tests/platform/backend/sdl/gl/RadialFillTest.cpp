// The radial fill's fan covers exactly the points Image::IsFilledAt calls filled.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/sdl/gl/RadialFill.h"
#include "platform/ui/Image.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// The point is inside when it lies on the same side of all three edges. Either winding will do, so
// fans swept both ways can use it, and a point right on an edge counts as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto side = [](glm::vec2 o, glm::vec2 u, glm::vec2 v) {
        // Twice the signed area of the triangle o, u, v. For (0, 0), (1, 0), (0, 1) and p = (0.25,
        // 0.25) the three are 0.25, 0.5 and 0.25: one sign, so inside.
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

bool InFan(glm::vec2 p, const std::vector<glm::vec2>& fan) {
    // Each triangle joins the centre to two neighbouring rim points, so n points make n - 2
    // triangles. Writing i + 1 < size keeps an empty fan from wrapping below zero.
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        if (InTriangle(p, fan[0], fan[i], fan[i + 1])) return true;
    return false;
}

class RadialFillTest : public test::SceneFixture {
protected:
    Image& image = *scene.CreateObject("Cooldown")->AddComponent<Image>();
};

TEST_F(RadialFillTest, FanMatchesTheImagesOwnRuleBothWays) {
    image.fillMethod = FillMethod::RADIAL_360;
    // 0.125 and 0.875 end the clockwise sweep exactly on a corner of the square, 0.25 and 0.5 in
    // the middle of a side, and the others between.
    const float amounts[] = {0.05f, 0.125f, 0.2f, 0.25f, 0.5f, 0.6f, 0.875f, 0.9f, 0.999f};
    for (bool clockwise : {true, false}) {
        for (float amount : amounts) {
            SCOPED_TRACE(testing::Message() << "amount " << amount << (clockwise ? " cw" : " ccw"));
            image.fillClockwise = clockwise;
            image.SetFillAmount(amount);
            std::vector<glm::vec2> fan = RadialFill::Fan(amount, clockwise);
            ASSERT_GE(fan.size(), 3u);
            EXPECT_EQ(fan[0], glm::vec2(0.5f));
            for (const glm::vec2& p : fan) {
                EXPECT_GE(std::min(p.x, p.y), -1e-6f);
                EXPECT_LE(std::max(p.x, p.y), 1 + 1e-6f);
            }
            int mismatches = 0;
            for (int y = 0; y < 41; ++y) {
                for (int x = 0; x < 41; ++x) {
                    // The uneven offsets keep samples off the centre, where there is no angle to
                    // measure, and off both diagonals.
                    glm::vec2 p((x + 0.37f) / 41.0f, (y + 0.61f) / 41.0f);
                    // Points right on the sweep's two edges can go either way.
                    glm::vec2 d = p - glm::vec2(0.5f);
                    // With x given first, the angle starts at the top and grows clockwise: d =
                    // (0.5, 0) is 0.25 of a turn, and (-0.5, 0) gives -0.25, which becomes 0.75.
                    float turn = std::atan2(d.x, d.y) / 6.2831853f;
                    if (turn < 0) turn += 1;
                    // Counterclockwise, an amount of 0.2 covers the turns from 0.8 to 1, so its
                    // moving edge is at 0.8.
                    float end = clockwise ? amount : 1 - amount;
                    if (std::abs(turn - end) < 0.003f || turn < 0.003f || turn > 0.997f) continue;
                    if (InFan(p, fan) != image.IsFilledAt(p)) ++mismatches;
                }
            }
            EXPECT_EQ(mismatches, 0);
        }
    }
}

TEST_F(RadialFillTest, EmptyAndFullEnds) {
    EXPECT_TRUE(RadialFill::Fan(0.0f, true).empty());
    EXPECT_TRUE(RadialFill::Fan(-1.0f, false).empty());
    // NaN fails every ordered comparison, so a plain test for amount <= 0 would let it through.
    EXPECT_TRUE(RadialFill::Fan(std::nanf(""), true).empty());
    // A full turn goes round every corner and closes where it began, at the top.
    std::vector<glm::vec2> full = RadialFill::Fan(1.5f, true);
    // An amount above 1 counts as a full turn: the centre, the start at the top, four corners and
    // the top again make 7. Clockwise, the first corner reached is (1, 1).
    ASSERT_EQ(full.size(), 7u);
    EXPECT_EQ(full[1], glm::vec2(0.5f, 1.0f));
    EXPECT_NEAR(glm::distance(full.back(), glm::vec2(0.5f, 1.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(full[2], glm::vec2(1.0f, 1.0f)), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace pm
