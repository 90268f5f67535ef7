// The analytics service: the game's standard events and custom ones with a key-to-value map.
// Each standard event becomes an AnalyticsEvent with a fixed name and parameters and goes to
// Record; an adapter for a real analytics SDK may override the typed calls instead.
#pragma once

#include <string>

#include "platform/services/AnalyticsEvent.h"

namespace pm {

class Analytics {
public:
    // Event names.
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_COMPLETE = "level_complete";
    static constexpr const char* LEVEL_FAIL = "level_fail";
    static constexpr const char* LEVEL_QUIT = "level_quit";
    static constexpr const char* AD_OFFER = "ad_offer";
    static constexpr const char* AD_START = "ad_start";
    static constexpr const char* AD_SKIP = "ad_skip";
    static constexpr const char* AD_COMPLETE = "ad_complete";
    static constexpr const char* TUTORIAL_START = "tutorial_start";
    static constexpr const char* TUTORIAL_STEP = "tutorial_step";
    static constexpr const char* TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr const char* SOCIAL_SHARE = "social_share";
    // Parameter keys.
    static constexpr const char* LEVEL_ID = "level_id";
    static constexpr const char* AD_TYPE = "ad_type";
    static constexpr const char* PLACEMENT = "placement";
    static constexpr const char* STEP = "step";
    static constexpr const char* SHARE_TYPE = "share_type";
    static constexpr const char* NETWORK = "network";
    // Every advert we show is a rewarded video.
    static constexpr const char* REWARDED_VIDEO = "rewarded_video";

    virtual ~Analytics() = default;

    // Where every event ends up.
    virtual void Record(const AnalyticsEvent& event) = 0;

    virtual void LevelStart(int levelId, const AnalyticsData& data = {});
    virtual void LevelComplete(int levelId, const AnalyticsData& data = {});
    virtual void LevelFail(int levelId, const AnalyticsData& data = {});
    virtual void LevelQuit(int levelId, const AnalyticsData& data = {});

    // A rewarded video of `network`; `placement` may be empty (the advert has no placement id
    // of its own).
    virtual void AdOffer(const std::string& network, const std::string& placement,
                         const AnalyticsData& data = {});
    virtual void AdStart(const std::string& network, const std::string& placement,
                         const AnalyticsData& data = {});
    virtual void AdSkip(const std::string& network, const std::string& placement,
                        const AnalyticsData& data = {});
    virtual void AdComplete(const std::string& network, const std::string& placement,
                            const AnalyticsData& data = {});

    virtual void TutorialStart();
    virtual void TutorialStep(int index);
    virtual void TutorialComplete();

    // `shareType` names what is shared ("achievement"); `network` may be empty when the
    // player picks the app in the share sheet.
    virtual void SocialShare(const std::string& shareType, const std::string& network);

    virtual void CustomEvent(const std::string& name, const AnalyticsData& data = {});

private:
    void Level(const char* name, int levelId, const AnalyticsData& data);
    void Ad(const char* name, const std::string& network, const std::string& placement,
            const AnalyticsData& data);
};

}  // namespace pm
