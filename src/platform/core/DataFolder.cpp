/*
 * Keeps named files in one folder so that damaged or unreadable data is not overwritten. Loading
 * reads a file, hands the text to a parser and, where content is damaged, moves the file aside or
 * keeps a copy before anything may replace it. A file that can be neither read nor set aside goes
 * into a process-wide set of protected paths, which writing and deleting consult first. Writes go
 * through a temporary file and a rename. The default root, file system, protected paths and change
 * listener are shared by all instances and have no locking here.
 */
#include "platform/core/DataFolder.h"

#include <unistd.h>

#include <cstdio>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pm {

namespace {

// Used until SetDefault names another root. Being a function-local static, it is built on first
// use, not at program start.
std::filesystem::path& DefaultRoot() {
    static std::filesystem::path root = std::filesystem::temp_directory_path() / "pebblemoor-data";
    return root;
}

// Null stands for the native file system. The pointer is not owned, so whoever sets it must keep
// the object alive while it is set.
FileSystem*& CurrentFileSystem() {
    static FileSystem* fs = nullptr;
    return fs;
}

// Asked afresh at each call, so a file system set later also applies to DataFolder objects that
// already exist.
FileSystem& Files() {
    FileSystem* fs = CurrentFileSystem();
    return fs ? *fs : FileSystem::Native();
}

// Full paths of files that exist but could not be read in this run.
std::set<std::string>& ProtectedPaths() {
    static std::set<std::string> paths;
    return paths;
}

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The local clock as YYYYMMDDTHHMMSS (civil-from-days over the proleptic Gregorian calendar).
std::string Timestamp() {
    int64_t seconds = Time::LocalNowTicks() / Time::TICKS_PER_SECOND;
    // A clock before year 1 is held at its first second, giving 00010101T000000. It also keeps the
    // divisions below free of negative remainders.
    if (seconds < 0) seconds = 0;
    int64_t days = seconds / 86400, rest = seconds % 86400;
    // Days since 0001-01-01 to days since 1970-01-01, then Hinnant's algorithm.
    int64_t z = days - 719162 + 719468;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Years here start on 1
    // March, so a leap day comes last. Traced for 1970-01-01: days 719162 gives z 719468, era 4,
    // doe 135080, yoe 369 and doy 306.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Continuing the example, doy 306 gives mp 10, day 1 and month
    // 1; January and February belong to the next calendar year, so 369 + 1600 + 1 makes 1970.
    int64_t mp = (5 * doy + 2) / 153;
    int64_t day = doy - (153 * mp + 2) / 5 + 1;
    int64_t month = mp < 10 ? mp + 3 : mp - 9;
    int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[128];  // room for any six 64-bit fields, so no clock can cut the name short
    // The rest of the day splits into hours, minutes and seconds: 36930 becomes 10, 15 and 30.
    // Fixed widths with leading zeros make names sort by time for years up to 9999.
    std::snprintf(text, sizeof text, "%04lld%02lld%02lldT%02lld%02lld%02lld",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

std::function<void()>& ChangeListener() {
    static std::function<void()> listener;
    return listener;
}
// Runs the listener synchronously, after the change has been made; with none set it does nothing.
void NotifyChange() {
    if (ChangeListener()) ChangeListener()();
}
}  // namespace

// There is one listener for the whole process: a new one replaces the last, and an empty function
// or nullptr turns notices off.
void DataFolder::SetChangeListener(std::function<void()> listener) {
    ChangeListener() = std::move(listener);
}

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

// Forgets protections under every root, not just the old one. DataFolder objects made earlier keep
// the root they were built with.
void DataFolder::SetDefault(std::filesystem::path root) {
    DefaultRoot() = std::move(root);
    ProtectedPaths().clear();
}
DataFolder DataFolder::Default() {
    return DataFolder(DefaultRoot());
}
void DataFolder::SetFileSystem(FileSystem* fileSystem) {
    CurrentFileSystem() = fileSystem;
}

// Accepts a single path component only, so root_ / name cannot leave the folder: "a/b" and ".."
// are refused, while "..a" passes. An embedded null is refused because C file calls would cut the
// name there.
bool DataFolder::IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The process id keeps two processes writing the same file from sharing a temporary. For "save" in
// process 42 the name is "save.42" followed by the suffix, which RemoveStaleTemporaries looks for.
std::string DataFolder::TempName(const std::string& name) {
    return name + "." + std::to_string(::getpid()) + TEMP_SUFFIX;
}

// Creates the folder, parents included, when nothing is there. Callers take an empty reason as
// success, and anything else as text for the log.
std::string DataFolder::EnsureReason() const {
    FileSystem::Kind kind = Files().KindOf(root_);
    if (kind == FileSystem::Kind::FOLDER) return "";
    if (kind != FileSystem::Kind::MISSING) return "it exists and is not a folder";
    std::error_code ec = Files().CreateFolders(root_);
    return ec ? ec.message() : "";
}

bool DataFolder::Ensure() const {
    std::string reason = EnsureReason();
    if (reason.empty()) return true;
    Log::Error("data folder " + root_.string() + " cannot be created: " + reason);
    return false;
}

bool DataFolder::Exists(const std::string& name) const {
    return KindOf(name) == FileSystem::Kind::FILE;
}

// An unsafe name is reported as missing without touching the disk, so Exists is false for it too.
FileSystem::Kind DataFolder::KindOf(const std::string& name) const {
    if (!IsSafeName(name)) return FileSystem::Kind::MISSING;
    return Files().KindOf(root_ / name);
}

// Keyed by the full path, so other DataFolder objects with the same root see it as well. It lasts
// until SetDefault or the end of the process; nothing is stored on disk.
void DataFolder::Protect(const std::string& name) const {
    ProtectedPaths().insert((root_ / name).string());
}

bool DataFolder::IsProtected(const std::string& name) const {
    return ProtectedPaths().count((root_ / name).string()) != 0;
}

// Looks at the kind before opening, so folders, pipes and the like are turned away unread. The
// file can still change between the look and the read, which is why the error codes below cover
// some of the same cases again. Failures that might hide good data also protect the name; too
// large and special ones do not, since Load tries to move those aside.
DataFolder::ReadResult DataFolder::Read(const std::string& name) const {
    using Status = ReadResult::Status;
    ReadResult result;
    if (!IsSafeName(name)) {
        result.status = Status::FAILED;
        result.reason = "not a plain file name";
        return result;
    }
    FileSystem::Kind kind = Files().KindOf(root_ / name);
    if (kind == FileSystem::Kind::MISSING) {
        // The status is not set here: a missing file is what a fresh ReadResult stands for, and
        // Load relies on that.
        result.reason = "no such file";
        return result;
    }
    if (kind == FileSystem::Kind::FOLDER) {
        result.status = Status::NOT_A_FILE;
        result.reason = "it is a folder, not a file";
        return result;
    }
    if (kind != FileSystem::Kind::FILE) {
        result.status = Status::SPECIAL;
        result.reason = std::string("it is ") + FileSystem::KindName(kind) + ", not a plain file";
        return result;
    }
    std::error_code ec = Files().ReadFile(root_ / name, result.text, MAX_FILE_BYTES);
    if (!ec) {
        result.status = Status::OK;
        return result;
    }
    // A failed read may have left part of the file in the text, and no caller should take that for
    // its content.
    result.text.clear();
    result.reason = FileSystem::ReadFailure(ec, MAX_FILE_BYTES);
    if (ec == std::errc::no_such_file_or_directory) {
        result.status = Status::MISSING;
    } else if (ec == std::errc::file_too_large) {
        result.status = Status::TOO_LARGE;
    } else if (ec == std::errc::not_supported || ec == std::errc::too_many_symbolic_link_levels) {
        // Swapped for a link or a pipe since it was looked at.
        result.status = Status::SPECIAL;
    } else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted) {
        result.status = Status::DENIED;
        // From here on Write and Delete refuse this name, so a permission problem cannot end with
        // fresh data replacing the old.
        Protect(name);
    } else {
        result.status = ec == std::errc::is_a_directory ? Status::NOT_A_FILE : Status::FAILED;
        // Unread for some other reason: still someone's data, so leave it be.
        Protect(name);
    }
    return result;
}

// Ends in one of two ways: DAMAGED, with the original under a new name and the old name free for
// the next write, or UNREADABLE, when the move failed and MoveAside has protected the file.
DataFolder::Outcome DataFolder::Damaged(const std::string& name, const std::string& what,
                                        const std::string& reason) const {
    const std::string file = PathOf(name).string();
    Outcome outcome;
    outcome.reason = reason;
    std::optional<std::string> aside = MoveAside(name);
    if (!aside) {
        Log::Error(what + " " + file + " is damaged (" + reason +
                   "); it is left as it is and will not be replaced");
        outcome.kind = Outcome::Kind::UNREADABLE;
        return outcome;
    }
    Log::Error(what + " " + file + " is damaged (" + reason + "); moved aside to " +
               PathOf(*aside).string());
    outcome.kind = Outcome::Kind::DAMAGED;
    outcome.keptAs = *aside;
    outcome.movedAside = true;
    return outcome;
}

// A missing file returns the default outcome with nothing logged. The parser returns a reason when
// the whole text is useless, or fills `dropped` with single entries it had to skip; the second
// case still counts as damage, though the rest was taken in.
DataFolder::Outcome DataFolder::Load(const std::string& name, const std::string& what,
                                     const Parser& parse) const {
    using Status = ReadResult::Status;
    const std::string file = PathOf(name).string();
    ReadResult read = Read(name);
    Outcome outcome;
    if (read.status == Status::MISSING) return outcome;
    // These cannot be parsed but can be renamed without being read, so they are treated as damage.
    if (read.status == Status::TOO_LARGE || read.status == Status::SPECIAL)
        return Damaged(name, what, read.reason);
    // The remaining failures leave the file where it is.
    if (!read.ok()) {
        Log::Error(what + " " + file + " cannot be read (" + read.reason +
                   "); it is left as it is and will not be replaced");
        outcome.kind = Outcome::Kind::UNREADABLE;
        outcome.reason = read.reason;
        return outcome;
    }
    std::vector<std::string> dropped;
    if (std::optional<std::string> damage = parse(read.text, dropped))
        return Damaged(name, what, *damage);
    outcome.kind = Outcome::Kind::LOADED;
    if (dropped.empty()) return outcome;
    for (const std::string& d : dropped) Log::Warning(what + " " + file + ": dropped " + d);
    outcome.kind = Outcome::Kind::DAMAGED;
    // One dropped entry reads "1 entry could not be used", three read "3 entries could not be
    // used".
    outcome.reason = std::to_string(dropped.size()) + " entr" +
                     (dropped.size() == 1 ? "y" : "ies") + " could not be used";
    // The next write leaves those entries out, so keep the file as it was.
    if (std::optional<std::string> copy = CopyAside(name, read.text)) {
        Log::Warning(what + " " + file + ": a copy of it as it was is kept as " +
                     PathOf(*copy).string());
        outcome.keptAs = *copy;
    } else {
        outcome.kind = Outcome::Kind::UNREADABLE;  // protected now: never replaced
    }
    return outcome;
}

// Makes the name usable for a caller that adds to a file in place and so does not go through
// Write. True means a plain file or nothing is there; a link or pipe is renamed away first, while
// a folder stays and gives false.
bool DataFolder::ClearForAppend(const std::string& name) const {
    FileSystem::Kind kind = KindOf(name);
    if (kind == FileSystem::Kind::MISSING || kind == FileSystem::Kind::FILE) return true;
    const std::string file = PathOf(name).string();
    if (kind == FileSystem::Kind::FOLDER) {
        Log::Warning(file + " is a folder, not a file; it is left as it is and not used");
        return false;
    }
    std::optional<std::string> aside = MoveAside(name);
    if (!aside) {
        Log::Warning(file + " is " + FileSystem::KindName(kind) +
                     "; it is left as it is and not used");
        return false;
    }
    Log::Warning(file + " was " + FileSystem::KindName(kind) +
                 ", not a plain file; moved aside to " + PathOf(*aside).string());
    return true;
}

// Drops the reason for a failure, but Read may still have protected the name on the way.
std::optional<std::string> DataFolder::ReadText(const std::string& name) const {
    ReadResult r = Read(name);
    if (!r.ok()) return std::nullopt;
    return std::move(r.text);
}

bool DataFolder::WriteText(const std::string& name, const std::string& text) const {
    // An error code converts to true when it holds an error, hence the negation.
    return !Write(name, text);
}

// Until the rename succeeds the target keeps its old content, so a failure at any earlier step
// costs only the temporary. An empty error code means success.
std::error_code DataFolder::Write(const std::string& name, const std::string& text) const {
    if (!IsSafeName(name)) {
        Log::Error("refused to write a file named \"" + name + "\" in the data folder");
        return std::make_error_code(std::errc::invalid_argument);
    }
    const std::filesystem::path target = root_ / name;
    // Checked before anything is created, so a refused write leaves no trace on disk.
    if (IsProtected(name)) {
        Log::Error("not writing " + target.string() +
                   ": it exists but could not be read, so it is left as it is");
        return std::make_error_code(std::errc::operation_not_permitted);
    }
    if (std::string reason = EnsureReason(); !reason.empty()) {
        Log::Error("data folder " + root_.string() + " cannot be created: " + reason);
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (Files().KindOf(target) == FileSystem::Kind::FOLDER) {
        Log::Error("cannot write " + target.string() + ": a folder of that name is in the way");
        return std::make_error_code(std::errc::is_a_directory);
    }
    const std::filesystem::path temp = root_ / TempName(name);
    // The order matters: the data must be on the disk before the rename makes it the file,
    // and the folder synced after, or a power loss could still bring back the old one.
    std::error_code ec = Files().WriteFile(temp, text);
    if (!ec) ec = Files().SyncFile(temp);
    if (!ec) ec = Files().Rename(temp, target);
    if (ec) {
        Files().Remove(temp);
        Log::Error("cannot write " + target.string() + ": " + ec.message());
        return ec;
    }
    // Only a warning: the new file is already in place under its name, and reporting failure would
    // be untrue.
    if (std::error_code sync = Files().SyncFolder(root_))
        Log::Warning("data folder " + root_.string() + " could not be synced: " + sync.message());
    NotifyChange();
    return {};
}

bool DataFolder::Delete(const std::string& name) const {
    if (!IsSafeName(name)) return false;
    // Same rule as in Write: what could not be read is not thrown away either.
    if (IsProtected(name)) {
        Log::Error("not deleting " + (root_ / name).string() +
                   ": it exists but could not be read, so it is left as it is");
        return false;
    }
    if (Files().Remove(root_ / name)) return false;
    Files().SyncFolder(root_);
    NotifyChange();
    return true;
}

// Gives a name free at the time of asking: name, infix and timestamp, then the same with "-2",
// "-3" and so on while something of any kind holds it.
std::string DataFolder::AsideName(const std::string& name) const {
    std::string base = name + ASIDE_INFIX + Timestamp();
    std::string candidate = base;
    // Two in the same second get a counter, so neither copy replaces the other.
    for (int n = 2; Files().KindOf(root_ / candidate) != FileSystem::Kind::MISSING; ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// A rename keeps the content without reading it, so it works for files too large to load. If it
// fails the original is protected, so callers need not do that themselves.
std::optional<std::string> DataFolder::MoveAside(const std::string& name) const {
    if (!IsSafeName(name)) return std::nullopt;
    std::string aside = AsideName(name);
    if (std::error_code ec = Files().Rename(root_ / name, root_ / aside)) {
        Log::Error("cannot move " + (root_ / name).string() + " aside: " + ec.message() +
                   "; it is left as it is");
        Protect(name);
        return std::nullopt;
    }
    Files().SyncFolder(root_);
    NotifyChange();
    return aside;
}

// Saves the text already read, leaving the original in place. WriteText syncs the copy and
// notifies the listener, so neither is repeated here.
std::optional<std::string> DataFolder::CopyAside(const std::string& name,
                                                 const std::string& text) const {
    if (!IsSafeName(name)) return std::nullopt;
    std::string aside = AsideName(name);
    if (!WriteText(aside, text)) {
        // Without the copy, replacing the original would lose what could not be read.
        Protect(name);
        return std::nullopt;
    }
    return aside;
}

// Goes by the suffix alone and ignores the process id in the name, so it should run while no write
// is under way in this folder. Returns how many files were removed.
int DataFolder::RemoveStaleTemporaries() const {
    int removed = 0;
    for (const std::string& entry : Files().List(root_)) {
        // A name that is nothing but the suffix cannot come from TempName, which puts at least a
        // dot and the process id before it.
        if (!EndsWith(entry, TEMP_SUFFIX) || entry.size() == std::string(TEMP_SUFFIX).size())
            continue;
        if (Files().KindOf(root_ / entry) != FileSystem::Kind::FILE) continue;
        if (!Files().Remove(root_ / entry)) {
            Log::Message("removed " + (root_ / entry).string() +
                         ", left by a write that was cut short");
            ++removed;
        }
    }
    // One sync and one notice cover the whole batch, and neither happens when nothing was removed.
    if (removed) {
        Files().SyncFolder(root_);
        NotifyChange();
    }
    return removed;
}

}  // namespace pm
