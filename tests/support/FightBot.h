// A scripted player for whole-fight runs: keeps auto-aim on, casts whichever of the level's
// spells is charged (fire wall at an enemy in reach, else a bolt at the nearest enemy in
// sight), walks around obstacles toward enemies it cannot see, backs away from enemies that
// come too close, and drinks a heal when low. It plays through the engine's own moves,
// attacks and power-ups, as the touch controls do, and never touches the enemies. Needs no
// test framework, so benchmarks use it too.
#pragma once

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "game/Engine.h"
#include "level/LevelSection.h"
#include "platform/core/Ref.h"
#include "spells/Spell.h"

namespace pm::test {

class FightBot {
public:
    static constexpr float HEAL_BELOW = 40;  // health points
    static constexpr float KEEP_AWAY = 3;    // cells: nearer enemies make it back off
    static constexpr int ROUTE_STEPS = 400;  // enough for any configured grid

    explicit FightBot(Engine& engine) : engine_(engine) {}

    bool keepsAim = true;
    bool heals = true;
    bool moves = true;

    int shots = 0;      // spells cast, of any kind
    int aimsUsed = 0;   // auto-aim power-ups drunk
    int healsUsed = 0;  // heal power-ups drunk
    int steps = 0;      // jumps asked for

    // Call once per frame, before the frame runs.
    void Frame() {
        Player* p = engine_.player.get();
        LevelSection* section = engine_.currentLevelSection.get();
        if (!p || !section || p->hp <= 0 || engine_.camera.isIntro) return;
        if (keepsAim && !engine_.inventory.IsPowerUpActive(PowerUpType::AIM)) {
            engine_.inventory.AddPowerUp(PowerUpType::AIM);
            engine_.inventory.ConsumePowerUp(PowerUpType::AIM);
            ++aimsUsed;
        }
        if (heals && p->hp < HEAL_BELOW) {
            engine_.inventory.AddPowerUp(PowerUpType::HEAL);
            engine_.inventory.ConsumePowerUp(PowerUpType::HEAL);
            ++healsUsed;
        }
        NPC* foe = NearestEnemy(*p, *section);
        if (!foe) return;
        Character* seen = engine_.combat.GetNearestFoe(p, 20, true);
        Cast(*p, *foe, seen);
        if (moves && !p->isMoving()) Move(*p, *section, seen ? *seen : *foe, seen != nullptr);
    }

    // The nearest living enemy that has grown in, seen or not.
    static NPC* NearestEnemy(const Player& p, const LevelSection& section) {
        NPC* best = nullptr;
        float bestDistance = 0;
        for (const Ref<NPC>& r : section.npcs) {
            NPC* n = r.get();
            if (!n || n->hp <= 0 || n->isAppearing || n->isFriend) continue;
            float d = glm::length(Offset(p, *n));
            if (!best || d < bestDistance) {
                best = n;
                bestDistance = d;
            }
        }
        return best;
    }

private:
    // The spells the level's buttons offer, as the controls show them: the freezing bolt
    // from level 3 on, the fire wall from level 5 on.
    bool Offers(int slot) const {
        const int id = engine_.currentLevelSectionModel.id;
        return slot == 0 || (slot == 1 && id > 2) || (slot == 2 && id > 4);
    }
    static bool Charged(const Spell* s) { return s && s->cooldown == 1; }

    void Cast(Player& p, const Character& foe, Character* seen) {
        Spell* wall = p.spellSlots[2].get();
        const glm::vec2 cell(static_cast<float>(foe.position.x),
                             static_cast<float>(foe.position.y));
        if (Offers(2) && Charged(wall) && wall->CanFire(cell)) {
            engine_.combat.PlayerAttack(wall, cell);
            ++shots;
            return;
        }
        if (!seen) return;
        for (int slot : {0, 1}) {
            Spell* bolt = p.spellSlots[static_cast<size_t>(slot)].get();
            if (Offers(slot) && Charged(bolt)) {
                engine_.combat.PlayerAttack(bolt, Offset(p, *seen));
                ++shots;
                return;
            }
        }
    }

    static glm::vec2 Offset(const Character& from, const Character& to) {
        return {static_cast<float>(to.position.x - from.position.x),
                static_cast<float>(to.position.y - from.position.y)};
    }

    // One jump: along a route toward an enemy out of sight, away from one too close.
    void Move(Player& p, LevelSection& section, const Character& foe, bool inSight) {
        GridPos step{0, 0};
        if (!inSight) {
            std::vector<GridPos> route = section.GetRoute(p.position, foe.position, ROUTE_STEPS);
            if (!route.empty()) step = route.front() - p.position;
        } else if (glm::length(Offset(p, foe)) < KEEP_AWAY) {
            float best = glm::length(Offset(p, foe));
            for (GridPos d : {GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}}) {
                GridPos c = p.position + d;
                float away = std::hypot(static_cast<float>(foe.position.x - c.x),
                                        static_cast<float>(foe.position.y - c.y));
                if (away > best && section.CanMoveTo(c)) {
                    best = away;
                    step = d;
                }
            }
        }
        const struct {
            GridPos direction;
            void (Engine::*move)();
        } jumps[] = {{{1, 0}, &Engine::MoveRight},
                     {{-1, 0}, &Engine::MoveLeft},
                     {{0, 1}, &Engine::MoveUp},
                     {{0, -1}, &Engine::MoveDown}};
        for (const auto& m : jumps)
            if (m.direction == step) {
                (engine_.*m.move)();
                engine_.StopMove();  // one jump: the one under way lands, no other follows
                ++steps;
            }
    }

    Engine& engine_;
};

}  // namespace pm::test
