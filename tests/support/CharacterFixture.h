// The whole game scene on a small configuration: three enemy kinds with plain level-scaled
// values and an open arena, started straight in a level with the intro over. Shared by the
// character and spawning tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/NPC.h"
#include "characters/Player.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "sound/SoundController.h"
#include "support/GameFixture.h"

namespace pm::test {

// Kind ENEMY1: hp 50 + 10 per level, 2 + 0.5 jumps per second per level, no spreads.
inline std::string SmallConfigText() {
    auto spell = [](const std::string& type) {
        return R"({"name": ")" + type + R"(", "type": ")" + type + R"(", "imagePath": "x",
            "shootsPerSecond": {"constant": 1}, "damage": {"constant": 10},
            "radius": {"constant": 1}, "duration": {"constant": 2},
            "hitInterval": {"constant": 0.5}, "maxDistance": {"constant": 5}})";
    };
    auto npc = [](const std::string& type) {
        return R"({"name": "Kind )" + type + R"(", "type": ")" + type + R"(",
            "hp": {"constant": 50, "linearLevelMultiplier": 10},
            "jumpSpeed": {"constant": 2, "linearLevelMultiplier": 0.5},
            "moveTimeInterval": {"constant": 1}, "attackTimeInterval": {"constant": 2},
            "sight": 8, "attackProbability": {"constant": 0.5}, "shotAccuracy": {"constant": 0.7},
            "avoidSpellProbability": {"constant": 0.2},
            "avoidAreaSpellProbability": {"constant": 0.5}, "moveTowardsProbability": 0.5,
            "moveAwayProbability": 0.5, "moveAroundTargetProbability": 0.5,
            "moveAroundProbability": 0.5, "minDistance": 2, "maxDistance": 4,
            "spellWeights": [{"spell": "FIREBOLT", "weight": 1}]})";
    };
    auto level = [](int id, int sx, int sy, int startX, int startY) {
        auto n = [](int v) { return std::to_string(v); };
        return R"({"id": )" + n(id) +
               R"(, "show": true, "name": "Arena", "origin": {"x": 5, "y": 5},)" +
               R"("size": {"x": )" + n(sx) + R"(, "y": )" + n(sy) + "}," + R"("start": {"x": )" +
               n(startX) + R"(, "y": )" + n(startY) + "}," +
               R"("camera": {"x": 50, "y": 0}, "cameraDistance": 30, "spawnInterval": 10,)" +
               R"("gridColor": {"r": 1, "g": 1, "b": 1, "a": 1}, "enemies": []})";
    };
    return R"({"spells": [)" + spell("FIREBOLT") + "," + spell("FREEZING_BOLT") + "," +
           spell("FIREWALL") + R"(], "npcs": [)" + npc("ENEMY1") + "," + npc("ENEMY2") + "," +
           npc("ENEMY3") + R"(], "levels": [)" + level(0, 5, 3, 7, 3) + "," + level(1, 4, 3, 2, 2) +
           "," + level(2, 1, 1, 0, 0) + "]}";
}

// A short tone standing in for a packaged sound.
inline std::shared_ptr<const AudioClip> TestClip(const std::string& name) {
    return AudioClip::Create(name, 8000, 1, std::vector<int16_t>(800, 1000));
}

class CharacterFixture : public GameFixture {
protected:
    // Level 1 is an open 8 x 6 arena with the player on (2, 2); level 2 a 2 x 2 one with the
    // player on (0, 0). Runs until the intro is over.
    void StartIn(int levelIndex, int difficulty = 0) {
        Config::Instance()->LoadFromText(SmallConfigText());
        Build();
        engine->SetStartLevel(levelIndex, difficulty);
        Step();
        SkipIntro();
    }
    Player& player() { return *engine->player; }
    RecordingAudioDevice& audio() { return *scene.Module<Audio>().recording(); }
    // An enemy of kind ENEMY1 on a cell, created as the waves create theirs, and started;
    // inactive unless asked, so it stands still for tests of other things.
    NPC* AddEnemy(GridPos cell, int level = 1, bool active = false) {
        NPC* npc = this->level()->AddNPC(NPCType::ENEMY1, false, cell, level, std::nullopt, active);
        Step();
        return npc;
    }
};

}  // namespace pm::test
