// One displayed frame as every windowed backend runs it: the step (the clock's, or a fixed
// one for replays), the frame itself, the after-frame hook and the run's figures. The native
// loop calls Tick in a while loop, the browser from its animation callback; both run the same
// frames the same way.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pm {

class FrameLoop;

class FrameDriver {
public:
    struct Options {
        std::optional<int> frames;  // stop after this many; none runs until told to stop
        // With a fixed step every frame advances the game by it whatever the clock says, so a
        // replayed script runs exactly as it does headless.
        std::optional<double> fixedStep;
        // Runs after the frame is drawn and before it is shown, with that frame's index.
        std::function<void(int)> afterFrame;
    };

    FrameDriver(FrameLoop& loop, Options options);

    // Runs one frame at real time `now` (seconds, any origin). False, without running one,
    // once the run has all its frames.
    bool Tick(double now);
    bool done() const { return options_.frames && ran_ >= *options_.frames; }
    int framesRun() const { return ran_; }
    // Adds real seconds the frame spent on work (waits excluded) to the per-frame figure.
    void AddBusy(double seconds) { busy_ += seconds; }
    double WorkPerFrameMs() const { return ran_ > 0 ? 1000.0 * busy_ / ran_ : 0; }

    // Frames a second from the first frame to `now`; 0 before two frames.
    double FrameRate(double now) const;
    // The one summary line a run logs: frames, rate, work a frame, plus `extra`.
    std::string Summary(double now, const std::string& extra) const;

private:
    FrameLoop& loop_;
    Options options_;
    int ran_ = 0;
    std::optional<double> first_, last_;
    double busy_ = 0;
};

}  // namespace pm
