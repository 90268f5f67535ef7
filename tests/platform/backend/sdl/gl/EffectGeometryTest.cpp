// Camera-facing effect geometry: one quad per live particle at its size and colour, far ones
// first for alpha blending; trails as ribbons from the head's width and colour to the tail's.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/sdl/gl/EffectGeometry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "support/SceneFixture.h"

namespace pm {
namespace {

// A camera looking down +z, tilted: its axes are not the world's.
ViewAxes TiltedView() {
    // Turning 50 degrees about x leaves right at (1, 0, 0) but swings forward to about (0, -0.77,
    // 0.64), so code that used world up or world z in place of the view's axes would fail the
    // checks below.
    glm::quat tilt = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
    return {tilt * glm::vec3(1, 0, 0), tilt * glm::vec3(0, 1, 0), tilt * glm::vec3(0, 0, 1)};
}

// Relies on each quad being four vertices in a row, so quad 2 is vertices 8 to 11. The mean of the
// four corners is the centre whichever corner comes first.
glm::vec3 CenterOf(const EffectMesh& mesh, size_t quad) {
    glm::vec3 sum(0.0f);
    for (size_t k = 0; k < 4; ++k) sum += mesh.vertices[quad * 4 + k].position;
    return sum * 0.25f;
}

class EffectGeometryTest : public test::SceneFixture {
protected:
    // The scene is stepped 20 frames before returning, so the caller gets particles of different
    // ages, and the fixed seed repeats them from run to run. Each call adds another effect to the
    // same scene.
    ParticleSystem& MakeEffect(bool worldSpace) {
        SceneObject* o = scene.CreateObject("Effect");
        // Away from the origin, so that object space and world space differ: at the origin a
        // forgotten transform would go unnoticed.
        o->localPosition = {2, 0, 5};
        ParticleSystem* p = o->AddComponent<ParticleSystem>();
        p->emissionRate = 40;
        p->startLifetime = 1;
        p->startSpeed = 3;
        p->shapeAngle = 60;
        p->startSize = 0.5f;
        p->endSizeMultiplier = 2;
        p->worldSpace = worldSpace;
        p->randomSeed = 7;
        Step(20);
        return *p;
    }
    ViewAxes view = TiltedView();
    EffectMesh out;
};

TEST_F(EffectGeometryTest, AQuadFacesTheCameraWithItsCornersAroundTheCentre) {
    // The 0.5 is half a side: each corner lies 0.5 from the centre along both right and up, which
    // makes the quad 1 wide.
    EffectGeometry::AppendQuad({1, 2, 3}, 0.5f, {1, 0, 0, 1}, view, out);
    ASSERT_EQ(out.vertices.size(), 4u);
    ASSERT_EQ(out.indices.size(), 6u);
    EXPECT_NEAR(glm::distance(CenterOf(out, 0), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    for (const EffectVertex& v : out.vertices) {
        glm::vec3 d = v.position - glm::vec3(1, 2, 3);
        EXPECT_NEAR(glm::dot(d, view.forward), 0.0f, 1e-5f);  // flat to the screen
        EXPECT_NEAR(std::abs(glm::dot(d, view.right)), 0.5f, 1e-5f);
        EXPECT_NEAR(std::abs(glm::dot(d, view.up)), 0.5f, 1e-5f);
        EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 1));
    }
    // Clockwise as seen by the camera, like every front face of the scene.
    auto screen = [&](uint32_t i) {
        // Dropping the forward part leaves x to the right and y up as the camera sees them, which
        // is what gives the sign of the winding below its meaning.
        glm::vec3 p = out.vertices[i].position;
        return glm::vec2(glm::dot(p, view.right), glm::dot(p, view.up));
    };
    for (size_t t = 0; t < 6; t += 3) {
        glm::vec2 a = screen(out.indices[t]), b = screen(out.indices[t + 1]),
                  c = screen(out.indices[t + 2]);
        // The cross product is negative for a clockwise turn: (0, 0), (0, 1), (1, 1) gives 0 * 1 -
        // 1 * 1 = -1. The strict comparison also turns down a triangle with no area.
        glm::vec2 ab = b - a, ac = c - a;
        EXPECT_LT(ab.x * ac.y - ab.y * ac.x, 0.0f);
    }
}

TEST_F(EffectGeometryTest, ParticlesBecomeQuadsAtTheirPlaceSizeAndColourFarOnesFirst) {
    for (bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace ? "world space" : "object space");
        // Both rounds share one mesh, and quads are counted from vertex 0, so the first round's
        // quads must go before the second begins.
        out.Clear();
        ParticleSystem& effect = MakeEffect(worldSpace);
        // With only a particle or two the far to near check would prove next to nothing.
        ASSERT_GT(effect.particleCount(), 5u);
        glm::mat4 toWorld = effect.sceneObject().LocalToWorld();
        // The matrix is handed over in both rounds, but world-space particles must come out
        // untouched by it. The flag asks for far to near order.
        size_t quads = EffectGeometry::AppendParticles(effect, toWorld, view, true, out);
        ASSERT_EQ(quads, effect.particleCount());
        ASSERT_EQ(out.vertices.size(), quads * 4);

        // Infinity lets the first quad pass whatever its depth. Forward points away from the
        // camera, so a larger depth is farther and depths may only fall from here.
        float lastDepth = std::numeric_limits<float>::infinity();
        std::vector<bool> matched(quads, false);
        for (size_t q = 0; q < quads; ++q) {
            glm::vec3 center = CenterOf(out, q);
            float depth = glm::dot(center, view.forward);
            EXPECT_LE(depth, lastDepth + 1e-4f) << "quad " << q << " nearer than the one before";
            lastDepth = depth;
            // It is some particle's quad: same place, width and colour.
            bool found = false;
            // Sorting breaks the match between quad number and particle number, so each quad looks
            // for its particle by place.
            for (const Particle& p : effect.particles()) {
                glm::vec3 at =
                    worldSpace ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1));
                if (glm::distance(at, center) > 1e-4f) continue;
                // Corners 0 and 3 share a side, so their distance is the full width. CurrentSize
                // is therefore a whole side, while AppendQuad takes half of one.
                glm::vec3 side = out.vertices[q * 4 + 3].position - out.vertices[q * 4].position;
                EXPECT_NEAR(glm::length(side), effect.CurrentSize(p), 1e-4f);
                EXPECT_EQ(out.vertices[q * 4].color, effect.CurrentColor(p));
                found = true;
            }
            EXPECT_TRUE(found) << "quad " << q;
        }
    }
}

