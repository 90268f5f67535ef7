/*
 * Turns the game's calls for levels, ads, tutorials, sharing and custom events into AnalyticsEvent
 * records and passes each to the virtual Record, which decides where it goes. Level and Ad build
 * the parameters their groups have in common. The caller's data travels in its own map, so its
 * keys cannot overwrite the event's parameters.
 */
#include "platform/services/Analytics.h"

namespace pm {

// The four level events differ only in name; the id goes in as a parameter under LEVEL_ID.
void Analytics::Level(const char* name, int levelId, const AnalyticsData& data) {
    Record({name, {{LEVEL_ID, levelId}}, data});
}

void Analytics::Ad(const char* name, const std::string& network, const std::string& placement,
                   const AnalyticsData& data) {
    // Each ad event is marked as a rewarded video, so another kind of ad would need the type
    // passed in.
    AnalyticsData params{{AD_TYPE, REWARDED_VIDEO}, {NETWORK, network}};
    // An empty placement leaves the key out, so a reader of the event must not expect it.
    if (!placement.empty()) params[PLACEMENT] = placement;
    Record({name, std::move(params), data});
}

void Analytics::LevelStart(int levelId, const AnalyticsData& data) {
    Level(LEVEL_START, levelId, data);
}
void Analytics::LevelComplete(int levelId, const AnalyticsData& data) {
    Level(LEVEL_COMPLETE, levelId, data);
}
void Analytics::LevelFail(int levelId, const AnalyticsData& data) {
    Level(LEVEL_FAIL, levelId, data);
}
void Analytics::LevelQuit(int levelId, const AnalyticsData& data) {
    Level(LEVEL_QUIT, levelId, data);
}

void Analytics::AdOffer(const std::string& network, const std::string& placement,
                        const AnalyticsData& data) {
    Ad(AD_OFFER, network, placement, data);
}
void Analytics::AdStart(const std::string& network, const std::string& placement,
                        const AnalyticsData& data) {
    Ad(AD_START, network, placement, data);
}
void Analytics::AdSkip(const std::string& network, const std::string& placement,
                       const AnalyticsData& data) {
    Ad(AD_SKIP, network, placement, data);
}
void Analytics::AdComplete(const std::string& network, const std::string& placement,
                           const AnalyticsData& data) {
    Ad(AD_COMPLETE, network, placement, data);
}

void Analytics::TutorialStart() {
    Record({TUTORIAL_START, {}, {}});
}
void Analytics::TutorialStep(int index) {
    // The index is recorded as given, with no check of range or order.
    Record({TUTORIAL_STEP, {{STEP, index}}, {}});
}
void Analytics::TutorialComplete() {
    Record({TUTORIAL_COMPLETE, {}, {}});
}

void Analytics::SocialShare(const std::string& shareType, const std::string& network) {
    AnalyticsData params{{SHARE_TYPE, shareType}};
    // As with an ad's placement, an empty network adds no key.
    if (!network.empty()) params[NETWORK] = network;
    Record({SOCIAL_SHARE, std::move(params), {}});
}

// The name is passed on unchanged and params stays empty, so whatever the caller adds is found in
// data alone.
void Analytics::CustomEvent(const std::string& name, const AnalyticsData& data) {
    Record({name, {}, data});
}

}  // namespace pm
