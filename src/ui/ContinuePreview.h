// While the continue countdown runs (the player lies gone, the game paused), shows where and
// how the player will stand up: a marker breathing on the cell it rises on, and the health
// bar full, as it will be, glowing. It only shows; the rise itself is the level end's.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "level/GridPos.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Engine;
class Halo;
class Image;
class Material;
class Player;
class SceneObject;
class Slider;

class ContinuePreview : public Component {
public:
    Ref<Engine> engine;  // scene
    Ref<Slider> hpBar;   // scene: the player's health bar

    // Whether the marker shows now, and the cell it shows on.
    bool IsMarkerShown() const;
    GridPos markerCell() const { return markerCell_; }

protected:
    void Start() override;
    void Update() override;

private:
    void BuildMarker();
    void ShowMarker(const Player& player, float beat);
    void PreviewBar(float beat);
    // The countdown is over (or the level went): the marker goes, the bar shows the health
    // there really is, and its colour comes back.
    void EndPreview();

    Ref<SceneObject> marker_;
    std::shared_ptr<Material> ringMaterial_;
    Ref<Halo> glow_;
    Ref<Image> barFill_;
    glm::vec4 barFillColor_{1.0f};
    GridPos markerCell_{0, 0};
    bool previewing_ = false;
};

}  // namespace pm
