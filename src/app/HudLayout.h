// Follows the player's settings on screen: lays the play HUD out at the chosen UI size in the
// room the safe area leaves it (HudArrangement), mirrored left to right for a left hand (the
// pieces move, their words stay readable), and scales the panels as far as they fit.
// Checked every frame, so a change in the menu or a turn of the phone shows at once.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "app/HudArrangement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Canvas;
class SceneObject;
class Text;

class HudLayout : public Component {
public:
    // The smallest room, in reference pixels, that the panels and the dialogs are laid out
    // for (a phone held upright is about 650 wide, one held sideways about 620 high): a larger
    // size grows them only as far as this still fits the safe area. The HUD grows apart from
    // them, each piece by the full size wherever a denser arrangement lets it fit.
    static constexpr float ROOM_WIDTH = 650;
    static constexpr float ROOM_HEIGHT = 620;
    // How much smaller the HUD is tried next when even the densest arrangement misses.
    static constexpr float SIZE_STEP = 0.05f;

    // Scene fields: the canvas the HUD is on, and the canvases that take the interface's size.
    Ref<Canvas> canvas;
    std::vector<Ref<Canvas>> scaled;
    // The pieces HudArrangement places: each is laid out at its design size and grown by
    // its local scale.
    Ref<SceneObject> spells, powerUps, health, counter, menuButton, inlineAlert;
    std::vector<Ref<SceneObject>> spellSlots, powerUpSlots;
    Ref<Text> counterLabel;
    // The held spell's panel, its name tag, and the stick: grown alike, placed by the controls.
    Ref<SceneObject> selectedSpell;
    Ref<Text> selectedSpellLabel;
    std::vector<Ref<SceneObject>> grown;

    bool isMirrored() const { return mirrored_; }
    // The UI size the HUD was given (1.5 for 150%): the chosen one where it fits.
    float hudScale() const { return hudScale_; }
    const HudArrangement& arrangement() const { return arrangement_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    void Arrange(float size);
    void Place(float grow);
    void PlaceSlots();
    void PlaceSelectedSpell(float grow);

    bool mirrored_ = false;
    float hudScale_ = 1;
    HudArrangement arrangement_;
    // What the last arrangement was made for.
    struct Key {
        glm::vec2 room{-1};
        float size = 0;
        bool mirrored = false;
        bool operator==(const Key&) const = default;
    };
    Key key_;
};

}  // namespace pm
