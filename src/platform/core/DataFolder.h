// Files in the application's persistent data folder. Writes are atomic: a temporary file in
// the same folder is written, flushed and renamed over the old one, so a crash never leaves
// a half-written file. Names are plain file names; anything that could leave the folder is
// refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pm {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // Creates the folder when missing; false (and a logged error) when it cannot.
    bool Ensure() const;

    bool Exists(const std::string& name) const;
    std::optional<std::string> ReadText(const std::string& name) const;
    bool WriteText(const std::string& name, const std::string& text) const;
    bool Delete(const std::string& name) const;
    std::filesystem::path PathOf(const std::string& name) const { return root_ / name; }

    static bool IsSafeName(const std::string& name);

    // The application's persistent data folder, chosen once at start-up (--data-dir or the
    // user's folder); process-wide like the clock.
    static void SetDefault(std::filesystem::path root);
    static DataFolder Default();

private:
    std::filesystem::path root_;
};

}  // namespace pm
