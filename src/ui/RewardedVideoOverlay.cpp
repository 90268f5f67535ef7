#include "ui/RewardedVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/GameTexts.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pm {
namespace {

constexpr int HOPS = 2;             // cells the hero jumps in the first scene
constexpr float HOP_HEIGHT = 0.6f;  // of a cell, at the top of a jump

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Up and back down over t in [0, 1].
float Arc(float t) {
    return 4 * t * (1 - t);
}

void Place(const Ref<SceneObject>& ref, glm::vec2 at, float scale) {
    SceneObject* o = ref.get();
    if (!o) return;
    RectTransform::Of(*o).anchoredPosition = at;
    o->localScale = glm::vec3(scale, scale, 1);
}

}  // namespace

void RewardedVideoOverlay::Start() {
    // Here, not at creation: the scene fills the fields after adding the component.
    if (Button* b = rewardedVideoCloseButton.get()) b->onClick.AddListener([this] { Close(); });
}

LocalRewardedVideo* RewardedVideoOverlay::ShownVideo() {
    auto* video = dynamic_cast<LocalRewardedVideo*>(&scene().Module<Services>().rewardedVideo());
    return video && video->visible() ? video : nullptr;
}

int RewardedVideoOverlay::ShownSeconds(float secondsLeft) {
    return secondsLeft <= 0 ? 0 : static_cast<int>(std::ceil(secondsLeft));
}

const char* RewardedVideoOverlay::CaptionAt(float elapsed) {
    static const char* const lines[] = {GameTexts::PROMO_JUMP, GameTexts::PROMO_CAST,
                                        GameTexts::PROMO_STARS};
    int scene = static_cast<int>(std::max(elapsed, 0.0f) / SCENE_DURATION) % 3;
    return lines[scene];
}

void RewardedVideoOverlay::Close() {
    if (LocalRewardedVideo* video = ShownVideo()) video->Close();
}

void RewardedVideoOverlay::Update() {
    Refresh();
}

void RewardedVideoOverlay::Refresh() {
    auto* service = dynamic_cast<LocalRewardedVideo*>(&scene().Module<Services>().rewardedVideo());
    if (service && service != hooked_) {
        // Shown and hidden the moment the video comes or goes, not a frame later: a panel
        // left up for the rest of the frame would swallow the next tap.
        Ref<RewardedVideoOverlay> self(this);
        service->SetOverlayHook([self](const LocalRewardedVideo&) {
            if (RewardedVideoOverlay* o = self.get()) o->Refresh();
        });
        hooked_ = service;
    }
    LocalRewardedVideo* video = ShownVideo();
    if (CanvasGroup* g = rewardedVideoCanvas.get()) g->SetShown(video != nullptr);
    if (!video) {
        wasShown_ = false;
        return;
    }
    if (!wasShown_) shownAt_ = Time::unscaledTimeAsDouble();  // each show starts the film over
    wasShown_ = true;
    const int seconds = ShownSeconds(video->secondsLeft());
    if (Text* t = rewardedVideoText.get())
        t->text = seconds > 0 ? GameTexts::RewardIn(seconds) : GameTexts::REWARD_EARNED;
    // Closing early forfeits the reward; the label says so.
    if (Text* t = rewardedVideoCloseText.get())
        t->text = seconds > 0 ? GameTexts::VIDEO_SKIP : GameTexts::VIDEO_CLOSE;
    const float elapsed = static_cast<float>(Time::unscaledTimeAsDouble() - shownAt_);
    if (Text* t = rewardedVideoCaptionText.get()) t->text = CaptionAt(elapsed);
    Animate(elapsed);
}

// The arena is a row of five cells, the hero starting on the first and the foe on the last.
void RewardedVideoOverlay::Animate(float elapsed) {
    const float cell = arenaCellSize;
    const int scene = static_cast<int>(elapsed / SCENE_DURATION) % 3;
    const float t = std::fmod(elapsed, SCENE_DURATION) / SCENE_DURATION;
    auto cellX = [cell](float c) { return (c - 2) * cell; };

    float heroCell = 0, heroY = 0, heroScale = 1, foeScale = 1, boltScale = 0, boltCell = 0;
    if (scene == 0) {
        // HOPS jumps, each a squash on landing, then a rest.
        const float hop = Clamp01(t * 1.25f) * HOPS;
        const int done = std::min(static_cast<int>(hop), HOPS);
        const float inHop = done < HOPS ? hop - static_cast<float>(done) : 0;
        heroCell = static_cast<float>(done) + inHop;
        heroY = Arc(inHop) * HOP_HEIGHT * cell;
        heroScale = 1 - 0.1f * std::sin(inHop * glm::pi<float>());
    } else if (scene == 1) {
        heroCell = HOPS;
        const float flight = Clamp01(t * 2);  // the bolt takes the first half of the scene
        boltCell = HOPS + flight * (4 - HOPS);
        boltScale = flight < 1 ? 1 : 0;
        foeScale = flight < 1 ? 1 : 1 - Clamp01((t - 0.5f) * 4);  // struck: it shrinks away
    } else {
        heroCell = HOPS;
        heroY = Arc(std::fmod(t * 3, 1.0f)) * 0.3f * cell;  // a little dance of joy
        foeScale = 0;
    }
    Place(hero, {cellX(heroCell), heroY}, heroScale);
    Place(foe, {cellX(4), 0}, foeScale);
    Place(bolt, {cellX(boltCell), 0.3f * cell}, boltScale);
    if (SceneObject* row = stars.get())
        for (size_t i = 0; i < row->childCount(); ++i) {
            // Each star pops in a fifth of the scene after the one before, with a small overshoot.
            const float k = scene == 2 ? Clamp01((t - 0.2f * static_cast<float>(i)) * 5) : 0;
            const float s = k < 1 ? k * 1.2f : 1;
            row->child(i)->localScale = glm::vec3(s, s, 1);
        }
}

}  // namespace pm
