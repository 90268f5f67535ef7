/*
 * Carries out file operations with POSIX calls and std::filesystem, mostly handing failures back
 * as error codes. Both read paths open the file with different flags, then share one routine that
 * checks the open descriptor and reads it under a size limit. Writing, syncing and renaming are
 * separate steps with no state kept between them, so a durable write depends on the caller running
 * them in order. The static helpers work directly on the operating system's files, even when a
 * caller has put another implementation behind the interface.
 */
#include "platform/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>

namespace pm {
namespace {

// Must run right after the failing call, because a later close may overwrite errno. The generic
// category lets the result compare equal to std::errc values, which ReadFailure relies on.
std::error_code Errno() {
    return {errno, std::generic_category()};
}

FileSystem::Kind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileSystem::Kind::FILE;
    if (S_ISDIR(mode)) return FileSystem::Kind::FOLDER;
    if (S_ISLNK(mode)) return FileSystem::Kind::LINK;
    if (S_ISFIFO(mode) || S_ISSOCK(mode)) return FileSystem::Kind::PIPE;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileSystem::Kind::DEVICE;
    return FileSystem::Kind::OTHER;
}

// Reads an open descriptor whole when it is a plain file of at most `limit` bytes. The size
// is checked before reading, and again while reading, since the file may grow meanwhile.
std::error_code ReadOpened(int fd, std::string& out, size_t limit) {
    struct stat st {};
    // Checking the descriptor rather than the path means the file examined is the very one read,
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return Errno();
    if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::not_supported);
    if (static_cast<uintmax_t>(st.st_size) > limit)
        return std::make_error_code(std::errc::file_too_large);
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Errno();
        if (n == 0) break;
        // With a limit of 20000 and a file that has grown to 20001 bytes, reads of 16384 and 3617
        // bytes reach 20001 and fail here. A file of exactly 20000 bytes passes.
        if (text.size() + static_cast<size_t>(n) > limit)
            return std::make_error_code(std::errc::file_too_large);
        text.append(buffer, static_cast<size_t>(n));
    }
    // Assigned only on success, so a failed read leaves the caller's string as it was.
    out = std::move(text);
    return {};
}

std::error_code SyncPath(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return Errno();
    std::error_code ec;
    // The error is captured before the close, whose own result is ignored.
    if (::fsync(fd) != 0) ec = Errno();
    ::close(fd);
    return ec;
}

class NativeFileSystem final : public FileSystem {
public:
    Kind KindOf(const std::filesystem::path& path) override {
        struct stat st {};
        // A path through a plain file (ENOTDIR) names nothing either.
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT || errno == ENOTDIR ? Kind::MISSING : Kind::OTHER;
        if (S_ISLNK(st.st_mode)) {
            struct stat target {};
            // A dangling link fails stat and so counts as LINK, just like a link to a plain file.
            return ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode) ? Kind::FOLDER
                                                                                 : Kind::LINK;
        }
        return KindOfMode(st.st_mode);
    }

    std::error_code ReadFile(const std::filesystem::path& path, std::string& out,
                             size_t limit) override {
        // Non-blocking: a pipe put in a file's place must not hold the start forever.
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        // With O_NOFOLLOW a link as the last path component fails here with ELOOP, which
        // ReadFailure words as a symbolic link.
        if (fd < 0) return Errno();
        std::error_code ec = ReadOpened(fd, out, limit);
        ::close(fd);
        return ec;
    }

    // The old content is gone once the open succeeds, and a failure part-way leaves a partial file
    // behind. Replacing a file without that risk means writing under another name and renaming.
    std::error_code WriteFile(const std::filesystem::path& path, std::string_view text) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return Errno();
        const char* data = text.data();
        size_t left = text.size();
        while (left > 0) {
            ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno == EINTR) continue;
            // A write may take only part of the data, so the loop advances by what was accepted.
            // Zero sets no errno and would loop forever, so it becomes an I/O error.
            if (n <= 0) {
                std::error_code ec = n < 0 ? Errno() : std::make_error_code(std::errc::io_error);
                ::close(fd);
                return ec;
            }
            data += n;
            left -= static_cast<size_t>(n);
        }
        // Some file systems report a delayed write error only at close, so its result counts too.
        if (::close(fd) != 0) return Errno();
        return {};
    }

    std::error_code SyncFile(const std::filesystem::path& path) override {
        return SyncPath(path, O_RDONLY);
    }

    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        return SyncPath(folder, O_RDONLY | O_DIRECTORY);
    }

    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        // An existing target is replaced in one step, but both paths must be on the same file
        // system.
        if (::rename(from.c_str(), to.c_str()) != 0) return Errno();
        return {};
    }

    std::error_code Remove(const std::filesystem::path& path) override {
        if (::unlink(path.c_str()) != 0) return Errno();
        return {};
    }

    std::error_code CreateFolders(const std::filesystem::path& folder) override {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // KindOf accepts a link to a folder, so a data folder behind one passes.
        if (!ec && KindOf(folder) != Kind::FOLDER)
            ec = std::make_error_code(std::errc::not_a_directory);
        return ec;
    }

    std::vector<std::string> List(const std::filesystem::path& folder) override {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

}  // namespace

FileSystem& FileSystem::Native() {
    static NativeFileSystem native;
    return native;
}

// Unlike ReadFile, this omits O_NOFOLLOW; the checks in ReadOpened then apply to the link's
// target.
std::error_code FileSystem::ReadUserFile(const std::filesystem::path& path, std::string& out,
                                         size_t limit) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Errno();
    std::error_code ec = ReadOpened(fd, out, limit);
    ::close(fd);
    return ec;
}

std::string FileSystem::ReadFailure(std::error_code ec, size_t limit) {
    if (ec == std::errc::is_a_directory) return "it is a folder, not a file";
    if (ec == std::errc::not_supported) return "it is not a plain file (a pipe or a device)";
    if (ec == std::errc::too_many_symbolic_link_levels) return "it is a symbolic link";
    if (ec == std::errc::file_too_large) {
        // Only whole multiples are shown in MB: 1048576 gives "1 MB", while 1572864 gives "1572864
        // bytes".
        const bool megabytes = limit >= (1u << 20) && limit % (1u << 20) == 0;
        return "it is larger than " +
               (megabytes ? std::to_string(limit >> 20) + " MB" : std::to_string(limit) + " bytes");
    }
    std::string words = ec.message();
    if (!words.empty()) words[0] = static_cast<char>(std::tolower(words[0]));
    return words;
}

int FileSystem::OpenForAppend(const std::filesystem::path& path) {
    // Opening a pipe that has no reader fails at once with ENXIO instead of waiting; one that has
    // a reader opens and is turned away by the fstat check.
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after the close, which could change errno, because callers build their message from
        // it.
        errno = EINVAL;
        return -1;
    }
    // Plain files never block; clear the flag so writes behave as usual.
    ::fcntl(fd, F_SETFL, O_APPEND);
    // The caller owns the descriptor and must close it.
    return fd;
}

const char* FileSystem::KindName(Kind kind) {
    switch (kind) {
        case Kind::MISSING:
            return "nothing";
        case Kind::FILE:
            return "a file";
        case Kind::FOLDER:
            return "a folder";
        case Kind::LINK:
            return "a symbolic link";
        case Kind::PIPE:
            return "a named pipe";
        case Kind::DEVICE:
            return "a device";
        case Kind::OTHER:
            break;
    }
    return "something that is not a file";
}

}  // namespace pm
