// The whole game on a plain 10 x 10 arena with no waves, spells of fixed numbers, recorded
// sounds, and stand-in characters placed by hand: the fixture of the spell and combat tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/Character.h"
#include "characters/Player.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderResources.h"
#include "spells/AreaSpellBehaviour.h"
#include "spells/Spell.h"
#include "spells/SpellBehaviour.h"
#include "support/GameFixture.h"

namespace pm::test {

// A character that does nothing by itself and records what happens to it.
class Dummy : public Character {
public:
    // The arguments of one SpellHit call. The pointers are not owning, and a test's temporary
    // spell may be gone by the time the record is read, so don't dereference spell without knowing
    // who holds it.
    struct SpellHitRecord {
        Spell* spell;
        Character* target;
        float damageMultiplier;
    };
    // Hits this character landed as the caster, not hits it took.
    std::vector<SpellHitRecord> spellHits;
    std::vector<float> hpChangeTimes;  // game time of every OnHPChanged

    // Sets the section before moving, so MoveTo already finds it in place. A failed ASSERT leaves
    // only this method: the test is marked failed, but AddCharacter still returns the character.
    void Place(LevelSection* section, GridPos cell) {
        owner_ = section;
        ASSERT_TRUE(MoveTo(cell)) << "cell " << cell.x << "," << cell.y;
    }
    void SpellHit(Spell* spell, Character* target, float damageMultiplier) override {
        spellHits.push_back({spell, target, damageMultiplier});
    }
    void OnHPChanged() override { hpChangeTimes.push_back(Time::time()); }
};

// The constructor fills a temporary asset folder and makes it the resource root, so everything is
// on disk before StartArena builds the scene. The helpers that use the engine, the player or the
// level are valid only after StartArena.
class ArenaFixture : public GameFixture {
protected:
    // Keep it even: the config stores half of it, and an odd value would lose a cell per side.
    static constexpr int SIZE = 10;  // cells per side
    static constexpr GridPos START{2, 2};

    ArenaFixture() {
        WriteConfig();
        for (const char* clip : {"Sounds/Fire Shot", "Sounds/Fire Hit", "Sounds/Ice Shot",
                                 "Sounds/Ice Hit", "Sounds/Area Burn", "Sounds/UI/error"})
            WriteClip(clip);
        Resources::SetRoot(assets.path());
        // Clips cached by an earlier test came from another folder; the destructor clears again so
        // that this test's clips don't reach the next one.
        ClearClipCache();
    }
    ~ArenaFixture() override { ClearClipCache(); }

    // Builds the scene and starts it on the arena, the player on START.
    Engine& StartArena() {
        Build();
        // Index 1 is the level entry that WriteConfig rewrites, and it must be chosen before the
        // first step starts the scene.
        engine->SetStartLevel(1, 0);
        Step();
        return *engine;
    }

    Player& player() { return *engine->player; }
    // Dereferences without a check, so the slot has to be filled.
    Spell& slot(int i) { return *engine->player->spellSlots[static_cast<size_t>(i)]; }
    RecordingAudioDevice& sounds() { return *scene.Module<Audio>().recording(); }

    // A stand-in character on `cell` with a box like a character model's and a tintable mesh.
    Dummy* AddCharacter(GridPos cell, bool isFriend, float hp = 100) {
        // No frame runs in here, so the new character gets its first one at the test's next step.
        SceneObject* o = scene.CreateObject("Dummy", &level()->sceneObject());
        o->AddComponent<MeshRenderer>(std::make_shared<Material>("Dummy"));
        BoxCollider* box = o->AddComponent<BoxCollider>();
        box->center = {0, 0.5f, 0};
        o->AddComponent<Rigidbody>();
        Dummy* d = o->AddComponent<Dummy>();
        d->isFriend = isFriend;
        // Fixed whatever hp is passed: an hp of 4 means a badly hurt character, not a weak one.
        d->maxHp = 100;
        d->hp = hp;
        d->characterLevel = 1;
        d->Place(level(), cell);
        return d;
    }

    // Live projectiles and burning cells under the engine.
    std::vector<SpellBehaviour*> Bolts() {
        std::vector<SpellBehaviour*> out;
        // Burning cells are SpellBehaviours as well, so the search finds both kinds and the cast
        // drops them.
        for (SpellBehaviour* b : engine->sceneObject().GetComponentsInChildren<SpellBehaviour>())
            if (!dynamic_cast<AreaSpellBehaviour*>(b)) out.push_back(b);
        return out;
    }
    std::vector<AreaSpellBehaviour*> BurningCells() {
        return engine->sceneObject().GetComponentsInChildren<AreaSpellBehaviour>();
    }

