/*
 * Runs a chain of states: SetState does what a step needs on entry, and Update watches each frame
 * for what ends it. A move step has two halves, waiting for a touch and then for the right drag,
 * and lifting the finger falls back to the first half; the attack step swings between its halves
 * in a similar way. Update does nothing in IDLE or COMPLETED, so the chain starts by a call from
 * outside and ends by a delayed one. Player, controls and level section are fetched from the
 * engine at each use, and a null one skips its share of the work.
 */
#include "tutorial/TutorialController.h"

#include <cmath>
#include <string>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "game/Engine.h"
#include "game/GameAnalytics.h"
#include "game/GameTexts.h"
#include "game/PowerUp.h"
#include "game/ids/TextureIds.h"
#include "input/Controls.h"
#include "level/LevelSection.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderResources.h"
#include "platform/services/Services.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

// The key under which the closing call is scheduled; ShowTutorial asks for the same key to avoid
// scheduling a second one.
constexpr const char* FINISH_CALL = "FinishTutorial";

bool IsUntouchedMove(TutorialState s) {
    return s == TutorialState::MOVE_RIGHT || s == TutorialState::MOVE_LEFT ||
           s == TutorialState::MOVE_UP || s == TutorialState::MOVE_DOWN;
}

bool IsMoveTap(TutorialState s) {
    return s == TutorialState::MOVE_RIGHT_TAP || s == TutorialState::MOVE_LEFT_TAP ||
           s == TutorialState::MOVE_UP_TAP || s == TutorialState::MOVE_DOWN_TAP;
}

// Stepping by number ties the chain to the order of TutorialState: each untouched move must stand
// directly before its tap state, and the tap state directly before the step that follows it.
TutorialState Next(TutorialState s) {
    return static_cast<TutorialState>(static_cast<int>(s) + 1);
}
TutorialState Previous(TutorialState s) {
    return static_cast<TutorialState>(static_cast<int>(s) - 1);
}

// The instruction and picture of each drag step, and the cell difference that completes it.
// The tutorial level's camera is turned half round, so a drag to the right moves by (-1, 0).
struct MoveStep {
    TutorialState state;
    const char* text;
    const char* picture;
    GridPos expected;
};
constexpr MoveStep MOVE_STEPS[] = {
    {TutorialState::MOVE_RIGHT_TAP,
     GameTexts::TUTORIAL_DRAG_RIGHT,
     TextureIds::ARROW_RIGHT,
     {-1, 0}},
    {TutorialState::MOVE_LEFT_TAP, GameTexts::TUTORIAL_DRAG_LEFT, TextureIds::ARROW_LEFT, {1, 0}},
    {TutorialState::MOVE_UP_TAP, GameTexts::TUTORIAL_DRAG_UP, TextureIds::ARROW_UP, {0, -1}},
    {TutorialState::MOVE_DOWN_TAP, GameTexts::TUTORIAL_DRAG_DOWN, TextureIds::ARROW_DOWN, {0, 1}},
};

// Null for a state that is not a drag step; SetState and UpdateMoveTap use that as their test.
const MoveStep* FindMoveStep(TutorialState s) {
    for (const MoveStep& m : MOVE_STEPS)
        if (m.state == s) return &m;
    return nullptr;
}

}  // namespace

void TutorialController::Awake() {
    engine_ = sceneObject().GetComponent<Engine>();
    state = TutorialState::IDLE;
    SetText("");
    if (Image* image = tutorialImage.get()) image->sprite.clear();
    SetPictureOpacity(0);
    SetMoveAreaOpacity(0);
}

void TutorialController::Start() {
    GetEngine();
    // A step entered before Start has already set its text and picture, and clearing them would
    // leave the player without an instruction.
    if (state != TutorialState::IDLE) return;
    // The scene fills the overlay's fields after the component is added; start clean.
    SetText("");
    if (Image* image = tutorialImage.get()) image->sprite.clear();
    SetPictureOpacity(0);
    SetMoveAreaOpacity(0);
}

