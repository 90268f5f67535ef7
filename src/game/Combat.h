// Combat mediation: the player's casts from the touch controls, every character's attack, who
// is the nearest foe, and the questions spells and enemies ask of the level on screen.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "config/GameTypes.h"
#include "level/GridPos.h"

namespace pm {

class AreaSpellBehaviour;
class Character;
class Engine;
class NPC;
class Spell;

class Combat {
public:
    explicit Combat(Engine& engine) : engine_(engine) {}
    Combat(const Combat&) = delete;
    Combat& operator=(const Combat&) = delete;

    // The player's cast from the touch controls: auto-aim, then Attack; a refusal is
    // answered with the error sound, a pulse and the panel shake.
    void PlayerAttack(Spell* spell, glm::vec2 vector);
    void PositionalAttackFailed();
    // Fires a fully charged spell that accepts `vector`; `start` plays no part. False when
    // refused; only the player hears about it.
    bool Attack(Spell* spell, glm::vec2 start, glm::vec2 vector, Character* owner);
    // The nearest living character of the other side strictly within maxDistance; with
    // onlyWhenVisible, one that no obstacle hides. Ties keep the one listed first.
    Character* GetNearestFoe(Character* character, float maxDistance, bool onlyWhenVisible);

    // Queries of the current level; none, false or empty without one.
    Character* GetCharacterAtPosition(GridPos position) const;
    std::vector<Character*> GetCharactersInRange(GridPos position, int range) const;
    bool CanCastAreaSpellAt(GridPos position) const;
    void CastAreaSpellAt(AreaSpellBehaviour* areaSpellBehaviour, GridPos position);
    bool IsActiveAreaSpellAt(GridPos position, bool isFriend) const;
    // An active NPC made by the current level.
    NPC* AddNPC(NPCType type, bool isFriend, GridPos position, int level,
                std::optional<glm::vec4> tintColor = std::nullopt);

private:
    Engine& engine_;
};

}  // namespace pm
