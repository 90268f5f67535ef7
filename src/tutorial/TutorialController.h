// Leads the player through the guided first level, one instruction at a time: four moves, a
// walk to the red marker, a first attack on a harmless monster and a heal. It watches the
// player's cell, the fingers, the monster and the player's health every frame, and hands
// back to the level selector five seconds after the last step.
#pragma once

#include "level/GridPos.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tutorial/TutorialState.h"

namespace pm {

class CanvasGroup;
class Controls;
class Engine;
class Image;
class LevelSection;
class NPC;
class Player;
class Text;

class TutorialController : public Component {
public:
    // Seconds of each half of the blinking cycle.
    static constexpr float MOVE_AREA_BLINK_TIME = 1.0f;
    static constexpr GridPos MARKER_POSITION{6, 2};
    // Where the monster appears, and the delay between the closing text and the selector.
    static constexpr GridPos MONSTER_POSITION{3, 2};
    static constexpr float FINISH_DELAY = 5.0f;

    // Scene fields.
    Ref<CanvasGroup> tutorialCanvasGroup;
    Ref<Text> tutorialText;
    Ref<Image> tutorialImage;  // carries its own opacity group
    Ref<CanvasGroup> tutorialMoveAreaCanvasGroup;

    // Plain access: writing it runs no entry actions (SetState does).
    TutorialState state = TutorialState::IDLE;

    // Enters a state with its actions: the step event, its text and picture, and what the
    // step puts into play (the marker, the monster, the damage and the heal, the controls).
    void SetState(TutorialState newState);
    // The overlay; neither changes `state`, so the chain runs once per run of the game.
    void ShowTutorial();
    void HideTutorial();
    // The tutorial-complete event, the overlay hidden, then the engine opens the level
    // selector.
    void FinishTutorial();

    // The blinking element is shown at this moment (visible first, for one second).
    bool IsBlinkVisible() const;
    // The monster of the attack step; null before it is placed and once it is gone.
    NPC* npc() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine* GetEngine();
    Controls* GetControls();
    Player* GetPlayer();
    LevelSection* GetLevelSection();

    void SetText(const char* text);
    // Loads the picture and shows it; a missing one leaves no picture.
    void ShowPicture(const char* path);
    void SetPictureOpacity(float alpha);
    void SetMoveAreaOpacity(float alpha);
    // Hides the overlay and lets the engine open the selector.
    void HandOver();
    void EnterAttack();
    void EnterHealth();

    void UpdateMoveTap();

    Ref<Engine> engine_;
    float blinkStartTime_ = 0;
    float textInset_ = -1;  // the line's room for the picture, as laid out; -1 not yet read
    GridPos lastPlayerPosition_;
    Ref<NPC> npc_;
    // The level the marker was placed on.
    Ref<LevelSection> markerSection_;
};

}  // namespace pm
