// The game's analytics events: the standard level, advert, tutorial and share events and the
// custom ones, each made into an AnalyticsEvent with its name and parameters and handed to
// the scene's analytics service, which only records them.
//   GameAnalytics::Of(scene).LevelStart(id, {{"difficulty", 1}});
#pragma once

#include <string>

#include "platform/services/AnalyticsEvent.h"

namespace pm {

class Analytics;
class Scene;

class GameAnalytics {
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
    static constexpr const char* DAILY_BONUS = "daily_bonus";  // a custom event
    // Parameter keys.
    static constexpr const char* LEVEL_ID = "level_id";
    static constexpr const char* AD_TYPE = "ad_type";
    static constexpr const char* PLACEMENT = "placement";
    static constexpr const char* STEP = "step";
    static constexpr const char* SHARE_TYPE = "share_type";
    static constexpr const char* NETWORK = "network";
    // Every advert we show is a rewarded video.
    static constexpr const char* REWARDED_VIDEO = "rewarded_video";

    explicit GameAnalytics(Analytics& service) : service_(service) {}
    // The events of the scene's installed analytics service.
    static GameAnalytics Of(Scene& scene);

    void LevelStart(int levelId, const AnalyticsData& data = {});
    void LevelComplete(int levelId, const AnalyticsData& data = {});
    void LevelFail(int levelId, const AnalyticsData& data = {});
    void LevelQuit(int levelId, const AnalyticsData& data = {});

    // A rewarded video of `network`; `placement` may be empty (the advert has no placement id
    // of its own).
    void AdOffer(const std::string& network, const std::string& placement,
                 const AnalyticsData& data = {});
    void AdStart(const std::string& network, const std::string& placement,
                 const AnalyticsData& data = {});
    void AdSkip(const std::string& network, const std::string& placement,
                const AnalyticsData& data = {});
    void AdComplete(const std::string& network, const std::string& placement,
                    const AnalyticsData& data = {});

    void TutorialStart();
    void TutorialStep(int index);
    void TutorialComplete();

    // `shareType` names what is shared ("achievement"); `network` may be empty when the
    // player picks the app in the share sheet.
    void SocialShare(const std::string& shareType, const std::string& network);

    void CustomEvent(const std::string& name, const AnalyticsData& data = {});

private:
    void Level(const char* name, int levelId, const AnalyticsData& data);
    void Ad(const char* name, const std::string& network, const std::string& placement,
            const AnalyticsData& data);

    Analytics& service_;
};

}  // namespace pm
