/*
 * Owns the current implementation of each service. The constructor fills the slots by passing null
 * to the setters, because the accessors dereference them unchecked. A setter destroys the service
 * it replaces, so a reference obtained earlier must not be used after it.
 */
#include "platform/services/Services.h"

#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalHaptics.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/LocalShareSheet.h"

namespace pm {

// Kept apart from haptics_, so SetHaptics never touches it and muting works with any installed
// haptics.
Services::Services(Scene& /*scene*/) : silentHaptics_(std::make_unique<LocalHaptics>()) {
    SetRewardedVideo(nullptr);
    SetAnalytics(nullptr);
    SetShareSheet(nullptr);
    SetHaptics(nullptr);
}

Services::~Services() = default;

void Services::SetRewardedVideo(std::unique_ptr<RewardedVideo> service) {
    rewardedVideo_ = service ? std::move(service) : std::make_unique<LocalRewardedVideo>();
}

void Services::SetAnalytics(std::unique_ptr<Analytics> service) {
    analytics_ = service ? std::move(service) : std::make_unique<LocalAnalytics>();
}

void Services::SetShareSheet(std::unique_ptr<ShareSheet> service) {
    shareSheet_ = service ? std::move(service) : std::make_unique<LocalShareSheet>();
}

void Services::SetHaptics(std::unique_ptr<Haptics> service) {
    haptics_ = service ? std::move(service) : std::make_unique<LocalHaptics>();
}

}  // namespace pm
