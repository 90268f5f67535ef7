/*
 * Turns claims into a throttle one frame late: Claim adds to a running total and answers with the
 * share NextFrame worked out from the previous total.
 */
#include "platform/render/ParticleBudget.h"

#include <algorithm>

namespace pm {

ParticleBudget::ParticleBudget(float maxParticles) : max_(std::max(maxParticles, 0.0f)) {}

float ParticleBudget::Claim(float count) {
    claimed_ += std::max(count, 0.0f);
    return share_;
}

void ParticleBudget::NextFrame() {
    // With a budget of 100, claims of 400 give 0.25; dividing only above max_ keeps the divisor
    // positive.
    share_ = claimed_ > max_ ? max_ / claimed_ : 1.0f;
    claimed_ = 0.0f;
}

std::shared_ptr<ParticleBudget> ParticleBudgets::Get(const std::string& family,
                                                     float maxParticles) {
    for (const auto& [name, budget] : budgets_)
        if (name == family) return budget;
    budgets_.emplace_back(family, std::make_shared<ParticleBudget>(maxParticles));
    return budgets_.back().second;
}

void ParticleBudgets::InputPhase() {
    for (const auto& entry : budgets_) entry.second->NextFrame();
}

}  // namespace pm
