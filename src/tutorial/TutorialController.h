// Leads the player through the guided first level, one instruction at a time.
#pragma once

#include "level/GridPos.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tutorial/TutorialState.h"

namespace pm {

class CanvasGroup;
class Engine;
class Image;
class NPC;
class Text;

class TutorialController : public Component {
public:
    static constexpr float MOVE_AREA_BLINK_TIME = 1.0f;
    static constexpr GridPos MARKER_POSITION{6, 2};

    // Scene fields.
    Ref<CanvasGroup> tutorialCanvasGroup;
    Ref<Text> tutorialText;
    Ref<Image> tutorialImage;
    Ref<CanvasGroup> tutorialMoveAreaCanvasGroup;

    TutorialState state = TutorialState::IDLE;

    // Enters a state: shows its instruction and picture.
    void SetState(TutorialState newState);
    void ShowTutorial();
    void HideTutorial();

protected:
    void Awake() override;

private:
    void ShowStep(const char* text, const char* picture);

    Ref<Engine> engine_;
    float blinkStartTime_ = 0;
    GridPos lastPlayerPosition_;
    Ref<NPC> npc_;
};

}  // namespace pm
