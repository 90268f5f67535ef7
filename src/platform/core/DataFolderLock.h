// One game per data folder: a lock file held with flock for the whole run, so a second copy
// started on the same folder stops at once instead of racing the first for the save file.
// The lock goes with the process, so a crash never leaves a folder locked.
#pragma once

#include <string>

#include "platform/core/DataFolder.h"

namespace pm {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "pebblemoor.lock";
    static constexpr const char* ALREADY_RUNNING =
        "Pebblemoor is already running with this data folder";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Result { HELD, TAKEN, FAILED };
    // HELD: the folder is ours until this object goes. TAKEN: another process holds it.
    // FAILED: the lock file cannot be made (`problem` says why); the caller may go on.
    Result Acquire(const DataFolder& folder, std::string& problem);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace pm
