// The card that greets a level: the game's name over the first intro of a run, the level's
// name and difficulty over every later one, with a little pebble hopping from tile to tile.
// It fades into the level on the intro's own clock (game time), so a paused game holds it.
// Before the first frame it is the loading screen: the window draws it once while the
// first level is still being built.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class CanvasGroup;
class Engine;
class Image;
class SceneObject;
class Text;

class TitleCard : public Component {
public:
    // Seconds of the intro: fully shown until FADE_START, gone at FADE_END, before the
    // controls come up at the intro's end.
    static constexpr float FADE_START = 1.4f;
    static constexpr float FADE_END = 2.6f;
    // One hop of the pebble, tile to tile, and the tiles it hops over.
    static constexpr float HOP_SECONDS = 0.45f;
    static constexpr int TILES = 3;
    static constexpr float TILE_STEP = 64;  // reference pixels between tile centres
    static constexpr float HOP_HEIGHT = 34;
    // The backdrop over the first intro hides the far-away level; later ones let it show.
    static constexpr float FIRST_BACKDROP_ALPHA = 1;
    static constexpr float LATER_BACKDROP_ALPHA = 0.6f;

    // Scene fields.
    Ref<CanvasGroup> titleCardCanvas;
    Ref<Image> backdrop;
    Ref<Text> titleText;
    Ref<Text> subtitleText;
    Ref<SceneObject> pebble;  // hops along the tiles; anchored on the first tile
    Ref<CanvasGroup> loadingCanvas;
    Ref<Engine> engine;

    // The card's opacity at a point of the intro.
    static float Alpha(float introProgress);
    // The pebble's offset from the first tile at a point of the intro, in reference pixels.
    static glm::vec2 PebbleOffset(float introProgress);

    // Intros greeted so far in this run.
    int introsShown() const { return introsShown_; }

protected:
    void Update() override;

private:
    void BeginIntro();

    bool inIntro_ = false;
    float lastProgress_ = 0;
    int introsShown_ = 0;
};

}  // namespace pm
