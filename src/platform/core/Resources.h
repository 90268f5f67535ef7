// The resource loader: packaged assets by resource path ("config", "Sounds/NPC Spawn"),
// mapped to files under the assets folder with the usual extension, and a registry of
// object templates that code registers and the game copies by id.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace pm {

class Scene;
class SceneObject;

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    // The folder next to the executable, then the source tree's assets.
    static std::filesystem::path DefaultRoot(const std::filesystem::path& executable);

    // The file for `path` with extension `ext` (".json"); none when the path is unsafe
    // (absolute, or stepping out with "..").
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        const std::string& ext);
    // What resource caches key on: the file `Resolve` gives as text, or "?" + path for a
    // refused path. Remembered until the root changes, since the same few paths are looked
    // up for every bolt and sound.
    static const std::string& FileKey(const std::string& path, const std::string& ext);
    // Text of "path.json" or "path.txt"; none (and a logged warning) when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    // Raw bytes of the file for `path` + `ext`; none (and a logged warning) when missing.
    static std::optional<std::string> LoadBytes(const std::string& path, const std::string& ext);

    // Templates: a factory builds a fresh copy under `parent` (null: the scene root).
    using TemplateFactory = std::function<SceneObject*(Scene&, SceneObject* parent)>;
    static void RegisterTemplate(const std::string& id, TemplateFactory factory);
    static bool HasTemplate(const std::string& id);
    // A new copy of the template; null (and a logged warning) for an unknown id.
    static SceneObject* Instantiate(const std::string& id, Scene& scene,
                                    SceneObject* parent = nullptr);
    static void ClearTemplates();
};

}  // namespace pm
