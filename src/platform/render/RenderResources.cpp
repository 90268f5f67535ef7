/*
 * Loads meshes, pictures, sprites, materials and fonts by path and shares one object per resolved
 * file. Cached looks the key up, reads the file through ReadAsset on a miss, hands the bytes to
 * the caller's lambda and stores the outcome. Sprites skip that path and wrap what LoadTexture
 * returns, and materials call LoadTexture too, so both share the cached textures. The maps sit in
 * one static object with no lock, so loads must not overlap between threads.
 */
#include "platform/render/RenderResources.h"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/FileSystem.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/GltfLoader.h"

namespace pm {
namespace {

// Keyed by the resolved file, so a new assets root never serves the old root's files.
// A failure is kept too (as null): a missing model asked for by every enemy warns once.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<T>>;

// One map per type, because a texture and the sprite made from it have the same key.
struct Caches {
    Cache<Mesh> meshes;
    Cache<Texture> textures;
    Cache<Sprite> sprites;
    Cache<Material> materials;
    Cache<Font> fonts;
};

// Built on the first call, so a load does not depend on the order in which static objects are
// initialised.
Caches& State() {
    static Caches caches;
    return caches;
}

struct File {
    // Kept beside the bytes because LoadMesh passes the file's folder to the glTF parser.
    std::filesystem::path path;
    std::optional<std::string> bytes;
};

// Resolves and reads the file; warns (naming `kind` and the path) when it cannot.
std::optional<File> ReadAsset(const std::string& kind, const std::string& path,
                              const std::string& ext) {
    auto resolved = Resources::Resolve(path, ext);
    if (!resolved) {
        Log::Warning("refused " + kind + " path \"" + path + "\"");
        return std::nullopt;
    }
    File file{*resolved, std::nullopt};
    std::string bytes;
    // ReadUserFile's result tests true on failure, so the bytes are kept only when it tests false.
    if (!FileSystem::ReadUserFile(file.path, bytes)) file.bytes = std::move(bytes);
    if (!file.bytes)
        Log::Warning("missing " + kind + " \"" + path + "\" (" + file.path.string() + ")");
    return file;
}

// Looks `path` up in `cache`, else runs `load` on the file's bytes and keeps the result.
template <class T, class Load>
std::shared_ptr<T> Cached(Cache<T>& cache, const std::string& kind, const std::string& path,
                          const std::string& ext, Load load) {
    const std::string& key = Resources::FileKey(path, ext);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<T> result;
    // A refused path, an unreadable file and bytes that load rejects all end here as a null
    // result.
    if (auto file = ReadAsset(kind, path, ext); file && file->bytes) result = load(*file);
    // Null is stored too, so a file repaired on disk is seen only after ClearCache.
    cache[key] = result;
    return result;
}

// The match is exact: "Alpha" gives nullopt, which ReadMaterial reports as a problem.
std::optional<BlendMode> ParseBlend(const std::string& text) {
    if (text == "opaque") return BlendMode::OPAQUE;
    if (text == "alpha") return BlendMode::ALPHA;
    if (text == "additive") return BlendMode::ADDITIVE;
    return std::nullopt;
}

// Fills `material` from the JSON object; the first problem found, or none.
std::optional<std::string> ReadMaterial(const nlohmann::json& j, Material& material,
                                        std::string& texturePath) {
    // Values go straight into material as each key is checked, so a failure can leave it half
    // filled and the caller must then drop it, as LoadMaterial does.
    if (!j.is_object()) return "not a JSON object";
    if (auto it = j.find("color"); it != j.end()) {
        if (!it->is_array() || it->size() < 3 || it->size() > 4)
            return "\"color\" is not [r, g, b, a]";
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_number()) return "\"color\" holds a non-number";
            material.color[static_cast<int>(i)] = (*it)[i].get<float>();
        }
        // For [1, 0.5, 0] the loop sets only r, g and b, so alpha is set to opaque here.
        if (it->size() == 3) material.color.a = 1.0f;
    }
    if (auto it = j.find("texture"); it != j.end()) {
        if (!it->is_string()) return "\"texture\" is not a path";
        texturePath = it->get<std::string>();
    }
    if (auto it = j.find("blend"); it != j.end()) {
        // A value that is not a string becomes nullopt like an unknown word, because
        // get<std::string> would throw on it.
        auto blend = it->is_string() ? ParseBlend(it->get<std::string>()) : std::nullopt;
        if (!blend) return "\"blend\" is not opaque, alpha or additive";
        material.blendMode = *blend;
    }
    if (auto it = j.find("lit"); it != j.end()) {
        if (!it->is_boolean()) return "\"lit\" is not true or false";
        material.lit = it->get<bool>();
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Mesh> RenderResources::LoadMesh(const std::string& path) {
    return Cached(State().meshes, "mesh", path, ".gltf", [&](const File& file) {
        std::string error;
        auto mesh = GltfLoader::Parse(*file.bytes, file.path.parent_path().string(), path, error);
        if (!mesh) Log::Warning("broken mesh \"" + path + "\": " + error);
        return mesh;
    });
}

std::shared_ptr<Texture> RenderResources::LoadTexture(const std::string& path) {
    return Cached(State().textures, "picture", path, ".png",
                  [&](const File& file) { return Texture::Decode(*file.bytes, path); });
}

std::shared_ptr<Sprite> RenderResources::LoadSprite(const std::string& path) {
    const std::string& key = Resources::FileKey(path, ".png");
    auto& sprites = State().sprites;
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    // The right side runs first, so the entry is added once LoadTexture has returned. A picture
    // that failed gives a null sprite, which is kept as well.
    return sprites[key] = Sprite::FromTexture(LoadTexture(path));
}

std::shared_ptr<Material> RenderResources::LoadMaterial(const std::string& path) {
    return Cached(State().materials, "material", path, ".json",
                  [&](const File& file) -> std::shared_ptr<Material> {
                      nlohmann::json j;
                      if (auto err = ParseJson(*file.bytes, j)) {
                          Log::Warning("broken material \"" + path + "\": " + err->ToString());
                          return nullptr;
                      }
                      auto material = std::make_shared<Material>(path);
                      std::string texturePath;
                      if (auto problem = ReadMaterial(j, *material, texturePath)) {
                          Log::Warning("broken material \"" + path + "\": " + *problem);
                          return nullptr;
                      }
                      // A missing picture leaves the colour to show; LoadTexture has warned.
                      material->texturePath = texturePath;
                      if (!texturePath.empty()) material->texture = LoadTexture(texturePath);
                      return material;
                  });
}

std::shared_ptr<Font> RenderResources::LoadFont(const std::string& path) {
    return Cached(State().fonts, "font", path, ".ttf",
                  [&](const File& file) { return Font::FromBytes(*file.bytes, path); });
}

// Drops only the caches' own references: objects held elsewhere live on, and a later load of the
// same path makes a separate object.
void RenderResources::ClearCache() {
    State() = Caches{};
}

}  // namespace pm
