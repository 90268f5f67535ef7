// Turns the touches of the screen into game commands (the floating stick, spell drags and
// taps, the pinch zoom; the keyboard and the mouse wheel on desktop), and shows or hides the
// play controls.
#pragma once

#include <array>
#include <limits>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "input/ControlsState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pm {

class Button;
class Camera;
class CanvasGroup;
class Engine;
class Image;
class MenuController;
class Spell;
class Text;

class Controls : public Component {
public:
    enum class Direction { Unknown = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    // One tracked finger.
    struct ControlTouch {
        // Where the finger went down, in screen pixels; far away once it has lifted.
        glm::vec2 origin{-std::numeric_limits<float>::infinity()};
        bool isActive = false;
        Direction direction = Direction::Unknown;
        // Finger position minus origin at its last move, before the camera's turn.
        glm::vec2 delta{0.0f};
    };

    // Fingers with a higher number are ignored.
    static constexpr int maxTouches = 2;
    // Pixels a drag must exceed to count as a direction.
    static constexpr float swipeSensitivity = 40;
    // Camera sizes a pinch (or the wheel) can reach on a 16:9 screen or a wider one.
    static constexpr float MIN_ZOOM = 4;
    static constexpr float MAX_ZOOM = 18;
    // How far the stick's knob leaves the ring's centre, in screen pixels.
    static constexpr float MOVE_HANDLE_RANGE = 120;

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
    // Everything above that a finger can touch, in one layer: hidden whole while a panel
    // covers the play.
    Ref<CanvasGroup> hudControlsCanvas;

    // The spell of the held button; stays after the release.
    std::shared_ptr<Spell> selectedSpell;
    ControlsState controlsState;
    // Index = finger number.
    std::array<ControlTouch, maxTouches> controlTouches;
    // Camera size when the current pinch began; 0 = not taken yet.
    float originalZoom = 0;
    // A spell button is held with a spell chosen.
    bool isAttacking = false;
    // 0 to 1 while the selected-spell panel shakes; 1 = still.
    float selectedSpellShakeProgress = 1;
    // The panel's horizontal rest position during a shake; +infinity when none is kept.
    float selectedSpellShakePosition = std::numeric_limits<float>::infinity();

    static Direction DirectionByVector(glm::vec2 v);
    // A screen vector turned by the camera's turn about the vertical axis (degrees), so that a
    // drag up the screen points away from the viewer on the grid.
    static glm::vec2 TurnByCamera(glm::vec2 v, float degrees);
    // The main camera's turn about the vertical axis in degrees; 0 without a camera.
    float CameraTurn() const;

    // Acts on a recognised drag: a move, the squash before one, or a cast.
    void Swipe(Direction d, glm::vec2 v);
    void SwipeEnded();
    void OnSpellPointerDown(Button* button);
    void OnSpellPointerUp(Button* button);
    // A refused cast: a light pulse and a short shake of the selected-spell panel.
    void ShakeSelectedSpell();
    // Forgets every finger and the chosen spell.
    void CancelAllTouches();
    bool HasActiveTouch() const;
    // The zoom limits on this screen: MIN_ZOOM and MAX_ZOOM grown as the camera's framing
    // grows on a screen narrower than 16:9.
    float MinZoom() const;
    float MaxZoom() const;

    // Stores the layout and applies it to the panels and buttons.
    void SetControlsState(const ControlsState& s);
    // Hooks the spell buttons' press and release; once, at start.
    void SetupTriggers();

    // A drag of `screenVector` (pixels, y up), turned by the camera as a finger's is: a move,
    // or a cast while a spell is held. The keys and a pad drive the player through it.
    void DriveByVector(glm::vec2 screenVector);
    // True when a finger going down on the button would reach it (shown, not covered).
    bool IsReachable(const Button* button) const;
    // No panel covers the play field: moves, casts and power-ups may act.
    bool AcceptsPlayInput();

    // The power-up buttons' actions.
    void ConsumeHeal();
    void ConsumeIncreaseDamage();
    void ConsumeAim();

protected:
    void Start() override;
    void Update() override;

private:
    // The current level's framing scale for this screen (see CameraFraming).
    float FramingScale() const;
    // The touch handling of one frame; returns early where a frame's handling ends.
    void UpdateTouches();
    void UpdateShake(bool& frameEnds);
    void UpdateRechargeDisplay();
    void FadeStick();
    void TouchBegan(int finger, glm::vec2 position, int touchCount, bool& frameEnds);
    void TouchMoved(int index, int finger, glm::vec2 position, bool& frameEnds);
    void ResetTouch(int finger);
    void SetStickOpacity(float alpha);
    void PlaceStick(glm::vec2 ring, glm::vec2 knob);

    // Desktop conveniences on top of the touches.
    void UpdateKeyboard();
    void UpdateWheel();
    void DriveByKey(Direction d);
    // A panel is up over the play: the menu, the level selector, the results or an alert.
    bool IsPlayCovered();
    // No panel covers the middle of the screen, where the play goes on.
    bool IsPlayFieldReachable() const;

    void CastSelectedSpell(glm::vec2 vector);
    void ReportPositionalAttackFailed();
    Camera* MainCamera() const;

    // Which spell button each of the keys 1, 2, 3 holds down.
    std::array<Ref<Button>, 3> keyHeldButtons_;
    Ref<MenuController> menu_;  // found once
    // The direction keys held (indexes into the key table), latest last, so that letting one
    // go resumes the one before.
    std::vector<int> heldDirectionKeys_;
};

}  // namespace pm
