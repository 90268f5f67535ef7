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
#include <vector>

#include "platform/core/FileSystem.h"

namespace pm {

class DataFolder {
public:
    // A write goes through NAME.PID.tmp: two processes never share one.
    static constexpr const char* TEMP_SUFFIX = ".tmp";
    // The save and the settings are small; anything larger is not one of them.
    static constexpr size_t MAX_FILE_BYTES = 1u << 20;
    // A damaged file is kept next to the original as NAME.damaged-YYYYMMDDTHHMMSS.
    static constexpr const char* ASIDE_INFIX = ".damaged-";

    struct ReadResult {
        // TOO_LARGE and SPECIAL (a link, pipe or device in the file's place) are damage: the
        // entry can be moved aside. The others leave it where it is.
        enum class Status { OK, MISSING, DENIED, NOT_A_FILE, TOO_LARGE, SPECIAL, FAILED };
        Status status = Status::MISSING;
        std::string text;
        std::string reason;  // why it failed, in words
        bool ok() const { return status == Status::OK; }
    };

    // What reading a data file came to, the one policy of every file the game keeps.
    struct Outcome {
        enum class Kind {
            LOADED,      // every entry read
            MISSING,     // no file: a first run
            DAMAGED,     // not all of it could be used; it was kept aside as `keptAs`
            UNREADABLE,  // it may not be read (or moved); it is left as it is, never replaced
        };
        Kind kind = Kind::MISSING;
        std::string reason;       // DAMAGED, UNREADABLE: why, in words
        std::string keptAs;       // DAMAGED: the name of the copy kept aside
        bool movedAside = false;  // DAMAGED: the file itself went aside; none is in its place
    };
    // Turns a file's text into the reader's records: the reason when it is not that kind of
    // file at all, otherwise each entry it left out named in `dropped`.
    using Parser =
        std::function<std::optional<std::string>(const std::string&, std::vector<std::string>&)>;

    explicit DataFolder(std::filesystem::path root);

    // Reads NAME (at most MAX_FILE_BYTES) through `parse`. A file that does not parse, is too
    // large or is a link, pipe or device is moved aside; one with entries left out is copied
    // aside (the next write would lose them); one that may not be read is left alone. Every
    // case is logged with `what` ("save file"), the path, the reason and the copy.
    Outcome Load(const std::string& name, const std::string& what, const Parser& parse) const;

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
    // The same, with why it failed (empty when written).
    std::error_code Write(const std::string& name, const std::string& text) const;
    // Moves a link, pipe or device standing at NAME aside, so a log appended there cannot
    // reach outside the folder or hang; false when something unusable is left there.
    bool ClearForAppend(const std::string& name) const;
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
    // The temporary file a write of NAME goes through in this process.
    static std::string TempName(const std::string& name);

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
    Outcome Damaged(const std::string& name, const std::string& what,
                    const std::string& reason) const;
    void Protect(const std::string& name) const;

    std::filesystem::path root_;
};

}  // namespace pm
