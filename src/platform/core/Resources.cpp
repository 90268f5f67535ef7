/*
 * Turns resource paths into files under one root folder, reads them whole, and builds scene
 * objects from registered factories. Both loaders and the key lookup go through Resolve, so a path
 * it refuses never reaches the disk. The root, the factories and the remembered keys sit in one
 * process-wide state that takes no lock. Failed loads and unknown template ids are logged and come
 * back as an empty result.
 */
#include "platform/core/Resources.h"

#include <map>
#include <unordered_map>

#include "platform/core/FileSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace pm {
namespace {

struct ResourceState {
    std::filesystem::path root = PEBBLEMOOR_SOURCE_ASSETS;
    std::map<std::string, Resources::TemplateFactory> templates;
    // FileKey's answers by extension, then path, so a lookup builds no string.
    std::map<std::string, std::unordered_map<std::string, std::string>, std::less<>> fileKeys;
};

ResourceState& State() {
    static ResourceState s;
    return s;
}

// In one go at the file's size: a stream's buffer copy goes a byte at a time, which in the
// browser build was a quarter of the start.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::string bytes;
    if (FileSystem::ReadUserFile(file, bytes)) return std::nullopt;
    return bytes;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
    // The remembered keys contain the old root, so they go with it; references FileKey handed out
    // earlier dangle from here on.
    State().fileKeys.clear();
}
const std::filesystem::path& Resources::root() {
    return State().root;
}

std::filesystem::path Resources::DefaultRoot(const std::filesystem::path& executable) {
    std::error_code ec;
    // A bare executable name has an empty parent, which makes this "assets" relative to the
    // working directory.
    auto besides = executable.parent_path() / "assets";
    if (std::filesystem::is_directory(besides, ec)) return besides;
    return PEBBLEMOOR_SOURCE_ASSETS;
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path,
                                                        const std::string& ext) {
    std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute()) return std::nullopt;
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    // The extension is appended as text, not swapped in: "v1.2" with ".json" gives "v1.2.json".
    return State().root / (path + ext);
}

const std::string& Resources::FileKey(const std::string& path, const std::string& ext) {
    auto& byExt = State().fileKeys;
    auto at = byExt.find(ext);
    if (at == byExt.end())
        at = byExt.emplace(ext, std::unordered_map<std::string, std::string>{}).first;
    auto& keys = at->second;
    if (auto it = keys.find(path); it != keys.end()) return it->second;
    auto file = Resolve(path, ext);
    // With root "assets", "config" and ".json" give "assets/config.json", while "../x" gives
    // "?../x". The returned reference survives later insertions, since an unordered_map keeps its
    // elements in place when it rehashes.
    return keys.emplace(path, file ? file->string() : "?" + path).first->second;
}

std::optional<std::string> Resources::LoadBytes(const std::string& path, const std::string& ext) {
    auto file = Resolve(path, ext);
    if (!file) {
        Log::Warning("resource path refused: \"" + path + "\"");
        return std::nullopt;
    }
    auto bytes = ReadFile(*file);
    if (!bytes) Log::Warning("missing resource \"" + path + "\" (" + file->string() + ")");
    return bytes;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // The order decides: when both files exist, the .json one wins.
    for (const char* ext : {".json", ".txt"}) {
        auto file = Resolve(path, ext);
        if (!file) break;
        // Texts (the configuration among them) are bounded: a pipe or a huge file in their
        // place is refused rather than read until memory runs out.
        std::string text;
        std::error_code ec = FileSystem::ReadUserFile(*file, text);
        if (!ec) return text;
        // Only an absent file moves on to the next extension; any other failure ends the search,
        // so an unreadable .json is not masked by a .txt beside it.
        if (ec != std::errc::no_such_file_or_directory) {
            Log::Warning("resource \"" + path + "\" (" + file->string() + ") cannot be read: " +
                         FileSystem::ReadFailure(ec, FileSystem::DEFAULT_READ_LIMIT));
            return std::nullopt;
        }
    }
    Log::Warning("missing resource \"" + path + "\" under " + State().root.string());
    return std::nullopt;
}

void Resources::RegisterTemplate(const std::string& id, TemplateFactory factory) {
    State().templates[id] = std::move(factory);
}

bool Resources::HasTemplate(const std::string& id) {
    return State().templates.count(id) != 0;
}

SceneObject* Resources::Instantiate(const std::string& id, Scene& scene, SceneObject* parent) {
    auto& templates = State().templates;
    auto it = templates.find(id);
    if (it == templates.end()) {
        Log::Warning("missing template \"" + id + "\"");
        return nullptr;
    }
    // The factory runs from its place in the map, so it must not replace its own entry or clear
    // the templates while running.
    return it->second(scene, parent);
}

void Resources::ClearTemplates() {
    State().templates.clear();
}

}  // namespace pm
