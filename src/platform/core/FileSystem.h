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
    // LINK, PIPE and DEVICE are what stands at the name itself: a link is never followed,
    // except to a folder (a data folder may well live behind one).
    enum class Kind { MISSING, FILE, FOLDER, LINK, PIPE, DEVICE, OTHER };
    // The largest file ReadFile reads unless told otherwise.
    static constexpr size_t DEFAULT_READ_LIMIT = 16u << 20;

    virtual ~FileSystem() = default;

    virtual Kind KindOf(const std::filesystem::path& path) = 0;
    // The whole content of a plain file; on failure the code says why (no_such_file,
    // permission_denied, file_too_large past `limit` bytes, which is checked before reading,
    // too_many_symbolic_link_levels for a link, not_supported for a pipe or a device, which
    // are never waited on).
    virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& out,
                                     size_t limit = DEFAULT_READ_LIMIT) = 0;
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
    // ReadFile of the native files for a path given by the user (a configuration, a script):
    // a link is followed there, but only a plain file within `limit` is read.
    static std::error_code ReadUserFile(const std::filesystem::path& path, std::string& out,
                                        size_t limit = DEFAULT_READ_LIMIT);
    // Why a read failed, in words ("it is a folder, not a file", "it is larger than 1 MB").
    static std::string ReadFailure(std::error_code ec, size_t limit);
    // Opens a plain file for appending (created when missing), never through a link and never
    // waiting on a pipe; -1 with errno set otherwise. For logs, which are not durable writes.
    static int OpenForAppend(const std::filesystem::path& path);
    // "a symbolic link", "a named pipe", ... for messages.
    static const char* KindName(Kind kind);
};

}  // namespace pm
