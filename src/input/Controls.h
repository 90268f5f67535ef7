// Turns the touches of the screen into game commands, and shows or hides the play controls.
#pragma once

#include "input/ControlsState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Button;
class CanvasGroup;
class Engine;
class Image;
class Text;

class Controls : public Component {
public:
    // Scene fields.
    Ref<Engine> engine;
    Ref<CanvasGroup> spellsCanvas;
    Ref<CanvasGroup> HPManaCanvas;
    Ref<Button> spellButton1, spellButton2, spellButton3;
    Ref<Button> menuButton;
    Ref<CanvasGroup> selectedSpellCanvas;
    Ref<Image> selectedSpellBackground;
    Ref<Image> selectedSpellImage;
    Ref<Text> selectedSpellLabel;
    Ref<Text> selectedSpellFeedbackLabel;
    Ref<CanvasGroup> powerUpsCanvas;
    Ref<Image> moveArea;
    Ref<Image> moveHandle;

    ControlsState controlsState;
    bool isAttacking = false;

    // Stores the layout and applies it to the panels and buttons.
    void SetControlsState(const ControlsState& s);

    // The power-up buttons' actions.
    void ConsumeHeal();
    void ConsumeIncreaseDamage();
    void ConsumeAim();

protected:
    void Start() override;
};

}  // namespace pm
