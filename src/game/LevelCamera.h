// The camera over the level being played: the view the level's record gives (tilt, turn and
// distance), the intro zoom that opens every level, and following the player on a screen of
// any shape. Engine runs it once a frame; the move commands place it again.
#pragma once

#include "game/CameraFraming.h"

namespace pm {

class Camera;
class Engine;
struct LevelConfigModel;

class LevelCamera {
public:
    static constexpr float INTRO_ANIM_DURATION = 3;
    static constexpr float CAMERA_START_SIZE = 12;
    static constexpr float CAMERA_INTRO_SIZE = 100;

    explicit LevelCamera(Engine& engine) : engine_(engine) {}
    LevelCamera(const LevelCamera&) = delete;
    LevelCamera& operator=(const LevelCamera&) = delete;

    int angle1 = 0;  // tilt from straight down, degrees
    int angle2 = 0;  // turn about the vertical, degrees
    float cameraDistance = 0;
    // How far the camera's sizes grow on this screen for the current level.
    CameraFraming framing;
    bool isIntro = false;
    float introAnimProgress = 0;

    // The angles and distance of the level's record; the sound listener takes the turn.
    void TakeLevelView(const LevelConfigModel& model);
    // The level and its player are in place: the intro zoom starts from its widest, framed
    // for the new arena.
    void StartIntro();
    // The intro's clock, once a frame; true on the frame the intro ends.
    bool AdvanceIntro();
    // Places the camera over the player (and sets the intro's size while it runs), then the
    // enemies' health bars under it; does not advance the intro.
    void UpdateCamera();

private:
    // The camera size the intro sets at its current progress, framed for the screen.
    float IntroCameraSize() const;
    // Fits the camera's sizes to the new arena as seen from the player's start.
    void FrameIntroShot();
    // Keeps the enemies' health bars over them on the screen the camera now shows.
    void PlaceHealthBars(const Camera* camera) const;

    Engine& engine_;
    // The framing scale the camera size was last set for (see CameraFraming).
    float framingScale_ = 1;
};

}  // namespace pm
