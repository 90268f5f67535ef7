/*
 * Turns a cast into a fired spell or a refusal, and passes questions about the board to whatever
 * level the engine holds. A player's cast goes through PlayerAttack, which may replace the
 * direction before handing over to Attack and answers a refusal with feedback. The nearest foe
 * comes from the scene's character registry; the other queries go to the current level section,
 * looked up afresh on each call.
 */
#include "game/Combat.h"

#include <cmath>

#include "characters/CharacterRegistry.h"
#include "characters/Player.h"
#include "game/Engine.h"
#include "game/GameTexts.h"
#include "input/Controls.h"
#include "level/LevelSection.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "sound/SoundType.h"
#include "spells/Spell.h"
#include "ui/GUIController.h"

namespace pm {
namespace {

constexpr float AUTO_AIM_DISTANCE = 20;  // cells

}  // namespace

void Combat::PlayerAttack(Spell* spell, glm::vec2 vector) {
    Player* p = engine_.player.get();
    if (!p || p->hp <= 0) {
        engine_.PlaySound(SoundType::ERROR);
        engine_.Pulse();
        return;
    }
    if (spell && spell->IsDirectional() && engine_.inventory.IsPowerUpActive(PowerUpType::AIM)) {
        // With no visible foe in reach, the player's own direction stands and the cast goes ahead
        // unaided.
        if (Character* foe = GetNearestFoe(p, AUTO_AIM_DISTANCE, true)) {
            glm::vec2 d(static_cast<float>(foe->position.x - p->position.x),
                        static_cast<float>(foe->position.y - p->position.y));
            // Aimed, but not perfectly: up to half the spread either way.
            float a = glm::radians((Random::Value() - 0.5f) * PowerUp::AIM_RANDOM_ANGLE);
            // A plain rotation, so the vector keeps its length, the distance to the foe in cells.
            // A foe at offset (3, 0) and a turn of 10 degrees give about (2.95, 0.52); a random
            // value of 0.5 means no turn.
            vector = {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
        }
    }
    glm::vec2 start(static_cast<float>(p->position.x), static_cast<float>(p->position.y));
    if (!Attack(spell, start, vector, p)) {
        engine_.PlaySound(SoundType::ERROR);
        engine_.Pulse();
        if (Controls* c = engine_.controls.get()) c->ShakeSelectedSpell();
    }
}

void Combat::PositionalAttackFailed() {
    if (GUIController* gui = engine_.guiController.get())
        gui->ShowInlineAlert(GameTexts::TAP_SPELL_AND_ENEMY, 1);
}

bool Combat::Attack(Spell* spell, glm::vec2 /*start*/, glm::vec2 vector, Character* owner) {
    // The comparison is exact: a cooldown of 0.99 still refuses, so whatever recharges a spell
    // must end on precisely 1.
    if (!spell || spell->cooldown != 1) return false;  // still recharging
    if (spell->CanFire(vector)) {
        spell->Fire(vector);
        return true;
    }
    // Reached only by a charged spell whose vector was refused, so a fire wall still recharging
    // does not claim to be too far away. The alert comes on top of the error feedback in
    // PlayerAttack.
    if (owner && owner == engine_.player.get() && spell->GetSpellType() == SpellType::FIREWALL)
        if (GUIController* gui = engine_.guiController.get())
            gui->ShowInlineAlert(GameTexts::TOO_FAR_AWAY, 1);
    return false;
}

Character* Combat::GetNearestFoe(Character* character, float maxDistance, bool onlyWhenVisible) {
    if (!character) return nullptr;
    return engine_.scene().Module<CharacterRegistry>().NearestFoe(*character, maxDistance,
                                                                  onlyWhenVisible);
}

// The section is fetched per call and must not be kept: Engine::ClearLevel destroys it and resets
// the reference, and each load sets a new one.
Character* Combat::GetCharacterAtPosition(GridPos position) const {
    LevelSection* s = engine_.currentLevelSection.get();
    return s ? s->GetCharacterAtPosition(position) : nullptr;
}

std::vector<Character*> Combat::GetCharactersInRange(GridPos position, int range) const {
    LevelSection* s = engine_.currentLevelSection.get();
    return s ? s->GetCharactersInRange(position, range) : std::vector<Character*>{};
}

bool Combat::CanCastAreaSpellAt(GridPos position) const {
    LevelSection* s = engine_.currentLevelSection.get();
    return s && s->CanCastAreaSpellAt(position);
}

// Without a level the call does nothing and the caller gets no sign of it; CanCastAreaSpellAt
// answers false in that case.
void Combat::CastAreaSpellAt(AreaSpellBehaviour* areaSpellBehaviour, GridPos position) {
    if (LevelSection* s = engine_.currentLevelSection.get())
        s->CastAreaSpellAt(areaSpellBehaviour, position);
}

bool Combat::IsActiveAreaSpellAt(GridPos position, bool isFriend) const {
    LevelSection* s = engine_.currentLevelSection.get();
    return s && s->IsActiveAreaSpellAt(position, isFriend);
}

NPC* Combat::AddNPC(NPCType type, bool isFriend, GridPos position, int level,
                    std::optional<glm::vec4> tintColor) {
    LevelSection* s = engine_.currentLevelSection.get();
    return s ? s->AddNPC(type, isFriend, position, level, tintColor, true) : nullptr;
}

}  // namespace pm