TEST_F(EffectGeometryTest, FadedParticlesAreLeftOut) {
    ParticleSystem& effect = MakeEffect(true);
    effect.startColor.a = 0.0f;  // new particles are invisible
    // Particles born during MakeEffect came before the colour change, so they are cleared and only
    // invisible ones get counted.
    effect.Clear();
    Step(10);
    // Without live particles, zero quads would say nothing about fading.
    ASSERT_GT(effect.particleCount(), 0u);
    EXPECT_EQ(EffectGeometry::AppendParticles(effect, glm::mat4(1.0f), view, false, out), 0u);
    EXPECT_TRUE(out.vertices.empty());
}

TEST_F(EffectGeometryTest, ATrailRunsFromTheHeadsWidthAndColourToTheTails) {
    SceneObject* bolt = scene.CreateObject("Bolt");
    TrailRenderer* trail = bolt->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.0f;
    trail->startColor = {1, 1, 0, 1};
    trail->endColor = {1, 0, 0, 0};
    // Flies along +x for one second at 3 units a second.
    for (int frame = 0; frame < 59; ++frame) {
        bolt->localPosition.x += 3.0f * static_cast<float>(DT);
        Step();
    }
    ASSERT_GE(trail->points().size(), 10u);
    // The head sits 0.02 ahead of the object, so the last segment has some length even if the
    // newest point is at the object itself.
    glm::vec3 head = bolt->position() + glm::vec3(0.02f, 0, 0);
    ViewAxes down{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};  // from above, so widths lie along z
    size_t segments = EffectGeometry::AppendTrail(*trail, head, Time::time(), down, out);
    // N points and the head make N + 1 pairs of vertices and N segments: 10 points give 10
    // segments, 22 vertices and 60 indices.
    ASSERT_EQ(segments, trail->points().size());  // the points, then on to the head
    ASSERT_EQ(out.vertices.size(), 2 * (segments + 1));
    EXPECT_EQ(out.indices.size(), 6 * segments);

    // Pairs run from the oldest point to the head, so the last two vertices are the head's and the
    // first two the tail's.
    const EffectVertex& headLeft = out.vertices[out.vertices.size() - 2];
    const EffectVertex& headRight = out.vertices.back();
    EXPECT_NEAR(glm::distance(headLeft.position, headRight.position), 0.4f, 1e-4f);
    EXPECT_NEAR(glm::distance((headLeft.position + headRight.position) * 0.5f, head), 0.0f, 1e-5f);
    EXPECT_EQ(headLeft.color, trail->startColor);
    // The oldest point is almost a second old: nearly the tail's width and colour.
    float tailWidth = glm::distance(out.vertices[0].position, out.vertices[1].position);
    // A straight fade from 0.4 to 0 over one second is down to 0.05 at an age of 0.875, and alpha
    // is down to 0.1 at 0.9, so the oldest point must be past both.
    EXPECT_LT(tailWidth, 0.05f);
    EXPECT_LT(out.vertices[0].color.a, 0.1f);
    // Widths shrink steadily from head to tail.
    for (size_t i = 1; i <= segments; ++i) {
        // Compares pair i - 1, nearer the tail, with pair i. The small slack is for rounding
        // between points of nearly equal width.
        float before =
            glm::distance(out.vertices[2 * i - 2].position, out.vertices[2 * i - 1].position);
        float after = glm::distance(out.vertices[2 * i].position, out.vertices[2 * i + 1].position);
        EXPECT_LE(before, after + 1e-5f);
    }
}

