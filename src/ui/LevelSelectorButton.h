// One level's button in the level selector: its name, and once won its stars and best score;
// a locked level shows the lock and cannot be pressed.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class CanvasGroup;
class Image;
class Text;

class LevelSelectorButton : public Component {
public:
    // Scene fields.
    Ref<Text> titleText;
    Ref<Text> scoreText;
    Ref<CanvasGroup> starsCanvas;  // its children are the star images, star 1 first
    Ref<CanvasGroup> lockCanvas;   // the lock over a level that cannot be played yet

    void Setup(bool enabled, bool showStars, int stars, int score);
    void SetTitle(const std::string& title);

    // As last set up.
    bool enabled() const { return enabled_; }
    bool showStars() const { return showStars_; }
    int stars() const { return stars_; }

private:
    bool enabled_ = true;
    bool showStars_ = false;
    int stars_ = 0;
};

}  // namespace pm
