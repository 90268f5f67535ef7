
/*
 * Collects a readable line for each resource id that cannot be found, then logs them together.
 * Templates are looked up in the registry, while the other ids are resolved to files with the
 * extension of their kind. File contents are not read, so a damaged file still passes.
 */
#include <filesystem>
#include <system_error>

#include "game/PowerUpInventory.h"
#include "game/ids/FontIds.h"
#include "game/ids/MaterialIds.h"
#include "game/ids/ObjectIds.h"
#include "game/ids/ResourceCheck.h"
#include "game/ids/SoundIds.h"
#include "game/ids/TextureIds.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace pm {
namespace {

// Only whether the file is there: decoding every asset would slow the start for nothing.
bool FileExists(const char* id, const char* ext) {
    auto file = Resources::Resolve(id, ext);
    std::error_code ec;
    // The error code overload makes a failed file query count as absent instead of throwing.
    return file && std::filesystem::is_regular_file(*file, ec);
}

// A template because the id arrays differ in length, and so in type.
template <class Ids>
void CheckFiles(const Ids& ids, const char* kind, const char* ext,
                std::vector<std::string>& missing) {
    for (const char* id : ids)
        if (!FileExists(id, ext))
            missing.push_back(std::string(kind) + " \"" + id + "\" (no " + id + ext + " under " +
                              Resources::root().string() + ")");
}

}  // namespace

std::vector<std::string> ResourceCheck::Missing() {
    std::vector<std::string> missing;
    for (const char* id : ObjectIds::TEMPLATES)
        if (!Resources::HasTemplate(id))
            missing.push_back(std::string("object template \"") + id + "\" (never registered)");
    CheckFiles(ObjectIds::MODELS, "model", ".gltf", missing);
    CheckFiles(ObjectIds::ENEMY_MODELS, "model", ".gltf", missing);
    CheckFiles(ObjectIds::TERRAIN_MODELS, "model", ".gltf", missing);
    // The same list is checked twice because each terrain model has a material at the same path.
    CheckFiles(ObjectIds::TERRAIN_MODELS, "material", ".json", missing);
    CheckFiles(TextureIds::ALL, "picture", ".png", missing);
    for (PowerUpType type : ALL_POWER_UP_TYPES) {
        const std::string picture = PowerUpInventory::PowerUpPicture(type);
        // The array only points into the local string, which outlives the call.
        CheckFiles(std::array{picture.c_str()}, "picture", ".png", missing);
    }
    CheckFiles(SoundIds::ALL, "sound", ".wav", missing);
    CheckFiles(MaterialIds::ALL, "material", ".json", missing);
    CheckFiles(FontIds::ALL, "font", ".ttf", missing);
    return missing;
}

bool ResourceCheck::Run() {
    std::vector<std::string> missing = Missing();
    // Every missing id is logged before the result is returned, so one start shows them all.
    for (const std::string& m : missing) Log::Error("missing resource: " + m);
    return missing.empty();
}

}  // namespace pm
