/*
 * Carries out the FileSystem operations with POSIX calls and std::filesystem. The class keeps no
 * state: each read, write or sync opens its own descriptor and closes it before returning, and
 * failures come back as error codes that callers can compare with std::errc.
 */
#include "platform/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pm {
namespace {

// Call it right after the failing call, since a later one such as close may overwrite errno.
std::error_code Errno() {
    return {errno, std::generic_category()};
}

// fsync works on the file, not on the descriptor that wrote it, so a freshly opened one also
// flushes what WriteFile wrote and closed.
std::error_code SyncPath(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return Errno();
    std::error_code ec;
    if (::fsync(fd) != 0) ec = Errno();
    ::close(fd);
    return ec;
}

class NativeFileSystem final : public FileSystem {
public:
    Kind KindOf(const std::filesystem::path& path) override {
        // stat follows links, so a dangling link is MISSING. Denied access gives OTHER, so the
        // path is not mistaken for a free name.
        struct stat st {};
        // A path through a plain file (ENOTDIR) names nothing either.
        if (::stat(path.c_str(), &st) != 0)
            return errno == ENOENT || errno == ENOTDIR ? Kind::MISSING : Kind::OTHER;
        if (S_ISREG(st.st_mode)) return Kind::FILE;
        if (S_ISDIR(st.st_mode)) return Kind::FOLDER;
        return Kind::OTHER;
    }

    std::error_code ReadFile(const std::filesystem::path& path, std::string& out) override {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Errno();
        struct stat st {};
        // Opening a folder read-only succeeds, so it has to be caught here, before the read.
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            return std::make_error_code(std::errc::is_a_directory);
        }
        std::string text;
        char buffer[16384];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                std::error_code ec = Errno();
                ::close(fd);
                return ec;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        ::close(fd);
        // Assigned only after the end of the file is reached; on failure the caller's string is
        // unchanged.
        out = std::move(text);
        return {};
    }

    std::error_code WriteFile(const std::filesystem::path& path, std::string_view text) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return Errno();
        const char* data = text.data();
        size_t left = text.size();
        // write may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // sends the remaining 5904. Empty text skips the loop and leaves an empty file.
        while (left > 0) {
            ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A result of zero sets no errno, so it is reported as an I/O error instead of
                // looping forever.
                std::error_code ec = n < 0 ? Errno() : std::make_error_code(std::errc::io_error);
                ::close(fd);
                return ec;
            }
            data += n;
            left -= static_cast<size_t>(n);
        }
        // Some file systems report a delayed write error only at close.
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
        // Confirms that the path really ended up as a folder, even when no error was reported.
        if (!ec && KindOf(folder) != Kind::FOLDER)
            ec = std::make_error_code(std::errc::not_a_directory);
        return ec;
    }

    std::vector<std::string> List(const std::filesystem::path& folder) override {
        std::vector<std::string> names;
        // A folder that cannot be opened gives an empty list, not an exception.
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

}  // namespace pm
