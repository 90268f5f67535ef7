// Game time, real time and the frame step; the local clock as 100-ns ticks since 0001-01-01.
// Game time stops while the time scale is 0; real (unscaled) time never stops.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pm {

class Time {
public:
    // One frame's raw step is capped here, so a hitch slows the game instead of making it jump.
    static constexpr double MAX_DELTA_TIME = 0.1;
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    // 0001-01-01T00:00:00 to 1970-01-01T00:00:00 in ticks.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    static float time() { return static_cast<float>(time_); }
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static double timeAsDouble() { return time_; }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    // The frame's real step before the hitch cap: how long the game really stood still (a
    // phone that put the game in the background for a minute reports that minute here).
    static double rawDeltaTime() { return rawDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Index of the current frame, 0 for the first; -1 before any frame ran.
    static int64_t frameCount() { return frameCount_; }

    // While the app is away (unfocused, minimised, in the background) frames still run but
    // neither clock advances: play, timed routines and real-time countdowns all wait.
    static void SetSuspended(bool suspended) { suspended_ = suspended; }
    static bool suspended() { return suspended_; }

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Local date-time now, in 100-ns ticks since 0001-01-01 (local wall clock).
    static int64_t LocalNowTicks();
    // --clock: the local clock starts at `ticks` and runs on with the frames' real steps.
    static void SetClockStart(std::optional<int64_t> ticks) { clockStart_ = ticks; }
    // Parses "YYYY-MM-DDTHH:MM:SS" into ticks; none when malformed.
    static std::optional<int64_t> ParseDateTime(const std::string& text);
    // Ticks of a civil date-time (proleptic Gregorian), for tests and the parser.
    static int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second);

    // Frame loop only: advance by one frame of `rawDelta` real seconds.
    static void BeginFrame(double rawDelta);
    // Back to the state of a fresh process (time 0, scale 1); tests and new runs.
    static void Reset();

private:
    static inline double time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDeltaTime_ = 0,
                         rawDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline bool suspended_ = false;
    static inline int64_t frameCount_ = -1;
    static inline int targetFrameRate_ = -1;
    static inline std::optional<int64_t> clockStart_;
};

}  // namespace pm
