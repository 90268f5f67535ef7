// The local rewarded video on screen: a full-screen panel that plays a short promotion of the
// game (a hop across a small arena, a bolt, a burst of stars), counts the seconds left and
// offers a close button. It follows the local video service frame by frame on real time, so
// it runs while the game is paused behind it; other video services draw their own.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Button;
class CanvasGroup;
class LocalRewardedVideo;
class RectTransform;
class SceneObject;
class Text;

class RewardedVideoOverlay : public Component {
public:
    // Seconds each of the promotion's three scenes stays on screen before the next one.
    static constexpr float SCENE_DURATION = 2.5f;

    // Scene fields.
    Ref<CanvasGroup> rewardedVideoCanvas;
    Ref<Text> rewardedVideoText;         // the seconds left, or that the reward is earned
    Ref<Text> rewardedVideoCaptionText;  // the promotion's current line
    Ref<Button> rewardedVideoCloseButton;
    Ref<Text> rewardedVideoCloseText;
    Ref<SceneObject> hero;     // hops across the arena
    Ref<SceneObject> foe;      // waits at the far side
    Ref<SceneObject> bolt;     // flies from the hero to the foe
    Ref<SceneObject> stars;    // three stars, one after another
    float arenaCellSize = 80;  // reference pixels between two cells of the little arena

    // The local video service on screen right now, or null.
    LocalRewardedVideo* ShownVideo();
    // Whole seconds left as shown, 0 once the reward is earned.
    static int ShownSeconds(float secondsLeft);
    // The promotion's line for a moment of it (seconds since the video appeared).
    static const char* CaptionAt(float elapsed);

    // The close button: the video reports finished once the countdown is done, skipped before.
    void Close();

protected:
    void Start() override;
    void Update() override;

private:
    // The panel, texts and promotion as the video on screen is now.
    void Refresh();
    void Animate(float elapsed);

    const LocalRewardedVideo* hooked_ = nullptr;  // the service whose changes we hear at once
    bool wasShown_ = false;
    double shownAt_ = 0;  // unscaled
};

}  // namespace pm
