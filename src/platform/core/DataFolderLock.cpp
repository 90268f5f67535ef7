#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pm {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

DataFolderLock::Result DataFolderLock::Acquire(const DataFolder& folder, std::string& problem) {
    if (fd_ >= 0) return Result::HELD;
    // Never through a link, never waiting on a pipe: the lock file is ours alone.
    folder.ClearForAppend(FILE_NAME);
    const std::string path = folder.PathOf(FILE_NAME).string();
    int fd = FileSystem::OpenForAppend(path);
    if (fd < 0) {
        problem = path + " cannot be opened: " + std::strerror(errno);
        return Result::FAILED;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::TAKEN;
        problem = path + " cannot be locked: " + std::strerror(error);
        return Result::FAILED;
    }
    fd_ = fd;
    return Result::HELD;
}

}  // namespace pm
