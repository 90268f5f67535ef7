#include "ui/TitleCard.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/Engine.h"
#include "game/GameTexts.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pm {

float TitleCard::Alpha(float introProgress) {
    if (introProgress <= FADE_START) return 1;
    if (introProgress >= FADE_END) return 0;
    const float s = (introProgress - FADE_START) / (FADE_END - FADE_START);
    return 1 - s * s * (3 - 2 * s);  // eases out of the card and into the level
}

glm::vec2 TitleCard::PebbleOffset(float introProgress) {
    // Along the tiles and back: 0, 1, 2, 1, 0, ...
    constexpr int LEGS = 2 * (TILES - 1);
    const float hops = std::max(introProgress, 0.0f) / HOP_SECONDS;
    const int k = static_cast<int>(std::floor(hops));
    const float f = hops - static_cast<float>(k);
    auto tile = [](int i) {
        const int m = i % LEGS;
        return static_cast<float>(m < TILES ? m : LEGS - m);
    };
    const float x = tile(k) + (tile(k + 1) - tile(k)) * f;
    return {x * TILE_STEP, 4 * f * (1 - f) * HOP_HEIGHT};
}

void TitleCard::BeginIntro() {
    ++introsShown_;
    const bool first = introsShown_ == 1;
    const Engine& e = *engine;
    const int d = e.currentDifficulty;
    const char* difficulty = d >= 0 && d < static_cast<int>(std::size(GameTexts::DIFFICULTY_NAMES))
                                 ? GameTexts::DIFFICULTY_NAMES[d]
                                 : "";
    // The game's name greets a run once; after that each level is named as it begins.
    if (Text* t = titleText.get())
        t->text = first ? GameTexts::GAME_TITLE : e.currentLevelSectionModel.name;
    if (Text* t = subtitleText.get())
        t->text = first ? e.currentLevelSectionModel.name : difficulty;
    if (Image* b = backdrop.get()) b->color.a = first ? FIRST_BACKDROP_ALPHA : LATER_BACKDROP_ALPHA;
}

void TitleCard::Update() {
    // A frame is running: whatever the loading screen waited for is built.
    if (CanvasGroup* l = loadingCanvas.get()) l->SetShown(false);
    const Engine* e = engine.get();
    const bool intro = e && e->camera.isIntro && e->player;
    if (intro && (!inIntro_ || e->camera.introAnimProgress < lastProgress_)) BeginIntro();
    inIntro_ = intro;
    float alpha = 0;
    if (intro) {
        lastProgress_ = e->camera.introAnimProgress;
        alpha = Alpha(lastProgress_);
        if (SceneObject* p = pebble.get())
            RectTransform::Of(*p).anchoredPosition = PebbleOffset(lastProgress_);
    }
    if (CanvasGroup* g = titleCardCanvas.get()) {
        g->alpha = alpha;
        g->blocksRaycasts = false;  // a drag during the intro reaches the play as ever
    }
}

}  // namespace pm
