// Live particles that a family of effects shares, such as the sparks of every bolt in flight,
// so that a crowd of them costs what a handful does. Each member claims what it would keep
// alive on its own as it simulates: its steady count (emission rate times lifetime) while it
// emits, and its burst while the burst's particles live. When the family claimed more than its
// budget in the frame before, every member emits at the same reduced share of its rate and of
// its bursts; a family within its budget emits exactly as it would without one.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"

namespace pm {

class ParticleBudget {
public:
    explicit ParticleBudget(float maxParticles);

    float maxParticles() const { return max_; }
    // The share of its emission rate, in (0, 1], that a member keeping `count` particles alive
    // emits at this frame; 0 only for a budget of none.
    float Claim(float count);
    // What was claimed in the frame that ends sets the share of the next one.
    void NextFrame();
    float share() const { return share_; }

private:
    float max_;
    float claimed_ = 0.0f;
    float share_ = 1.0f;
};

// A scene's budgets by family, turned over to the next frame before any update runs.
class ParticleBudgets : public SceneModule, public FrameSystem {
public:
    explicit ParticleBudgets(Scene&) {}
    // The family's budget, made with `maxParticles` when first asked for.
    std::shared_ptr<ParticleBudget> Get(const std::string& family, float maxParticles);
    void InputPhase() override;

private:
    std::vector<std::pair<std::string, std::shared_ptr<ParticleBudget>>> budgets_;
};

}  // namespace pm
