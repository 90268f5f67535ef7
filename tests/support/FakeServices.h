// Recording stand-ins for the outside services, and one call to install them in a scene:
//   auto fakes = test::FakeServices::Install(scene);
//   ... fakes.analytics->Count(GameAnalytics::LEVEL_START) ...
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/services/RewardedVideo.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"

namespace pm::test {

// Ready unless told otherwise; a shown video waits for Answer, like a player watching it.
class FakeRewardedVideo : public RewardedVideo {
public:
    bool ready = true;
    std::vector<std::string> shown;  // placements, one per Show call that was taken
    int failedShows = 0;             // Show calls refused because one was on screen

    std::string network() const override { return "fake_network"; }
    bool IsReady(const std::string& /*placement*/) override { return ready; }
    void Show(const std::string& placement, std::function<void(AdResult)> onResult) override {
        if (pending_) {
            ++failedShows;
            if (onResult) onResult(AdResult::FAILED);
            return;
        }
        shown.push_back(placement);
        pending_ = std::move(onResult);
        if (!pending_) pending_ = [](AdResult) {};
    }
    bool IsShowing() const override { return static_cast<bool>(pending_); }
    bool Answer(AdResult result) override {
        if (!pending_) return false;
        auto call = std::move(pending_);
        pending_ = nullptr;
        call(result);
        return true;
    }

private:
    std::function<void(AdResult)> pending_;
};

class FakeAnalytics : public Analytics {
public:
    std::vector<AnalyticsEvent> events;

    void Record(const AnalyticsEvent& event) override { events.push_back(event); }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : events) out.push_back(e.name);
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const AnalyticsEvent& e : events) n += e.name == name;
        return n;
    }
    // The latest event of that name; null when there is none.
    const AnalyticsEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

class FakeShareSheet : public ShareSheet {
public:
    struct Request {
        std::string text, subject, mimeType, chooserTitle;
    };
    std::vector<Request> shares;
    bool clipboard = false;  // acts as a desktop's clipboard share when set

    void Share(const std::string& text, const std::string& subject, const std::string& mimeType,
               const std::string& chooserTitle) override {
        shares.push_back({text, subject, mimeType, chooserTitle});
    }
    bool copiesToClipboard() const override { return clipboard; }
};

class FakeHaptics : public Haptics {
public:
    int pulses = 0;
    void LightImpact() override { ++pulses; }
};

// Pointers into the scene's Services module; valid while the scene lives and the services
// are not replaced again.
struct FakeServices {
    FakeRewardedVideo* rewardedVideo = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeShareSheet* shareSheet = nullptr;
    FakeHaptics* haptics = nullptr;

    static FakeServices Install(Scene& scene) {
        Services& services = scene.Module<Services>();
        FakeServices f;
        auto video = std::make_unique<FakeRewardedVideo>();
        auto analytics = std::make_unique<FakeAnalytics>();
        auto share = std::make_unique<FakeShareSheet>();
        auto haptics = std::make_unique<FakeHaptics>();
        f.rewardedVideo = video.get();
        f.analytics = analytics.get();
        f.shareSheet = share.get();
        f.haptics = haptics.get();
        services.SetRewardedVideo(std::move(video));
        services.SetAnalytics(std::move(analytics));
        services.SetShareSheet(std::move(share));
        services.SetHaptics(std::move(haptics));
        return f;
    }
};

}  // namespace pm::test
