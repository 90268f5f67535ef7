// Files in the application's persistent data folder. Writes are durable: a temporary file in
// the same folder is written and synced, renamed over the old one, then the folder is synced,
// so neither a crash nor a power loss leaves a half-written or vanished file. A file that
// exists but may not be read is never replaced or deleted in this run. Names are plain file
// names; anything that could leave the folder is refused.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/FileSystem.h"

namespace pm {

class DataFolder {
public:
    static constexpr const char* TEMP_SUFFIX = ".tmp";
    // A damaged file is kept next to the original as NAME.damaged-YYYYMMDDTHHMMSS.
    static constexpr const char* ASIDE_INFIX = ".damaged-";

    struct ReadResult {
        enum class Status { OK, MISSING, DENIED, NOT_A_FILE, FAILED };
        Status status = Status::MISSING;
        std::string text;
        std::string reason;  // why it failed, in words
        bool ok() const { return status == Status::OK; }
    };

    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // Creates the folder when missing; false (and a logged error) when it cannot.
    bool Ensure() const;
    // The same, returning why it failed ("" when the folder is there).
    std::string EnsureReason() const;

    bool Exists(const std::string& name) const;
    FileSystem::Kind KindOf(const std::string& name) const;
    // Reads a file; one that exists but may not be read is protected from then on.
    ReadResult Read(const std::string& name) const;
    std::optional<std::string> ReadText(const std::string& name) const;
    bool WriteText(const std::string& name, const std::string& text) const;
    bool Delete(const std::string& name) const;
    // Renames the file aside (NAME.damaged-TIMESTAMP); the new name, or none when it failed
    // (then the file is protected, so it is not replaced either).
    std::optional<std::string> MoveAside(const std::string& name) const;
    // Writes `text` aside under the same kind of name, leaving the original in place (and
    // protected when the copy failed).
    std::optional<std::string> CopyAside(const std::string& name, const std::string& text) const;
    // Removes temporary files left by a write that was cut short; the number removed.
    int RemoveStaleTemporaries() const;
    bool IsProtected(const std::string& name) const;

    std::filesystem::path PathOf(const std::string& name) const { return root_ / name; }

    static bool IsSafeName(const std::string& name);

    // The application's persistent data folder, chosen once at start-up (--data-dir or the
    // user's folder); process-wide like the clock. Setting it forgets protected files.
    static void SetDefault(std::filesystem::path root);
    static DataFolder Default();
    // Tests watch or fail file operations through their own; nullptr restores the native one.
    static void SetFileSystem(FileSystem* fileSystem);

    // Runs after every write or delete that changed a data folder; a backend whose files
    // live in memory until copied to lasting storage (the browser's) copies them then.
    static void SetChangeListener(std::function<void()> listener);

private:
    std::string AsideName(const std::string& name) const;
    void Protect(const std::string& name) const;

    std::filesystem::path root_;
};

}  // namespace pm
