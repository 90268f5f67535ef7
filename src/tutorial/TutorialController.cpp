#include "tutorial/TutorialController.h"

#include <string>

#include "game/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pm {
namespace {
const char* const AGAIN_TEXT = "Tap and hold the blinking area again";
}  // namespace

void TutorialController::Awake() {
    engine_ = sceneObject().GetComponent<Engine>();
}

void TutorialController::ShowTutorial() {
    scene().Module<Services>().analytics().TutorialStart();
    if (CanvasGroup* g = tutorialCanvasGroup.get()) g->alpha = 1;
}

void TutorialController::HideTutorial() {
    if (CanvasGroup* g = tutorialCanvasGroup.get()) g->alpha = 0;
}

void TutorialController::ShowStep(const char* text, const char* picture) {
    if (Text* t = tutorialText.get()) t->text = text;
    Image* image = tutorialImage.get();
    if (!image) return;
    if (picture) image->sprite = picture;
    if (CanvasGroup* g = image->sceneObject().GetComponent<CanvasGroup>())
        g->alpha = picture ? 1.0f : 0.0f;
}

void TutorialController::SetState(TutorialState newState) {
    state = newState;
    blinkStartTime_ = Time::time();
    switch (newState) {
        case TutorialState::IDLE:
            break;
        case TutorialState::MOVE_RIGHT:
            ShowStep("Tap and hold the blinking area", nullptr);
            break;
        case TutorialState::MOVE_LEFT:
        case TutorialState::MOVE_UP:
        case TutorialState::MOVE_DOWN:
            ShowStep(AGAIN_TEXT, nullptr);
            break;
        case TutorialState::MOVE_RIGHT_TAP:
            ShowStep("Drag right to move right", "Textures/GUI/arrow_right");
            break;
        case TutorialState::MOVE_LEFT_TAP:
            ShowStep("Drag left to move left", "Textures/GUI/arrow_left");
            break;
        case TutorialState::MOVE_UP_TAP:
            ShowStep("Drag up to move up", "Textures/GUI/arrow_up");
            break;
        case TutorialState::MOVE_DOWN_TAP:
            ShowStep("Drag down to move down", "Textures/GUI/arrow_down");
            break;
        case TutorialState::MOVE_TO_MARKER:
            ShowStep("Move to the red marker", nullptr);
            break;
        case TutorialState::ATTACK1:
            ShowStep("Tap and hold down the attack button on the left",
                     "Textures/Spells/attack_fire");
            break;
        case TutorialState::ATTACK1_TAP:
            ShowStep("Swipe to attack, try to kill the monster", nullptr);
            break;
        case TutorialState::HEALTH:
            ShowStep("Increase your health by pressing health power-up", "Textures/Powerups/heal");
            break;
        case TutorialState::COMPLETED:
            ShowStep("You\u2019ve completed the tutorial. Let\u2019s try some real action!",
                     nullptr);
            break;
    }
}

}  // namespace pm