    // Copies the packaged files of a resource path ("Objects/Terrain/tree": its model and its
    // material) into this arena's assets, for tests that need the real thing.
    void UsePackagedAsset(const std::string& path) {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(PEBBLEMOOR_ASSETS) / path;
        const fs::path to = assets.path() / path;
        // copy_file does not create missing folders.
        fs::create_directories(to.parent_path());
        // Picks files by name without the last extension, so "tree" matches tree.* but not
        // tree2.*. A source folder that doesn't exist throws.
        for (const fs::directory_entry& e : fs::directory_iterator(from.parent_path()))
            if (e.path().stem() == from.filename())
                fs::copy_file(e.path(), to.parent_path() / e.path().filename(),
                              fs::copy_options::overwrite_existing);
        // Makes the next load read the copied files instead of an earlier cached result.
        RenderResources::ClearCache();
    }

    TempDir assets;

private:
    // Starts from the packaged config and replaces only the spells and parts of level 1; the rest
    // keeps its packaged values, so tests shouldn't rely on exact numbers there.
    void WriteConfig() {
        std::ifstream in(std::string(PEBBLEMOOR_ASSETS) + "/config.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        // Both random parts are zero, which lets tests expect exact results.
        auto value = [](float constant, float perLevel = 0) {
            return nlohmann::json{{"constant", constant},
                                  {"linearLevelMultiplier", perLevel},
                                  {"maxRandomConstant", 0},
                                  {"maxRandomLinearLevelMultiplier", 0}};
        };
        auto spell = [&](const char* type, float rate, float ratePerLevel, float damage,
                         float damagePerLevel) {
            return nlohmann::json{{"name", type},
                                  {"type", type},
                                  {"imagePath", ""},
                                  {"shootsPerSecond", value(rate, ratePerLevel)},
                                  {"damage", value(damage, damagePerLevel)},
                                  {"radius", value(1)},
                                  {"duration", value(3)},
                                  {"hitInterval", value(0.5f)},
                                  {"maxDistance", value(5)}};
        };
        // The braces make a JSON array, because the elements are objects rather than name and
        // value pairs. The fire bolt alone has per-level parts: its rate is 2 at level 1 and 2.5
        // at level 2.
        doc["spells"] = {spell("FIREBOLT", 2, 0.5f, 10, 5), spell("FREEZING_BOLT", 1, 0, 10, 0),
                         spell("FIREWALL", 0.25f, 0, 12, 0), spell("NO_SPELL", 1, 0, 0, 0)};
        nlohmann::json& arena = doc["levels"][1];
        arena["origin"] = {{"x", 5}, {"y", 5}, {"z", 0}};
        // Sizes are half extents: 5 gives 10 cells per side.
        arena["size"] = {{"x", SIZE / 2}, {"y", SIZE / 2}, {"z", 0}};
        arena["start"] = {{"x", START.x}, {"y", START.y}, {"z", 0}};
        // An explicit empty array, as a default-constructed json would be written as null.
        arena["obstacles"] = nlohmann::json::array();
        arena["enemies"] = nlohmann::json::array();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(assets.path() / "config.json") << doc.dump();
    }

    // A tenth of a second of quiet, 16-bit mono WAV.
    void WriteClip(const std::string& path) {
        std::filesystem::path file = assets.path() / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        // 800 samples at 8000 per second last 0.1 s and take 1600 bytes.
        const uint32_t rate = 8000, samples = 800, bytes = samples * 2;
        std::string wav = "RIFF";
        // WAV numbers are little-endian, so the low byte goes first whatever the host's order:
        // 8000 becomes 40 1f 00 00 in hex.
        auto u32 = [&wav](uint32_t v) {
            for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&wav](uint16_t v) {
            wav.push_back(static_cast<char>(v & 0xff));
            wav.push_back(static_cast<char>(v >> 8));
        };
        // The RIFF size leaves out its own 8-byte chunk header: the file has 44 + 1600 bytes, and
        // 1636 is written.
        u32(36 + bytes);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(rate);
        // Bytes per second: 8000 samples of 2 bytes. It has to agree with the block size and bit
        // depth that follow.
        u32(rate * 2);
        u16(2);
        u16(16);
        wav += "data";
        u32(bytes);
        wav.append(bytes, '\0');
        // Binary mode keeps the platform from translating bytes that look like line ends.
        std::ofstream(file, std::ios::binary) << wav;
    }
};

}  // namespace pm::test
