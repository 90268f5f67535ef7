// Arrows at the screen's edge for the enemies the player cannot see: one for each living
// enemy that is out of view or hidden under a HUD element, pointing at it from inside the
// safe area and clear of the HUD, tinted by its kind, fading out as it comes into view. All
// arrows are cut from one picture, so they are one draw however many there are.
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "config/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Screen.h"

namespace pm {

class Engine;
class Image;
class SceneObject;

class OffscreenArrows : public Component {
public:
    static constexpr int MAX_ARROWS = 24;       // more enemies than this never live at once
    static constexpr float SIZE = 46;           // reference pixels across
    static constexpr float EDGE_MARGIN = 6;     // reference pixels inside the safe area
    static constexpr float FADE_RANGE = 40;     // reference pixels out of view to full strength
    static constexpr int TURNS = 16;            // directions on the picture
    static constexpr float BODY_HEIGHT = 0.4f;  // where on an enemy the arrow points

    // Scene fields: the engine whose level's enemies are followed, the arrows' images (up to
    // MAX_ARROWS, all of the arrows' picture) and the HUD elements they keep clear of.
    Ref<Engine> engine;
    std::vector<Ref<Image>> arrows;
    std::vector<Ref<SceneObject>> hud;

    // One arrow on screen: the enemy's index among the level's living NPC records (as the
    // state dump lists them), the arrow's centre in screen pixels (origin bottom-left), the
    // turn it points at (0 right, anticlockwise) and its strength (0 to 1).
    struct Arrow {
        int npc = 0;
        NPCType type = NPCType::ENEMY1;
        glm::vec2 position{0.0f};
        float angle = 0;
        float alpha = 1;
    };
    const std::vector<Arrow>& shown() const { return shown_; }

    // Where the arrow for an enemy seen at `target` (screen pixels) goes, given the safe
    // area, the HUD rects shown and the arrow's size and fade range in pixels: none while the
    // enemy is in view and not under the HUD.
    static std::optional<Arrow> Place(glm::vec2 target, const PixelRect& safe,
                                      const std::vector<PixelRect>& hud, float size,
                                      float fadeRange);
    // The kind's colour, the main colour of its model.
    static glm::vec4 KindColour(NPCType type);
    // The part of the picture showing the arrow nearest `angle` degrees.
    static glm::vec4 TurnRect(float angle);

protected:
    void Update() override;

private:
    bool Playing() const;
    std::vector<PixelRect> HudRects() const;

    std::vector<Arrow> shown_;
};

}  // namespace pm
