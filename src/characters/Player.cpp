/*
 * Runs the user's character from setup through death and continue. Awake loads the model and makes
 * the audio listener follow it; Setup then picks the jump speed, fills the spell slots and stores
 * the health bar. From then on Update animates and recharges, while OnHPChanged copies health to
 * the bar. OnDeathStart stops game time, OnDeath reports to the engine's level end, and Raise
 * counts the continue on the owning section.
 */
#include "characters/Player.h"

#include "characters/CharacterModel.h"
#include "game/Engine.h"
#include "game/ids/MaterialIds.h"
#include "game/ids/ObjectIds.h"
#include "level/LevelSection.h"
#include "platform/audio/PositionConstraint.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderResources.h"
#include "platform/services/Services.h"
#include "platform/ui/Slider.h"
#include "sound/SoundController.h"
#include "spells/Spell.h"
#include "spells/SpellFactory.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

void PlaySound(Engine* engine, SoundType type) {
    if (engine)
        if (SoundController* s = engine->soundController.get()) s->PlaySound(type);
}

}  // namespace

// Any level other than 1 or 2, zero and below included, gets 4.2, so a jump lasts about 0.24 s
// against 0.29 s at level 1.
float Player::JumpSpeedForLevel(int level) {
    switch (level) {
        case 1:
            return 3.4f;
        case 2:
            return 3.8f;
        default:
            return 4.2f;
    }
}

void Player::Awake() {
    Character::Awake();
    LoadModel();
    isFriend = true;
    // The listener follows the current player.
    if (Engine* e = engine.get())
        if (SceneObject* listener = e->audioListener.get())
            if (auto* follow = listener->GetComponent<PositionConstraint>()) {
                follow->SetTarget(&sceneObject());
                follow->SetEnabled(true);
            }
}

void Player::LoadModel() {
    LoadCharacterModel(sceneObject(), ObjectIds::PLAYER_MODEL,
                       RenderResources::LoadMaterial(MaterialIds::CHARACTER));
}

void Player::Setup(Slider* hs, int level) {
    characterLevel = level;
    jumpSpeed_ = JumpSpeedForLevel(level);
    spellSlots[0] = SpellFactory::CreateSpell(SpellType::FIREBOLT, this);
    spellSlots[1] = SpellFactory::CreateSpell(SpellType::FREEZING_BOLT, this);
    spellSlots[2] = SpellFactory::CreateSpell(SpellType::FIREWALL, this);
    if (Engine* e = engine.get())
        if (GUIController* gui = e->guiController.get()) gui->quickSlots.UpdateQuickSlots(this);
    SetupDefaultValues(hs);
}

// Health starts at 100 of 100 whatever the level. The bar may be null; it is kept for OnHPChanged.
void Player::SetupDefaultValues(Slider* hs) {
    maxHp = HP_BASE;
    hp = maxHp;
    hpSlider_ = hs;
    if (hs) {
        hs->SetMaxValue(maxHp);
        hs->SetValue(hp);
    }
}

void Player::Update() {
    // Called before the pause check, so it still runs at time scale 0, which OnDeathStart sets.
    Animate();
    if (Time::timeScale() == 0) return;  // no recharge while the game is paused
    for (const std::shared_ptr<Spell>& spell : spellSlots)
        if (spell) spell->RechargeTime(Time::deltaTime());
}

void Player::OnHPChanged() {
    if (Slider* s = hpSlider_.get()) {
        s->SetMaxValue(maxHp);
        s->SetValue(hp);
    }
    // Outside the slider check, so the death sound does not depend on having a bar.
    if (hp <= 0) PlaySound(engine.get(), SoundType::PLAYER_DEATH);
}

void Player::OnDeath() {
    scene().Module<Services>().haptics().LightImpact();
    if (Engine* e = engine.get()) e->levelEnd.PlayerDeath();
}

void Player::OnDeathStart() {
    LeaveDeathBurst(true);
    deathPosition = sceneObject().position();
    deathRotation = sceneObject().rotation();
    Time::SetTimeScale(0);
}

void Player::Raise() {
    Character::Raise();
    if (LevelSection* s = owner()) s->numberOfContinues += 1;
}

bool Player::MoveToDirection(bool oneJump, bool firstJump) {
    // A jump the base class refuses ends here and makes no sound.
    if (!Character::MoveToDirection(oneJump, firstJump)) return false;
    PlaySound(engine.get(), SoundType::JUMP);
    return true;
}

}  // namespace pm
