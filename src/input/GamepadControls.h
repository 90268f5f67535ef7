// A game controller on top of the touches, as the keyboard is: the left stick or the d-pad
// moves (repeating while held, as a long drag does); A, B or X held picks spell 1, 2 or 3,
// the right stick (or the left, while the button is held) aims and letting go casts; Y uses
// the heal, the shoulders the other two power-ups; Start opens the menu. The first input of
// a pad shows how to play with it, once.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Button;
class Controls;
class Input;

class GamepadControls : public Component {
public:
    // How far a stick must lean (of its full travel) to count as pushed: clear of the drift a
    // worn stick has at rest.
    static constexpr float STICK_DEAD_ZONE = 0.5f;

    // Scene field.
    Ref<Controls> controls;

    bool hintShown() const { return hintShown_; }

protected:
    void Update() override;

private:
    void UpdateSpells(Input& input, Controls& c);
    void UpdateMoves(Input& input, Controls& c);
    void UpdateButtons(Input& input, Controls& c);
    // Where the player points: the right stick, else the left while a spell is held; screen
    // directions, y up.
    glm::vec2 AimVector(Input& input) const;
    void Cast(Controls& c, glm::vec2 aim);
    void ShowHint();

    std::array<Ref<Button>, 3> heldButtons_;  // the spell button each of A, B, X holds
    glm::vec2 lastAim_{0.0f};                 // the last aim while a spell is held
    bool moving_ = false;
    bool hintShown_ = false;
};

}  // namespace pm
