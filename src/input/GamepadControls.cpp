#include "input/GamepadControls.h"

#include <cmath>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "game/Engine.h"
#include "game/GameTexts.h"
#include "input/Controls.h"
#include "level/LevelSection.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "spells/Spell.h"
#include "ui/GUIController.h"
#include "ui/MenuController.h"

namespace pm {
namespace {

constexpr const char* SPELL_BUTTONS[] = {"a", "b", "x"};
// How closely an enemy must lie along the aim for the area spell to land on it (cosine of
// the widest angle, about 45 degrees either side).
constexpr float AREA_AIM_COSINE = 0.7f;
constexpr float HINT_SECONDS = 4;

glm::vec2 Stick(Input& input, const char* x, const char* y) {
    // A stick's y grows downwards; the screen's directions have y up.
    const glm::vec2 v{input.GetPadAxis(x), -input.GetPadAxis(y)};
    return glm::length(v) > GamepadControls::STICK_DEAD_ZONE ? v : glm::vec2(0.0f);
}

glm::vec2 DPad(Input& input) {
    auto held = [&](const char* b) { return input.GetPadButton(b) ? 1.0f : 0.0f; };
    return {held("dpright") - held("dpleft"), held("dpup") - held("dpdown")};
}

}  // namespace

void GamepadControls::Update() {
    Input& input = scene().Module<Input>();
    if (input.padActive() && !hintShown_) ShowHint();
    Controls* c = controls.get();
    if (!c) return;
    UpdateButtons(input, *c);
    UpdateSpells(input, *c);
    UpdateMoves(input, *c);
}

void GamepadControls::ShowHint() {
    Controls* c = controls.get();
    Engine* e = c ? c->engine.get() : nullptr;
    GUIController* gui = e ? e->guiController.get() : nullptr;
    if (!gui) return;
    hintShown_ = true;
    gui->ShowInlineAlert(GameTexts::PAD_HINT, HINT_SECONDS);
}

void GamepadControls::UpdateButtons(Input& input, Controls& c) {
    if (input.GetPadButtonDown("start")) {
        MenuController* menu = scene().FindObjectOfType<MenuController>();
        if (menu && menu->IsOpen())
            menu->EscapePressed();
        else if (c.IsReachable(c.menuButton.get()))
            c.menuButton->onClick.Invoke();
    }
    const bool heal = input.GetPadButtonDown("y");
    const bool damage = input.GetPadButtonDown("leftshoulder");
    const bool aim = input.GetPadButtonDown("rightshoulder");
    // Asked only when a power-up is pressed: whether play takes input hit-tests the whole UI,
    // a crowd's health bars included.
    if (!(heal || damage || aim) || !c.AcceptsPlayInput()) return;
    if (heal) c.ConsumeHeal();
    if (damage) c.ConsumeIncreaseDamage();
    if (aim) c.ConsumeAim();
}

glm::vec2 GamepadControls::AimVector(Input& input) const {
    const glm::vec2 right = Stick(input, "rightx", "righty");
    if (right != glm::vec2(0.0f)) return right;
    const glm::vec2 left = Stick(input, "leftx", "lefty");
    return left != glm::vec2(0.0f) ? left : DPad(input);
}

void GamepadControls::UpdateSpells(Input& input, Controls& c) {
    Ref<Button>* buttons[] = {&c.spellButton1, &c.spellButton2, &c.spellButton3};
    bool holding = false;
    for (size_t k = 0; k < 3; ++k) {
        if (input.GetPadButtonUp(SPELL_BUTTONS[k]) && heldButtons_[k]) {
            Button* b = heldButtons_[k].get();
            heldButtons_[k].Reset();
            if (c.isAttacking && lastAim_ != glm::vec2(0.0f)) Cast(c, lastAim_);
            c.OnSpellPointerUp(b);
            lastAim_ = glm::vec2(0.0f);
        }
        if (input.GetPadButtonDown(SPELL_BUTTONS[k]) && c.IsReachable(buttons[k]->get())) {
            heldButtons_[k] = buttons[k]->get();
            c.OnSpellPointerDown(buttons[k]->get());
            lastAim_ = glm::vec2(0.0f);
        }
        holding = holding || heldButtons_[k];
    }
    if (!holding) return;
    // A stick springs back as the thumb leaves it: the last lean is the aim.
    if (const glm::vec2 aim = AimVector(input); aim != glm::vec2(0.0f)) lastAim_ = aim;
}

void GamepadControls::Cast(Controls& c, glm::vec2 aim) {
    Spell* spell = c.selectedSpell.get();
    Engine* e = c.engine.get();
    if (!spell || !e) return;
    if (!spell->IsPositional()) {
        // As a drag of the same direction would, turned by the camera in the same place.
        c.DriveByVector(glm::normalize(aim) * (2 * Controls::swipeSensitivity));
        return;
    }
    // The area spell lands on an enemy: the one lying most nearly along the aim.
    const Player* p = e->player.get();
    LevelSection* level = e->currentLevelSection.get();
    if (!p || !level) return;
    const glm::vec2 along = glm::normalize(Controls::TurnByCamera(aim, c.CameraTurn()));
    const glm::vec2 from(static_cast<float>(p->position.x), static_cast<float>(p->position.y));
    const NPC* best = nullptr;
    float bestCosine = AREA_AIM_COSINE;
    for (const Ref<NPC>& ref : level->npcs) {
        const NPC* npc = ref.get();
        if (!npc || npc->isFriend || npc->hp <= 0) continue;
        const glm::vec2 at(static_cast<float>(npc->position.x),
                           static_cast<float>(npc->position.y));
        if (at == from) continue;
        const float cosine = glm::dot(glm::normalize(at - from), along);
        if (cosine > bestCosine) {
            bestCosine = cosine;
            best = npc;
        }
    }
    if (!best) return e->combat.PositionalAttackFailed();
    e->combat.PlayerAttack(
        spell, {static_cast<float>(best->position.x), static_cast<float>(best->position.y)});
}

void GamepadControls::UpdateMoves(Input& input, Controls& c) {
    if (c.isAttacking) return;  // the sticks aim while a spell is held
    glm::vec2 push = DPad(input);
    if (push == glm::vec2(0.0f)) push = Stick(input, "leftx", "lefty");
    if (push == glm::vec2(0.0f)) {
        // Let go: the player stops at its next landing, as when a finger lifts.
        if (moving_ && !c.HasActiveTouch()) c.SwipeEnded();
        moving_ = false;
        return;
    }
    if (!c.AcceptsPlayInput()) return;
    // Every frame while held, as a long drag calls the move again.
    moving_ = true;
    c.DriveByVector(glm::normalize(push) * (2 * Controls::swipeSensitivity));
}

}  // namespace pm
