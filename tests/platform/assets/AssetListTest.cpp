// Every packaged asset the game loads by path is there, in a format its loader takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace pm {
namespace {

// Checks the packaged assets on disk against fixed lists of resource paths, one list for each kind
// of asset. The paths carry no extension; a test adds the one for its kind through FileOf, reads
// the bytes with Read or ReadJson, and then looks at the content. Except for the font, which is a
// single file, a bad entry is recorded as a failure and the loop moves on, so one run reports the
// missing files of a whole list. An asset newly loaded by path is covered only once it is added to
// its list here.
const std::vector<std::string> MESHES = {
    "Objects/Characters/me",        "Objects/Characters/enemy1",  "Objects/Characters/enemy2",
    "Objects/Characters/enemy3",    "Objects/Characters/enemy4",  "Objects/Characters/enemy5",
    "Objects/Characters/enemy6",    "Objects/Characters/enemy7",  "Objects/Characters/enemy8",
    "Objects/Characters/enemy9",    "Objects/Characters/enemy10", "Objects/Terrain/bush",
    "Objects/Terrain/bush2",        "Objects/Terrain/tree",       "Objects/Terrain/tree2",
    "Objects/Terrain/bush-dry",     "Objects/Terrain/tree-dry",   "Objects/Terrain/tree-dry2",
    "Objects/Terrain/chest",        "Objects/Terrain/flowers",    "Objects/Terrain/flowers-dry",
    "Objects/Terrain/mushroom-dry", "Objects/Terrain/rock",       "Objects/Terrain/block",
    "Objects/Level/Marker",
};

const std::vector<std::string> PICTURES = {
    "Textures/Spells/attack_fire", "Textures/Spells/attack_slow",    "Textures/Spells/attack_area",
    "Textures/Powerups/heal",      "Textures/Powerups/damage",       "Textures/Powerups/aim",
    "Textures/GUI/star_filled",    "Textures/GUI/star_empty",        "Textures/GUI/arrow_right",
    "Textures/GUI/arrow_left",     "Textures/GUI/arrow_up",          "Textures/GUI/arrow_down",
    "Textures/GUI/white",          "Textures/GUI/button_round",      "Textures/GUI/button",
    "Textures/GUI/panel",          "Textures/GUI/stick_ring",        "Textures/GUI/stick_knob",
    "Textures/GUI/bar_fill",       "Textures/GUI/bar_back",          "Textures/GUI/circle",
    "Textures/GUI/ring",           "Textures/GUI/icon_menu",         "Textures/GUI/icon_lock",
    "Textures/GUI/icon_share",     "Textures/Particles/spark",       "Textures/Particles/flame",
    "Textures/Particles/ice",      "Textures/Particles/sparkle",     "Textures/Particles/smoke",
    "Textures/Particles/scorch",   "Textures/Particles/blob_shadow", "Textures/Floor/grid_atlas",
    "Textures/Floor/level_limit",
};

const std::vector<std::string> SOUNDS = {
    "Sounds/UI/button",       "Sounds/UI/error",      "Sounds/UI/jump",     "Sounds/UI/level_start",
    "Sounds/UI/player_death", "Sounds/UI/player_won", "Sounds/UI/power_up", "Sounds/UI/score",
    "Sounds/Fire Shot",       "Sounds/Fire Hit",      "Sounds/Ice Shot",    "Sounds/Ice Hit",
    "Sounds/Area Burn",       "Sounds/NPC Spawn",     "Sounds/NPC Death",
};

// Obstacles load their material from their model's path, so each terrain model has one.
const std::vector<std::string> MATERIALS = {
    "Materials/Character",         "Materials/TintedCharacterMaterial",
    "Materials/GridMaterial",      "Materials/LevelLimitMaterial",
    "Materials/SpellMaterial",     "Materials/Particles/spark",
    "Materials/Particles/flame",   "Materials/Particles/ice",
    "Materials/Particles/sparkle", "Materials/Particles/smoke",
    "Materials/Particles/scorch",  "Materials/Particles/blob_shadow",
    "Objects/Level/Marker",        "Objects/Terrain/bush",
    "Objects/Terrain/bush2",       "Objects/Terrain/tree",
    "Objects/Terrain/tree2",       "Objects/Terrain/bush-dry",
    "Objects/Terrain/tree-dry",    "Objects/Terrain/tree-dry2",
    "Objects/Terrain/chest",       "Objects/Terrain/flowers",
    "Objects/Terrain/flowers-dry", "Objects/Terrain/mushroom-dry",
    "Objects/Terrain/rock",        "Objects/Terrain/block",
};

const std::string FONT = "AldotheApache";

// The extension is appended as text: "Objects/Terrain/bush" with ".gltf" becomes
// Objects/Terrain/bush.gltf under the assets folder. Entries must stay relative, since joining an
// absolute path would discard the folder. PEBBLEMOOR_ASSETS has to be defined by the build.
std::filesystem::path FileOf(const std::string& path, const std::string& ext) {
    return std::filesystem::path(PEBBLEMOOR_ASSETS) / (path + ext);
}

// The whole file, or none when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file) {
    // Binary mode keeps line endings untouched; the PNG signature contains both kinds and would
    // not compare equal after translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file inserts nothing and comes back as an empty string, not as none, so it fails
    // the content checks and not the missing-file check.
    out << in.rdbuf();
    return out.str();
}

