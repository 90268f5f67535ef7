// The few file operations the data folder needs, behind an interface so tests can watch their
// order (a durable write is: write, sync the file, rename, sync the folder) and inject
// failures such as a file the process may not read. Errors are errno-style codes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pm {

class FileSystem {
public:
    enum class Kind { MISSING, FILE, FOLDER, OTHER };

    virtual ~FileSystem() = default;

    virtual Kind KindOf(const std::filesystem::path& path) = 0;
    // The whole content; on failure the code says why (no_such_file, permission_denied, ...).
    virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& out) = 0;
    // Creates or truncates, then writes everything; no sync.
    virtual std::error_code WriteFile(const std::filesystem::path& path, std::string_view text) = 0;
    // Flushes the file's data and size to the disk.
    virtual std::error_code SyncFile(const std::filesystem::path& path) = 0;
    // Flushes the folder's entries, so a rename done in it survives a power loss.
    virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) = 0;
    virtual std::error_code Remove(const std::filesystem::path& path) = 0;
    virtual std::error_code CreateFolders(const std::filesystem::path& folder) = 0;
    // Plain names of the folder's entries; empty when it cannot be listed.
    virtual std::vector<std::string> List(const std::filesystem::path& folder) = 0;

    // The operating system's files.
    static FileSystem& Native();
};

}  // namespace pm
