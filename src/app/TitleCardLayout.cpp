#include "app/TitleCardLayout.h"

#include <string>

#include "app/UiBuilder.h"
#include "game/Engine.h"
#include "game/GameTexts.h"
#include "game/ids/TextureIds.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRegistry.h"
#include "ui/TitleCard.h"

namespace pm {
namespace {

using ui::AddImage;
using ui::AddText;
using ui::Fill;
using ui::Rect;

// The web page's loading veil, so the page hands over to the card without a flash.
const glm::vec4 BACKDROP{29 / 255.0f, 42 / 255.0f, 28 / 255.0f, 1};
const glm::vec4 CREAM{0.98f, 0.9f, 0.7f, 1};
const glm::vec4 MOSS{0.42f, 0.6f, 0.3f, 1};
const glm::vec4 PEBBLE{0.8f, 0.76f, 0.68f, 1};
constexpr float TILE_WIDTH = 56;
constexpr float TILE_HEIGHT = 18;
constexpr float PEBBLE_SIZE = 38;

// Reference pixels from the middle of the safe area: a phone held upright has about 650
// across, one held sideways about 620 from top to bottom; all of it fits either.
constexpr float TITLE_Y = 120, TITLE_HEIGHT = 200;  // two lines of a long level name
constexpr float SUBTITLE_Y = -12, SUBTITLE_HEIGHT = 60;
constexpr float MARK_Y = -100;
constexpr float LOADING_Y = -200;

void BuildMark(Scene& scene, SceneObject* safe, TitleCard& card) {
    const float width = (TitleCard::TILES - 1) * TitleCard::TILE_STEP + TILE_WIDTH;
    SceneObject* mark =
        Rect(scene, safe, "Mark", {0.5f, 0.5f},
             {width, TILE_HEIGHT + TitleCard::HOP_HEIGHT + PEBBLE_SIZE}, {0, MARK_Y});
    for (int i = 0; i < TitleCard::TILES; ++i)
        AddImage(*Rect(scene, mark, "Tile" + std::to_string(i), {0, 0}, {TILE_WIDTH, TILE_HEIGHT},
                       {static_cast<float>(i) * TitleCard::TILE_STEP, 0}),
                 "", MOSS)
            ->raycastTarget = false;
    // The first tile's top: the pebble's offsets are measured from here.
    SceneObject* track = Rect(scene, mark, "Track", {0, 0}, {TILE_WIDTH, 0}, {0, TILE_HEIGHT});
    SceneObject* pebble = Rect(scene, track, "Pebble", {0.5f, 0}, {PEBBLE_SIZE, PEBBLE_SIZE});
    AddImage(*pebble, TextureIds::CIRCLE, PEBBLE)->raycastTarget = false;
    card.pebble = pebble;
}

void BuildLoading(Scene& scene, SceneObject* safe, TitleCard& card) {
    SceneObject* loading = Rect(scene, safe, "Loading", {0.5f, 0.5f}, {270, 70}, {0, LOADING_Y});
    card.loadingCanvas = loading->AddComponent<CanvasGroup>();
    card.loadingCanvas->blocksRaycasts = false;
    constexpr float RING = 48;
    SceneObject* ring = Rect(scene, loading, "Ring", {0, 0.5f}, {RING, RING});
    Image* arc = AddImage(*ring, TextureIds::RING, CREAM);
    arc->fillMethod = FillMethod::RADIAL_360;  // a still frame: an arc on its way round
    arc->SetFillAmount(0.7f);
    arc->raycastTarget = false;
    SceneObject* text = Fill(scene, loading, "Text");
    RectTransform::Of(*text).SetOffsetMin({RING + 16, 0});
    AddText(*text, GameTexts::LOADING, 34, TextAnchor::MIDDLE_LEFT, CREAM);
}

}  // namespace

TitleCard& BuildTitleCard(Scene& scene, SceneObject* canvas, Engine& engine, UIRegistry& reg) {
    SceneObject* root = Fill(scene, canvas, "TitleCard");
    TitleCard* card = root->AddComponent<TitleCard>();
    card->engine = &engine;
    card->titleCardCanvas = root->AddComponent<CanvasGroup>();
    // Shown from the start, as the loading screen; never in the way of a finger.
    card->titleCardCanvas->blocksRaycasts = false;
    card->backdrop = AddImage(*root, "", BACKDROP);
    card->backdrop->raycastTarget = false;
    SceneObject* safe = Fill(scene, root, "SafeArea");
    safe->AddComponent<SafeArea>();
    // Behind the title and the subtitle the card is always opaque: the level far below,
    // seen through the later intros' lighter backdrop, would sit right under the words.
    constexpr float PLATE_TOP = TITLE_Y + TITLE_HEIGHT * 0.5f + 12;
    constexpr float PLATE_BOTTOM = SUBTITLE_Y - SUBTITLE_HEIGHT * 0.5f - 12;
    AddImage(*ui::Row(scene, safe, "TextPlate", 0.5f, PLATE_TOP - PLATE_BOTTOM,
                      (PLATE_TOP + PLATE_BOTTOM) * 0.5f),
             "", BACKDROP)
        ->raycastTarget = false;
    card->titleText = AddText(*ui::Row(scene, safe, "Title", 0.5f, TITLE_HEIGHT, TITLE_Y),
                              GameTexts::GAME_TITLE, 80);
    card->subtitleText =
        AddText(*ui::Row(scene, safe, "Subtitle", 0.5f, SUBTITLE_HEIGHT, SUBTITLE_Y), "", 40,
                TextAnchor::MIDDLE_CENTER, CREAM);
    BuildMark(scene, safe, *card);
    BuildLoading(scene, safe, *card);

    reg.Register("titleCardCanvas", card->titleCardCanvas.get());
    reg.Register("titleCardTitleText", card->titleText.get());
    reg.Register("titleCardSubtitleText", card->subtitleText.get());
    reg.Register("titleCardLoadingCanvas", card->loadingCanvas.get());
    return *card;
}

}  // namespace pm
