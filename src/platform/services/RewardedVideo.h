// The rewarded-video advert service: is a placement ready, show it, hear how it ended.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

enum class AdResult { FINISHED, SKIPPED, FAILED };

// "finished", "skipped", "failed" (the words --script uses).
const char* AdResultName(AdResult result);
std::optional<AdResult> ParseAdResult(std::string_view name);

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    // The ad network the videos come from, as analytics name it on every advert event.
    virtual std::string network() const = 0;
    virtual bool IsReady(const std::string& placement) = 0;
    // Shows the video; `onResult` is called once, on the main thread, when it closes. A show
    // while another video is on screen fails at once.
    virtual void Show(const std::string& placement, std::function<void(AdResult)> onResult) = 0;
    virtual bool IsShowing() const = 0;
    // Ends the video on screen with `result`, as a scripted run's answer; false when none is
    // showing or the service cannot be answered from outside.
    virtual bool Answer(AdResult /*result*/) { return false; }
};

}  // namespace pm
