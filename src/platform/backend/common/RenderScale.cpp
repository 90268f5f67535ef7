#include "platform/backend/common/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace pm {
namespace {

// A drop aims a little below the budget so that the next second is not long again.
constexpr double DROP_MARGIN = 0.95;
// A climb that lasts this long was right; the next one need not wait longer.
constexpr int CLIMB_PROVEN_SECONDS = 10;

}  // namespace

RenderScale::RenderScale(double floor, double ceiling, double frameBudget)
    : floor_(std::min(floor, ceiling)), ceiling_(ceiling), budget_(frameBudget), ratio_(ceiling) {}

void RenderScale::SetBounds(double floor, double ceiling) {
    floor_ = std::min(floor, ceiling);
    ceiling_ = ceiling;
    ratio_ = std::clamp(ratio_, floor_, ceiling_);
}

bool RenderScale::AddFrame(double seconds) {
    if (seconds <= 0 || seconds >= IGNORED_FRAME) return false;
    sum_ += seconds;
    ++frames_;
    if (sum_ < 1.0) return false;
    const double before = ratio_;
    Judge(sum_ / frames_);
    sum_ = 0;
    frames_ = 0;
    return ratio_ != before;
}

void RenderScale::Judge(double mean) {
    lastMean_ = mean;
    if (secondsSinceClimb_ >= 0) ++secondsSinceClimb_;
    if (mean > budget_ * SLOW) {
        goodSeconds_ = 0;
        if (ratio_ <= floor_) return;
        // The pixels drawn go with the square of the ratio, and so, roughly, does the time.
        ratio_ = std::max(floor_, ratio_ * std::sqrt(budget_ / mean) * DROP_MARGIN);
        if (secondsSinceClimb_ >= 0 && secondsSinceClimb_ <= CLIMB_AFTER_SECONDS)
            climbAfter_ = std::min(climbAfter_ * 2, LONGEST_WAIT_SECONDS);
        secondsSinceClimb_ = -1;
        return;
    }
    if (mean > budget_ * ROOM) {
        goodSeconds_ = 0;
        return;
    }
    if (secondsSinceClimb_ >= CLIMB_PROVEN_SECONDS) {
        climbAfter_ = CLIMB_AFTER_SECONDS;
        secondsSinceClimb_ = -1;
    }
    if (ratio_ >= ceiling_ || ++goodSeconds_ < climbAfter_) return;
    ratio_ = std::min(ceiling_, ratio_ * CLIMB);
    goodSeconds_ = 0;
    secondsSinceClimb_ = 0;
}

}  // namespace pm
