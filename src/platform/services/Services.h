// The outside services the game calls (rewarded video, analytics, share sheet, haptics),
// one implementation of each per scene: the local ones unless the app or a test installs
// others.
//   scene.Module<Services>().analytics().Record(event);
#pragma once

#include <memory>

#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/services/RewardedVideo.h"
#include "platform/services/ShareSheet.h"

namespace pm {

class Services : public SceneModule {
public:
    explicit Services(Scene& scene);
    ~Services() override;

    RewardedVideo& rewardedVideo() { return *rewardedVideo_; }
    Analytics& analytics() { return *analytics_; }
    ShareSheet& shareSheet() { return *shareSheet_; }
    // The installed haptics while pulses are enabled, a silent stand-in while they are not.
    Haptics& haptics() { return hapticsEnabled_ ? *haptics_ : *silentHaptics_; }
    // The player's vibration setting: off silences every pulse, whoever asks for it.
    void SetHapticsEnabled(bool enabled) { hapticsEnabled_ = enabled; }
    bool hapticsEnabled() const { return hapticsEnabled_; }

    // Null puts the local implementation back. A video on screen when its service is
    // replaced never reports.
    void SetRewardedVideo(std::unique_ptr<RewardedVideo> service);
    void SetAnalytics(std::unique_ptr<Analytics> service);
    void SetShareSheet(std::unique_ptr<ShareSheet> service);
    void SetHaptics(std::unique_ptr<Haptics> service);

private:
    std::unique_ptr<RewardedVideo> rewardedVideo_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<ShareSheet> shareSheet_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<Haptics> silentHaptics_;
    bool hapticsEnabled_ = true;
};

}  // namespace pm
