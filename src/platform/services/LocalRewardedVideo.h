// The rewarded video without an ad network: a full-screen overlay that counts down on real
// time (the game may be paused behind it) and has a close button. Closed after the countdown
// it reports FINISHED, closed early SKIPPED. This class is the overlay's logic; the app draws
// it from visible() and secondsLeft() and wires its close button to Close().
#pragma once

#include <functional>
#include <string>

#include "platform/services/RewardedVideo.h"

namespace pm {

class LocalRewardedVideo : public RewardedVideo {
public:
    // Long enough to read as an advert, short enough not to bore whoever tests the game.
    static constexpr float DEFAULT_DURATION = 5;
    // No outside network: the videos are this service's own.
    static constexpr const char* NETWORK = "local";

    explicit LocalRewardedVideo(float duration = DEFAULT_DURATION) : duration_(duration) {}

    std::string network() const override { return NETWORK; }
    // Ready whenever no video is on screen.
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, std::function<void(AdResult)> onResult) override;
    bool IsShowing() const override { return visible_; }
    bool Answer(AdResult result) override;

    // The close button: FINISHED once the countdown is done, SKIPPED before.
    void Close();

    bool visible() const { return visible_; }
    const std::string& placement() const { return placement_; }
    float duration() const { return duration_; }
    // Real seconds until the video counts as watched; 0 once it does.
    float secondsLeft() const;
    bool countdownDone() const { return visible_ && secondsLeft() <= 0; }

    // Called whenever the overlay appears or goes away, so the UI can show or hide it.
    void SetOverlayHook(std::function<void(const LocalRewardedVideo&)> hook) {
        overlayHook_ = std::move(hook);
    }

private:
    void End(AdResult result);

    float duration_;
    bool visible_ = false;
    std::string placement_;
    double shownAt_ = 0;  // unscaled time
    std::function<void(AdResult)> onResult_;
    std::function<void(const LocalRewardedVideo&)> overlayHook_;
};

}  // namespace pm