// ---------------------------------------------------------------- lookups

Engine* TutorialController::GetEngine() {
    // The engine may be added to the object after this component.
    if (!engine_) engine_ = sceneObject().GetComponent<Engine>();
    return engine_.get();
}

Controls* TutorialController::GetControls() {
    Engine* e = GetEngine();
    return e ? e->controls.get() : nullptr;
}

Player* TutorialController::GetPlayer() {
    Engine* e = GetEngine();
    return e ? e->player.get() : nullptr;
}

LevelSection* TutorialController::GetLevelSection() {
    Engine* e = GetEngine();
    return e ? e->currentLevelSection.get() : nullptr;
}

NPC* TutorialController::npc() const {
    return npc_.get();
}

// ---------------------------------------------------------------- overlay

void TutorialController::ShowTutorial() {
    GameAnalytics::Of(scene()).TutorialStart();
    if (CanvasGroup* g = tutorialCanvasGroup.get()) g->alpha = 1;
    // Finished before and loaded again (as after a reset of the progress): the closing text
    // shows again and the selector follows it once more; the level has no menu to leave by.
    if (state == TutorialState::COMPLETED && !IsInvoking(FINISH_CALL))
        Invoke(FINISH_CALL, FINISH_DELAY, [this] { HandOver(); });
}

void TutorialController::HideTutorial() {
    if (CanvasGroup* g = tutorialCanvasGroup.get()) g->alpha = 0;
}

void TutorialController::FinishTutorial() {
    GameAnalytics::Of(scene()).TutorialComplete();
    // ShowTutorial schedules HandOver directly on a replay, so the complete event is sent only on
    // this path.
    HandOver();
}

void TutorialController::HandOver() {
    // The closing text has been read; it would only sit over the selector. A new load of
    // the tutorial level shows it again.
    HideTutorial();
    if (Engine* e = GetEngine()) e->levelEnd.FinishTutorial();
}

void TutorialController::SetText(const char* text) {
    if (Text* t = tutorialText.get()) t->text = text;
}

void TutorialController::SetPictureOpacity(float alpha) {
    if (Image* image = tutorialImage.get())
        if (CanvasGroup* g = image->sceneObject().GetComponent<CanvasGroup>()) g->alpha = alpha;
    // The line keeps clear of the picture only while there is one; without it the line takes
    // the card's whole width and reads centred on the screen.
    if (Text* t = tutorialText.get()) {
        RectTransform& r = RectTransform::Of(t->sceneObject());
        // Read once, before the first write below can replace it with 0. With a laid-out inset of
        // 40, hiding the picture sets 0 and showing it again restores 40; reading it afresh each
        // time would pick up the 0.
        if (textInset_ < 0) textInset_ = r.offsetMin().x;
        r.SetOffsetMin({alpha > 0 ? textInset_ : 0.0f, r.offsetMin().y});
    }
}

void TutorialController::ShowPicture(const char* path) {
    Image* image = tutorialImage.get();
    if (!image) return;
    // Tried before the path is stored, so the image does not keep a path that failed to load.
    if (RenderResources::LoadTexture(path)) {
        image->sprite = path;
        SetPictureOpacity(1);
    } else {
        // Logged by the loader; no picture rather than a blank square.
        image->sprite.clear();
        SetPictureOpacity(0);
    }
}

void TutorialController::SetMoveAreaOpacity(float alpha) {
    if (CanvasGroup* g = tutorialMoveAreaCanvasGroup.get()) g->alpha = alpha;
}

bool TutorialController::IsBlinkVisible() const {
    const float period = 2 * MOVE_AREA_BLINK_TIME;
    // With a start at 10 s, a time of 11.5 gives 1.5, in the hidden half; 12.25 wraps round to
    // 0.25, visible again.
    float t = std::fmod(Time::time() - blinkStartTime_, period);
    // fmod keeps the sign of its first argument, so a time before the start, say by 0.5 s, gives
    // -0.5 and becomes 1.5.
    if (t < 0) t += period;
    return t < MOVE_AREA_BLINK_TIME;
}