// None stands for both an unreadable file and malformed text, which is why callers report the two
// together. ParseJson gives a true value on failure, and the test for text comes first so that an
// absent string is never dereferenced.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    auto text = Read(file);
    nlohmann::json j;
    if (!text || ParseJson(*text, j)) return std::nullopt;
    return j;
}

TEST(AssetListTest, EveryMeshIsAGltfModelWithVertexColours) {
    for (const auto& path : MESHES) {
        SCOPED_TRACE(path);
        auto j = ReadJson(FileOf(path, ".gltf"));
        if (!j) {
            // A recorded failure plus continue, where an ASSERT would leave the test and hide the
            // meshes after this one.
            ADD_FAILURE() << "missing or not JSON: " << FileOf(path, ".gltf");
            continue;
        }
        // With a default, value() does not throw when the version is absent, so the remaining
        // checks still run for this mesh.
        EXPECT_EQ(j->value(nlohmann::json::json_pointer("/asset/version"), std::string()), "2.0");
        if (!j->contains("meshes") || (*j)["meshes"].empty()) {
            ADD_FAILURE() << "no meshes";
            continue;
        }
        // Only the first primitive of the first mesh is examined. Indexing a non-const json
        // creates absent members as null, so a mesh without primitives ends up failing the three
        // attribute checks below instead of crashing.
        const auto& attributes = (*j)["meshes"][0]["primitives"][0]["attributes"];
        for (const char* attribute : {"POSITION", "NORMAL", "COLOR_0"})
            EXPECT_TRUE(attributes.contains(attribute)) << attribute;
    }
}

TEST(AssetListTest, EveryPictureIsAPng) {
    const std::string signature = "\x89PNG\r\n\x1a\n";
    for (const auto& path : PICTURES) {
        auto bytes = Read(FileOf(path, ".png"));
        if (!bytes) {
            ADD_FAILURE() << "missing: " << FileOf(path, ".png");
            continue;
        }
        // substr from position 0 accepts a file shorter than the eight signature bytes and returns
        // what there is, so a truncated picture is a plain mismatch.
        EXPECT_EQ(bytes->substr(0, signature.size()), signature) << path;
    }
}

TEST(AssetListTest, EverySoundIsAShortMonoClip) {
    for (const auto& path : SOUNDS) {
        SCOPED_TRACE(path);
        auto bytes = Read(FileOf(path, ".wav"));
        if (!bytes) {
            ADD_FAILURE() << "missing: " << FileOf(path, ".wav");
            continue;
        }
        auto clip = AudioClip::FromWav(path, *bytes);
        if (!clip) {
            ADD_FAILURE() << "not a WAV clip we play";
            continue;
        }
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), 22050);
        // Both bounds are exclusive. At 22050 frames a second they allow roughly 441 to 66150
        // frames, which catches a nearly empty clip as well as an overlong one.
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 3.0f);
    }
}

TEST(AssetListTest, EveryMaterialParsesAndItsTextureExists) {
    for (const auto& path : MATERIALS) {
        SCOPED_TRACE(path);
        auto j = ReadJson(FileOf(path, ".json"));
        if (!j || !j->is_object()) {
            ADD_FAILURE() << "missing or not a JSON object: " << FileOf(path, ".json");
            continue;
        }
        // A material may do without a texture. When it names one, the value is a path in the same
        // form as the lists above, without extension and relative to the assets folder.
        if (j->contains("texture")) {
            auto texture = (*j)["texture"].get<std::string>();
            EXPECT_TRUE(std::filesystem::is_regular_file(FileOf(texture, ".png"))) << texture;
        }
    }
}

TEST(AssetListTest, TheFontIsATrueTypeFile) {
    auto bytes = Read(FileOf(FONT, ".ttf"));
    // ASSERT is right here because there is no further file to check and the next line
    // dereferences bytes.
    ASSERT_TRUE(bytes) << "missing: " << FileOf(FONT, ".ttf");
    // The explicit length is needed because the expected bytes begin with zero; built from the
    // pointer alone, the string would end before its first byte.
    EXPECT_EQ(bytes->substr(0, 4), std::string("\0\1\0\0", 4));
}

}  // namespace
}  // namespace pm
