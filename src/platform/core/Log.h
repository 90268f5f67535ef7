// The platform log: three levels, to standard error and to a log file in the data folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

enum class LogLevel { MESSAGE, WARNING, ERROR };

class Log {
public:
    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // A log file is moved aside to its path + ".old" (replacing the one before) once it passes
    // this, when opened and while written: a phone's storage, and in a browser every copy
    // of the data folder to lasting storage, then carries at most about twice it.
    static constexpr long DEFAULT_FILE_LIMIT = 512 * 1024;
    // Opens (appends to) a log file, a plain file only (not through a link, never a pipe); an
    // empty path closes it. Lines go on to stderr when the file cannot take them.
    static bool OpenFile(const std::string& path, long limitBytes = DEFAULT_FILE_LIMIT);
    static void SetEchoToStderr(bool echo);

    // A listener sees every line; tests use it to assert what was logged.
    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Records log lines while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;

private:
    int id_;
    std::vector<Line> lines_;
};

}  // namespace pm