// ---------------------------------------------------------------- states

void TutorialController::SetState(TutorialState newState) {
    state = newState;
    // Sent on every entry, so a step that is fallen back to and entered again is reported again.
    GameAnalytics::Of(scene()).TutorialStep(static_cast<int>(newState));

    if (IsUntouchedMove(newState)) {
        // Restarting the cycle makes the move area show at once on entry.
        blinkStartTime_ = Time::time();
        const std::string text = newState == TutorialState::MOVE_RIGHT
                                     ? GameTexts::TUTORIAL_TAP_AND_HOLD
                                     : GameTexts::TUTORIAL_TAP_AND_HOLD_AGAIN;
        if (Text* t = tutorialText.get()) t->text = text;
        if (Image* image = tutorialImage.get()) image->sprite.clear();
        SetPictureOpacity(0);
        return;
    }
    if (const MoveStep* step = FindMoveStep(newState)) {
        // The cell at the moment of the touch is the base for the drag, so earlier movement does
        // not count towards it.
        if (Player* p = GetPlayer()) lastPlayerPosition_ = p->position;
        SetPictureOpacity(1);
        SetMoveAreaOpacity(0);
        SetText(step->text);
        // Comes after the opacity is set to 1, since a picture that fails to load must put it back
        // to 0.
        ShowPicture(step->picture);
        return;
    }
    switch (newState) {
        case TutorialState::MOVE_TO_MARKER:
            blinkStartTime_ = Time::time();
            SetPictureOpacity(0);
            SetText(GameTexts::TUTORIAL_MOVE_TO_MARKER);
            if (LevelSection* s = GetLevelSection()) s->AddMarker(MARKER_POSITION);
            // Kept even when it is null: Update then sees a different section as soon as one
            // exists and places the marker there.
            markerSection_ = GetLevelSection();
            break;
        case TutorialState::ATTACK1:
            EnterAttack();
            break;
        case TutorialState::ATTACK1_TAP:
            SetText(GameTexts::TUTORIAL_SWIPE_TO_ATTACK);
            SetPictureOpacity(0);
            break;
        case TutorialState::HEALTH:
            EnterHealth();
            break;
        case TutorialState::COMPLETED:
            SetText(GameTexts::TUTORIAL_COMPLETED);
            SetPictureOpacity(0);
            Invoke(FINISH_CALL, FINISH_DELAY, [this] { FinishTutorial(); });
            break;
        default:
            break;
    }
}

// Entered again whenever the attack is let go with the monster still alive, so the steps here must
// bear repeating: a monster already placed is kept, with its health as it stands.
void TutorialController::EnterAttack() {
    LevelSection* section = GetLevelSection();
    if (section) section->RemoveMarker();
    if (!npc_ && section) {
        npc_ = section->AddNPC(NPCType::ENEMY2, false, MONSTER_POSITION, 0, std::nullopt, false);
        // A fixed pose to aim at, not the random turn every new NPC gets.
        if (NPC* n = npc_.get()) n->sceneObject().localRotation = glm::quat(1, 0, 0, 0);
    }
    if (Controls* c = GetControls()) {
        // A copy of the current flags, changed and set as a whole, so those not named here keep
        // their values.
        ControlsState s = c->controlsState;
        s.showAttack1 = true;
        s.showAttack2 = false;
        s.showAttack3 = false;
        c->SetControlsState(s);
    }
    SetText(GameTexts::TUTORIAL_ATTACK_BUTTON);
    SetPictureOpacity(1);
    ShowPicture(TextureIds::ATTACK_FIRE);
}

