/*
 * Keeps the settings in members for quick reading and copies changes to the settings store. Load
 * fills the members, so until it runs the getters give the built-in defaults. A setter changes the
 * member first, then writes the store through a fresh SettingsStore.
 */
#include "game/GameSettings.h"

#include <algorithm>
#include <iterator>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/SettingsStore.h"

namespace pm {
namespace {

void LogFallback(const char* key, int value, int fallback) {
    Log::Warning("Settings: \"" + std::string(key) + "\" = " + std::to_string(value) +
                 " is out of range, using " + std::to_string(fallback));
}

// Accepts only 0 and 1: a stored 2 is logged and the fallback returned, while the stored value
// stays as it is.
bool ReadFlag(const SettingsStore& prefs, const char* key, bool fallback) {
    if (!prefs.HasKey(key)) return fallback;
    const int value = prefs.GetInt(key);
    if (value == 0 || value == 1) return value == 1;
    LogFallback(key, value, fallback ? 1 : 0);
    return fallback;
}

}  // namespace

bool GameSettings::IsUIScale(int percent) {
    return std::find(std::begin(UI_SCALES), std::end(UI_SCALES), percent) != std::end(UI_SCALES);
}

void GameSettings::Load(const Scene& scene) {
    SettingsStore prefs{DataFolder::Default()};
    leftHanded_ = ReadFlag(prefs, LEFT_HANDED_KEY, false);
    const Screen* screen = scene.FindModule<Screen>();
    const bool calmByDefault = screen && screen->prefersReducedMotion();
    // Stored only when the system asks for less motion; otherwise the key stays missing and the
    // next load asks the system again.
    if (!prefs.HasKey(REDUCED_MOTION_KEY) && calmByDefault) prefs.SetInt(REDUCED_MOTION_KEY, 1);
    reducedMotion_ = ReadFlag(prefs, REDUCED_MOTION_KEY, calmByDefault);
    // Set before the key is looked up, so a repeated load without a stored size returns to 100.
    uiScale_ = 100;
    if (prefs.HasKey(UI_SCALE_KEY)) {
        const int value = prefs.GetInt(UI_SCALE_KEY);
        if (IsUIScale(value))
            uiScale_ = value;
        else
            LogFallback(UI_SCALE_KEY, value, uiScale_);
    }
}

void GameSettings::SetLeftHanded(bool on) {
    leftHanded_ = on;
    SettingsStore{DataFolder::Default()}.SetInt(LEFT_HANDED_KEY, on ? 1 : 0);
}

void GameSettings::SetReducedMotion(bool on) {
    reducedMotion_ = on;
    SettingsStore{DataFolder::Default()}.SetInt(REDUCED_MOTION_KEY, on ? 1 : 0);
}

void GameSettings::SetUIScale(int percent) {
    // A refused size leaves both the member and the store unchanged.
    if (!IsUIScale(percent)) {
        Log::Warning("Settings: UI size " + std::to_string(percent) + "% is not offered");
        return;
    }
    uiScale_ = percent;
    SettingsStore{DataFolder::Default()}.SetInt(UI_SCALE_KEY, percent);
}

void GameSettings::CycleUIScale() {
    const auto* at = std::find(std::begin(UI_SCALES), std::end(UI_SCALES), uiScale_);
    // The end test comes first, so at + 1 is never formed from the end pointer. 100 gives 125, 150
    // wraps to 100.
    const auto* next =
        at == std::end(UI_SCALES) || at + 1 == std::end(UI_SCALES) ? std::begin(UI_SCALES) : at + 1;
    SetUIScale(*next);
}

}  // namespace pm
