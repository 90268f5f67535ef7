// The native file system with a journal of every change it makes and failures on demand:
// tests read the order of a durable write and make a file unreadable even when they run as
// root (who may read a mode-000 file).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/FileSystem.h"

namespace pm::test {

class FakeFileSystem : public FileSystem {
public:
    // Installs itself for DataFolder while alive.
    FakeFileSystem() { DataFolder::SetFileSystem(this); }
    ~FakeFileSystem() override { DataFolder::SetFileSystem(nullptr); }
    FakeFileSystem(const FakeFileSystem&) = delete;
    FakeFileSystem& operator=(const FakeFileSystem&) = delete;

    // "write NAME", "sync NAME", "rename FROM TO", "sync-folder", "remove NAME", in order;
    // names are the last path component.
    std::vector<std::string> journal;
    std::set<std::string> unreadable;  // file names whose reads are denied
    std::string failing;               // an operation ("sync", "rename", ...) that fails
    std::error_code failure = std::make_error_code(std::errc::io_error);  // ... and how

    Kind KindOf(const std::filesystem::path& path) override { return native().KindOf(path); }
    std::error_code ReadFile(const std::filesystem::path& path, std::string& out,
                             size_t limit) override {
        if (unreadable.count(Name(path))) return std::make_error_code(std::errc::permission_denied);
        return native().ReadFile(path, out, limit);
    }
    std::error_code WriteFile(const std::filesystem::path& path, std::string_view text) override {
        return Do("write " + Name(path), "write", [&] { return native().WriteFile(path, text); });
    }
    std::error_code SyncFile(const std::filesystem::path& path) override {
        return Do("sync " + Name(path), "sync", [&] { return native().SyncFile(path); });
    }
    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        return Do("sync-folder", "sync-folder", [&] { return native().SyncFolder(folder); });
    }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        return Do("rename " + Name(from) + " " + Name(to), "rename",
                  [&] { return native().Rename(from, to); });
    }
    std::error_code Remove(const std::filesystem::path& path) override {
        return Do("remove " + Name(path), "remove", [&] { return native().Remove(path); });
    }
    std::error_code CreateFolders(const std::filesystem::path& folder) override {
        return native().CreateFolders(folder);
    }
    std::vector<std::string> List(const std::filesystem::path& folder) override {
        return native().List(folder);
    }

private:
    static FileSystem& native() { return FileSystem::Native(); }
    static std::string Name(const std::filesystem::path& p) { return p.filename().string(); }
    template <class F>
    std::error_code Do(const std::string& entry, const std::string& op, F run) {
        journal.push_back(entry);
        if (failing == op) return failure;
        return run();
    }
};

}  // namespace pm::test
