/*
 * Fills in one level button from values its caller passes in. Setup keeps them for the getters and
 * pushes them to whichever widgets are wired up, so a button lacking some of them still works.
 */
#include "ui/LevelSelectorButton.h"

#include "game/ids/TextureIds.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pm {

void LevelSelectorButton::Setup(bool enabled, bool showStars, int stars, int score) {
    enabled_ = enabled;
    showStars_ = showStars;
    stars_ = stars;
    if (Button* b = sceneObject().GetComponent<Button>()) b->interactable = enabled;
    if (CanvasGroup* lock = lockCanvas.get()) lock->alpha = enabled ? 0.0f : 1.0f;
    // A score of 0 leaves the text blank rather than showing "0".
    if (Text* t = scoreText.get()) t->text = score != 0 ? std::to_string(score) : "";
    CanvasGroup* canvas = starsCanvas.get();
    if (!canvas) return;
    canvas->alpha = showStars ? 1.0f : 0.0f;
    // Hidden stars get their pictures too, so they are right the moment they show.
    SceneObject& row = canvas->sceneObject();
    // Child order decides the picture: with stars = 2, children 0 and 1 are filled and child 2 is
    // empty.
    for (size_t i = 0; i < row.childCount(); ++i)
        if (Image* star = row.child(i)->GetComponent<Image>())
            star->sprite =
                static_cast<int>(i) + 1 <= stars ? TextureIds::STAR_FILLED : TextureIds::STAR_EMPTY;
}

void LevelSelectorButton::SetTitle(const std::string& title) {
    if (Text* t = titleText.get()) t->text = title;
}

}  // namespace pm