void TutorialController::EnterHealth() {
    Engine* e = GetEngine();
    Player* p = GetPlayer();
    // Takes health away first, because the step ends at full health and would otherwise be over on
    // the next frame for an unhurt player.
    if (p) p->ChangeHP(-static_cast<float>(PowerUp::HEAL_INCREASE), DamageType::NONE);
    if (e) {
        e->inventory.AddPowerUp(PowerUpType::HEAL);
        // After AddPowerUp, so that the slots are refreshed with the new item in the inventory.
        if (GUIController* gui = e->guiController.get()) gui->quickSlots.UpdateQuickSlots(p);
    }
    if (Controls* c = GetControls()) {
        ControlsState s = c->controlsState;
        s.showHP = true;
        s.showPowerUps = true;
        c->SetControlsState(s);
    }
    SetText(GameTexts::TUTORIAL_HEALTH);
    SetPictureOpacity(1);
    ShowPicture(PowerUpInventory::PowerUpPicture(PowerUpType::HEAL).c_str());
}

// ---------------------------------------------------------------- per frame

void TutorialController::Update() {
    if (state == TutorialState::IDLE || state == TutorialState::COMPLETED) return;
    Controls* controls = GetControls();
    if (IsUntouchedMove(state)) {
        SetMoveAreaOpacity(IsBlinkVisible() ? 1.0f : 0.0f);
        // The return below leaves the new state's own checks to the next frame.
        if (controls && controls->HasActiveTouch()) SetState(Next(state));
        return;
    }
    if (IsMoveTap(state)) {
        UpdateMoveTap();
        return;
    }
    switch (state) {
        case TutorialState::MOVE_TO_MARKER: {
            LevelSection* s = GetLevelSection();
            if (s && s != markerSection_.get()) {
                // The level was loaded anew since: the marker went with the old one.
                s->AddMarker(MARKER_POSITION);
                markerSection_ = s;
            }
            if (s) s->SetMarkerVisibility(IsBlinkVisible());
            Player* p = GetPlayer();
            // Only the exact cell (6, 2) counts, not one beside it.
            if (p && p->position == MARKER_POSITION) SetState(TutorialState::ATTACK1);
            break;
        }
        // The attack control being held moves on to the second half, whose text asks for a swipe.
        case TutorialState::ATTACK1:
            if (controls && controls->isAttacking) SetState(TutorialState::ATTACK1_TAP);
            break;
        case TutorialState::ATTACK1_TAP: {
            NPC* n = npc_.get();
            // Looked at before the release, so a monster that dies just as the attack is let go
            // leads on to HEALTH and not back to ATTACK1. A monster that is gone, or was not
            // placed, counts as beaten.
            if (!n || n->hp <= 0)
                SetState(TutorialState::HEALTH);
            else if (controls && !controls->isAttacking)
                SetState(TutorialState::ATTACK1);
            break;
        }
        case TutorialState::HEALTH: {
            Player* p = GetPlayer();
            // Any way of reaching full health ends the step; the power-up need not be the cause.
            if (p && p->hp == p->maxHp) SetState(TutorialState::COMPLETED);
            break;
        }
        default:
            break;
    }
}

// Compares the player's cell with the one of the frame before, so a drag is judged by the step it
// causes and not by the path of the finger.
void TutorialController::UpdateMoveTap() {
    Controls* controls = GetControls();
    // Lifting the finger goes back to touching the move area; a move seen in that same frame
    // only updates the last cell below.
    if (controls && !controls->HasActiveTouch()) SetState(Previous(state));
    Player* p = GetPlayer();
    if (!p) return;
    if (!(p->position == lastPlayerPosition_)) {
        const GridPos d = p->position - lastPlayerPosition_;
        const MoveStep* step = FindMoveStep(state);
        // In MOVE_RIGHT_TAP, going from (4, 5) to (3, 5) gives (-1, 0) and matches. A step to (5,
        // 5) gives (1, 0), or two cells in one frame (-2, 0); neither matches, and the player just
        // tries again from the new cell.
        if (step && d == step->expected) {
            // Drops the finger that made this move; still held, it would count as the touch the
            // next untouched move waits for and skip its instruction.
            if (controls) controls->CancelAllTouches();
            SetState(Next(state));
        }
    }
    // Updated after a wrong move too, so the next drag is measured from where the player now
    // stands.
    lastPlayerPosition_ = p->position;
}

}  // namespace pm
