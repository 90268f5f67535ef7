#include "game/LevelCamera.h"

#include <optional>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "config/ConfigModel.h"
#include "game/Engine.h"
#include "level/LevelArea.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace pm {

void LevelCamera::TakeLevelView(const LevelConfigModel& m) {
    angle1 = static_cast<int>(m.camera.x);
    angle2 = static_cast<int>(m.camera.y);
    cameraDistance = m.cameraDistance;
    // Set, not added to: the listener faces the camera's turn of this level only.
    if (SceneObject* l = engine_.audioListener.get())
        l->localRotation =
            glm::angleAxis(glm::radians(static_cast<float>(angle2)), glm::vec3(0, 1, 0));
}

void LevelCamera::StartIntro() {
    FrameIntroShot();
    isIntro = true;
    introAnimProgress = 0;
}

void LevelCamera::FrameIntroShot() {
    LevelSection* section = engine_.currentLevelSection.get();
    CameraFraming::Shot shot;
    shot.arenaWidth = section && section->area ? section->area->width : 0;
    shot.arenaHeight = section && section->area ? section->area->height : 0;
    // Where the camera looks once the intro is over: the player has not moved yet.
    if (Player* p = engine_.player.get()) shot.target = p->sceneObject().position();
    shot.target.y = 0;
    shot.distance = cameraDistance;
    shot.tilt = static_cast<float>(angle1);
    shot.turn = static_cast<float>(angle2);
    // The intro's last frame may run up to one frame past its end and close in below the
    // start size: fit the arena at the least size that leaves at the capped frame rate.
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    shot.size = CAMERA_START_SIZE - CAMERA_INTRO_SIZE / static_cast<float>(fps);
    framing.SetShot(shot);
}

float LevelCamera::IntroCameraSize() const {
    // Wider on a screen narrower than 16:9, as far as the arena needs.
    return framing.Scale(engine_.scene()) *
           (CAMERA_START_SIZE + (INTRO_ANIM_DURATION - introAnimProgress) * CAMERA_INTRO_SIZE);
}

bool LevelCamera::AdvanceIntro() {
    // Once a frame, here only: move commands place the camera too, and an intro advanced by
    // each of them would end early while a finger drags.
    if (!isIntro || !engine_.player) return false;
    introAnimProgress += Time::deltaTime();
    if (Camera* camera = Camera::main(engine_.scene()))
        camera->orthographicSize = IntroCameraSize();
    if (introAnimProgress < INTRO_ANIM_DURATION) return false;
    isIntro = false;
    return true;
}

void LevelCamera::UpdateCamera() {
    Player* p = engine_.player.get();
    if (!p) return;
    Scene& scene = engine_.scene();
    Camera* camera = Camera::main(scene);
    const float scale = framing.Scale(scene);
    if (camera && isIntro) {
        camera->orthographicSize = IntroCameraSize();
    } else if (camera && scale != framingScale_) {
        // The screen turned (or was resized) after the intro: the zoom keeps its place
        // between the limits.
        camera->orthographicSize *= scale / framingScale_;
    }
    framingScale_ = scale;
    if (camera) {
        glm::vec3 target = p->sceneObject().position();
        target.y = 0;
        target = framing.Follow(target, camera->orthographicSize, scene);
        CameraFraming::Place(camera->sceneObject(), target, cameraDistance,
                             static_cast<float>(angle1), static_cast<float>(angle2));
    }
    PlaceHealthBars(camera);
}

void LevelCamera::PlaceHealthBars(const Camera* camera) const {
    LevelSection* s = engine_.currentLevelSection.get();
    if (!s) return;
    // The camera is placed for the frame: its mapping serves every bar.
    std::optional<NPC::SliderPlacement> shared;
    if (camera) shared = NPC::SliderPlacement{camera->ScreenMap()};
    // By index, not over a copy: placing a bar changes no list, and copying a crowd's
    // references every frame costs more than placing its bars.
    for (size_t i = 0; i < s->npcs.size(); ++i)
        if (NPC* n = s->npcs[i].get())
            shared ? n->UpdateSliderPosition(*shared) : n->UpdateSliderPosition();
}

}  // namespace pm