TEST_F(EffectGeometryTest, ATrailThatStoppedEmittingEndsWhereItWasLeft) {
    SceneObject* bolt = scene.CreateObject("Bolt");
    TrailRenderer* trail = bolt->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    for (int frame = 0; frame < 20; ++frame) {
        bolt->localPosition.x += 0.1f;
        Step();
    }
    trail->emitting = false;
    // Copied before the object jumps, since the step that follows may change the list of points.
    const glm::vec3 left = trail->points().back().position;
    bolt->localPosition.x += 5;  // the object flies on without it
    Step();
    ASSERT_GE(trail->points().size(), 2u);
    // The object's new place is still passed as the head; it is the trail's emitting flag that
    // must keep the ribbon from reaching it.
    const size_t segments =
        EffectGeometry::AppendTrail(*trail, bolt->position(), Time::time(), view, out);
    EXPECT_EQ(segments, trail->points().size() - 1);  // through its points, not on to the head
    // The slack of 0.2 is far less than the jump of 5, so a ribbon drawn on to the object would be
    // caught.
    for (const EffectVertex& v : out.vertices) EXPECT_LE(v.position.x, left.x + 0.2f);
}

TEST_F(EffectGeometryTest, ATrailOfOnePointDrawsNothing) {
    SceneObject* bolt = scene.CreateObject("Bolt");
    TrailRenderer* trail = bolt->AddComponent<TrailRenderer>();
    Step();
    ASSERT_EQ(trail->points().size(), 1u);
    // The trail is still emitting, but the object has not moved, so point and head coincide and
    // there is no direction to lay a width across.
    EXPECT_EQ(EffectGeometry::AppendTrail(*trail, bolt->position(), Time::time(), view, out), 0u);
    EXPECT_TRUE(out.vertices.empty());
}

}  // namespace
}  // namespace pm
