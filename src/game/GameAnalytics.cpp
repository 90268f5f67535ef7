/*
 * Turns each game event into one record for the analytics service. The public level and advert
 * methods only pick an event name and pass their arguments to Level or Ad, which build the
 * parameters; the tutorial, share and custom events are built in place. Whatever extra data the
 * caller gives travels beside those parameters, not merged into them here. Nothing is stored
 * between calls, so the order of start and end events is up to the caller.
 */
#include "game/GameAnalytics.h"

#include "platform/core/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"

namespace pm {

// The result holds a reference to the service, so it must not outlive it.
GameAnalytics GameAnalytics::Of(Scene& scene) {
    return GameAnalytics(scene.Module<Services>().analytics());
}

void GameAnalytics::Level(const char* name, int levelId, const AnalyticsData& data) {
    service_.Record({name, {{LEVEL_ID, levelId}}, data});
}

void GameAnalytics::Ad(const char* name, const std::string& network, const std::string& placement,
                       const AnalyticsData& data) {
    AnalyticsData params{{AD_TYPE, REWARDED_VIDEO}, {NETWORK, network}};
    // An empty placement leaves the key out instead of sending an empty string: the parameters are
    // then just ad_type and network.
    if (!placement.empty()) params[PLACEMENT] = placement;
    service_.Record({name, std::move(params), data});
}

void GameAnalytics::LevelStart(int levelId, const AnalyticsData& data) {
    Level(LEVEL_START, levelId, data);
}
void GameAnalytics::LevelComplete(int levelId, const AnalyticsData& data) {
    Level(LEVEL_COMPLETE, levelId, data);
}
void GameAnalytics::LevelFail(int levelId, const AnalyticsData& data) {
    Level(LEVEL_FAIL, levelId, data);
}
void GameAnalytics::LevelQuit(int levelId, const AnalyticsData& data) {
    Level(LEVEL_QUIT, levelId, data);
}

void GameAnalytics::AdOffer(const std::string& network, const std::string& placement,
                            const AnalyticsData& data) {
    Ad(AD_OFFER, network, placement, data);
}
void GameAnalytics::AdStart(const std::string& network, const std::string& placement,
                            const AnalyticsData& data) {
    Ad(AD_START, network, placement, data);
}
void GameAnalytics::AdSkip(const std::string& network, const std::string& placement,
                           const AnalyticsData& data) {
    Ad(AD_SKIP, network, placement, data);
}
void GameAnalytics::AdComplete(const std::string& network, const std::string& placement,
                               const AnalyticsData& data) {
    Ad(AD_COMPLETE, network, placement, data);
}

void GameAnalytics::TutorialStart() {
    service_.Record({TUTORIAL_START, {}, {}});
}
void GameAnalytics::TutorialStep(int index) {
    service_.Record({TUTORIAL_STEP, {{STEP, index}}, {}});
}
void GameAnalytics::TutorialComplete() {
    service_.Record({TUTORIAL_COMPLETE, {}, {}});
}

void GameAnalytics::SocialShare(const std::string& shareType, const std::string& network) {
    AnalyticsData params{{SHARE_TYPE, shareType}};
    // As with adverts, an empty network sends share_type alone.
    if (!network.empty()) params[NETWORK] = network;
    service_.Record({SOCIAL_SHARE, std::move(params), {}});
}

// The name goes out as given, without a check against the listed event names.
void GameAnalytics::CustomEvent(const std::string& name, const AnalyticsData& data) {
    service_.Record({name, {}, data});
}

}  // namespace pm
