/*
 * Advances the game and real clocks one frame at a time and turns calendar dates into ticks.
 * BeginFrame feeds both clocks from one step, and LocalNowTicks builds on the real one when a
 * clock start is set, otherwise on the system clock. All state is static, so Reset is what
 * separates one run from the next.
 */
#include "platform/core/Time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace pm {

void Time::BeginFrame(double rawDelta) {
    if (rawDelta < 0 || suspended_) rawDelta = 0;
    // Stored before the cap: a step of 0.25 at scale 0.5 gives raw 0.25, unscaled 0.1 and game
    // 0.05.
    rawDeltaTime_ = rawDelta;
    if (rawDelta > MAX_DELTA_TIME) rawDelta = MAX_DELTA_TIME;
    unscaledDeltaTime_ = rawDelta;
    unscaledTime_ += rawDelta;
    deltaTime_ = rawDelta * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = rawDeltaTime_ = 0;
    timeScale_ = 1;
    suspended_ = false;
    frameCount_ = -1;
    targetFrameRate_ = -1;
    clockStart_.reset();
}

int64_t Time::TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    // Days from 1970-01-01 (Howard Hinnant's days_from_civil).
    int y = year - (month <= 2);
    int era = (y >= 0 ? y : y - 399) / 400;
    int yoe = y - era * 400;
    int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
    int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND;
}

std::optional<int64_t> Time::ParseDateTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h,
                                         &mi, &s, &tail) != 6)
        return std::nullopt;
    // sscanf skips blanks before a number, so "2024-1- 12T10:20:30" gets past it; the fixed
    // positions reject it.
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    static const int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DAYS[mo - 1] || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return std::nullopt;
    return TicksFromCivil(y, mo, d, h, mi, s);
}

int64_t Time::LocalNowTicks() {
    // Follows unscaledTime_, so it waits while suspended and gains at most MAX_DELTA_TIME a frame.
    if (clockStart_) return *clockStart_ + static_cast<int64_t>(unscaledTime_ * TICKS_PER_SECOND);
    using namespace std::chrono;
    auto now = system_clock::now();
    int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    int64_t offset = local.tm_gmtoff;  // seconds east of UTC, daylight saving included
    return UNIX_EPOCH_TICKS + micros * 10 + offset * TICKS_PER_SECOND;
}

}  // namespace pm
