/*
 * Plays one pretend video at a time: Show stores the callback and start time, and Close or Answer
 * finishes through End. The time left is worked out from the clock on demand, so nothing has to
 * tick.
 */
#include "platform/services/LocalRewardedVideo.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pm {

bool LocalRewardedVideo::IsReady(const std::string& /*placement*/) {
    return !visible_;
}

void LocalRewardedVideo::Show(const std::string& placement,
                              std::function<void(AdResult)> onResult) {
    if (visible_) {
        Log::Warning("rewarded video \"" + placement + "\" asked for while \"" + placement_ +
                     "\" is on screen");
        // Refused before any member changes, so the running video keeps its callback and
        // countdown.
        if (onResult) onResult(AdResult::FAILED);
        return;
    }
    visible_ = true;
    placement_ = placement;
    shownAt_ = Time::unscaledTimeAsDouble();
    onResult_ = std::move(onResult);
    if (overlayHook_) overlayHook_(*this);
}

float LocalRewardedVideo::secondsLeft() const {
    if (!visible_) return 0;
    double left = shownAt_ + duration_ - Time::unscaledTimeAsDouble();
    // Frame steps add up with rounding; a hair's breadth left counts as done.
    return left > 1e-4 ? static_cast<float>(left) : 0.0f;
}

void LocalRewardedVideo::Close() {
    // With a duration of 5 shown at 10, closing at 12 leaves 3 and skips; at 15 it finishes.
    if (visible_) End(secondsLeft() <= 0 ? AdResult::FINISHED : AdResult::SKIPPED);
}

bool LocalRewardedVideo::Answer(AdResult result) {
    if (!visible_) return false;
    End(result);
    return true;
}

void LocalRewardedVideo::End(AdResult result) {
    // Hidden before the callback, which may well show the next video.
    visible_ = false;
    // Moved to a local because the callback may call Show, which fills onResult_ again; clearing
    // it afterwards would lose the new one.
    auto onResult = std::move(onResult_);
    onResult_ = nullptr;
    if (overlayHook_) overlayHook_(*this);
    if (onResult) onResult(result);
}

}  // namespace pm
