// Follows the player's settings on screen: mirrors the play HUD left to right for a left hand
// (the pieces move, their words stay readable) and scales the interface to the chosen size.
// Checked every frame, so a change in the menu shows at once.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Canvas;
class SceneObject;
class Text;

class HudLayout : public Component {
public:
    // The smallest room, in reference pixels, that the HUD, the panels and the dialogs are
    // laid out for (a phone held upright is about 650 wide, one held sideways about 620 high):
    // a larger size grows the interface only as far as this still fits the safe area.
    static constexpr float ROOM_WIDTH = 650;
    static constexpr float ROOM_HEIGHT = 620;

    // Scene fields: the pieces that change sides, the labels whose alignment follows them,
    // and the canvases that take the interface's size.
    std::vector<Ref<SceneObject>> mirrored;
    std::vector<Ref<Text>> mirroredLabels;
    std::vector<Ref<Canvas>> scaled;

    bool isMirrored() const { return mirrored_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    void Mirror();

    bool mirrored_ = false;
};

}  // namespace pm
