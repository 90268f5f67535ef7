// The player's own settings beyond sound and vibration: which hand holds the spells, how large
// the interface is drawn and whether effects are calmer. Kept in the settings store beside
// "Muted" and "Vibration", read once at start and written through at every change.
#pragma once

#include <string>

#include "platform/core/Scene.h"

namespace pm {

class GameSettings : public SceneModule {
public:
    static constexpr const char* LEFT_HANDED_KEY = "LeftHanded";        // 0 or 1
    static constexpr const char* REDUCED_MOTION_KEY = "ReducedMotion";  // 0 or 1
    static constexpr const char* UI_SCALE_KEY = "UIScale";              // 100, 125 or 150
    static constexpr int UI_SCALES[] = {100, 125, 150};

    explicit GameSettings(Scene&) {}

    // Reads the stored values; a missing one keeps its default, one out of range falls back
    // to the default with a log line. Calmer effects start as the system asks (where it
    // says), and that first choice is stored at once.
    void Load(const Scene& scene);

    bool leftHanded() const { return leftHanded_; }
    bool reducedMotion() const { return reducedMotion_; }
    int uiScale() const { return uiScale_; }  // percent

    // Each change is stored at once.
    void SetLeftHanded(bool on);
    void SetReducedMotion(bool on);
    void SetUIScale(int percent);  // a size not offered is refused with a log line
    // The next size, after 150 back to 100.
    void CycleUIScale();

    static bool IsUIScale(int percent);

private:
    bool leftHanded_ = false;
    bool reducedMotion_ = false;
    int uiScale_ = 100;
};

}  // namespace pm
