// Log lines go to stderr, an optional file, and any listeners.
#include "platform/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/core/FileSystem.h"

namespace pm {
namespace {

struct LogState {
    bool echo = true;
    std::FILE* file = nullptr;
    std::string path;
    long limit = Log::DEFAULT_FILE_LIMIT;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

// Appends to a plain file only: never through a link (which could point anywhere) and never
// waiting on a pipe.
std::FILE* OpenAppending(const std::string& path) {
    int fd = FileSystem::OpenForAppend(path);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) ::close(fd);
    return file;
}

// Moves a full log file aside and starts a new one; the log goes on without a file if the
// new one cannot be opened.
void Rotate(LogState& s) {
    if (s.file) std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".old", ec);
    s.file = OpenAppending(s.path);
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::MESSAGE:
            return "";
        case LogLevel::WARNING:
            return "warning: ";
        case LogLevel::ERROR:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Message(std::string_view text) {
    Write(LogLevel::MESSAGE, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::WARNING, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::ERROR, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::string line(text);
    if (s.echo) std::fprintf(stderr, "pebblemoor: %s%s\n", Prefix(level), line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
        // A full disk: the line still reaches someone.
        if (std::fflush(s.file) != 0 || std::ferror(s.file)) {
            std::clearerr(s.file);
            if (!s.echo) std::fprintf(stderr, "pebblemoor: %s%s\n", Prefix(level), line.c_str());
        }
        if (std::ftell(s.file) > s.limit) Rotate(s);
    }
    // Copy so a listener may remove itself while being called.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) fn(level, line);
}

bool Log::OpenFile(const std::string& path, long limitBytes) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.limit = limitBytes;
    if (path.empty()) return true;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > static_cast<std::uintmax_t>(std::max(limitBytes, 0L)))
        Rotate(s);
    else
        s.file = OpenAppending(path);
    return s.file != nullptr;
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    // Ids rise from 1 without reuse, so a late RemoveListener cannot hit a newer listener.
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    State().listeners.erase(id);
}

LogCapture::LogCapture() {
    // The lambda keeps this object's address, so the destructor must unregister it before lines_
    // goes.
    id_ = Log::AddListener([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    // Listeners get the text without its prefix, so searching for "error: " does not find a level.
    for (const Line& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_) n += l.level == level;
    return n;
}

}  // namespace pm
