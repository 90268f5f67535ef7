// How finely a slow GPU draws the world: the device pixels per CSS pixel (or per window
// point) the world is drawn at, between a floor and the screen's own ratio. Each second of
// frames is judged by its mean frame time: frames that run long drop the ratio, about as far
// as the pixels must shrink to fit the frame budget, and seconds with room climb back in
// small steps. A climb that is undone at once makes the next one wait longer, so the ratio
// settles instead of swinging. The HUD is not its business: it stays at every pixel.
#pragma once

namespace pm {

class RenderScale {
public:
    // Frames that take this much longer than the budget are long...
    static constexpr double SLOW = 1.2;
    // ...and up to this much longer still leave room to climb.
    static constexpr double ROOM = 1.08;
    // A frame this long is a hitch or a page that was away, not a measure of the GPU.
    static constexpr double IGNORED_FRAME = 0.25;
    static constexpr double CLIMB = 1.12;
    static constexpr int CLIMB_AFTER_SECONDS = 2;
    static constexpr int LONGEST_WAIT_SECONDS = 32;

    RenderScale(double floor, double ceiling, double frameBudget);

    // The screen changed: the ratio stays where it was, within the new bounds.
    void SetBounds(double floor, double ceiling);
    // One frame took `seconds`, from the last one's start to this one's. True when the ratio
    // changed with it.
    bool AddFrame(double seconds);
    double ratio() const { return ratio_; }
    double meanOfLastSecond() const { return lastMean_; }

private:
    void Judge(double mean);

    double floor_, ceiling_, budget_;
    double ratio_;
    double sum_ = 0;
    int frames_ = 0;
    double lastMean_ = 0;
    int goodSeconds_ = 0;
    int climbAfter_ = CLIMB_AFTER_SECONDS;
    int secondsSinceClimb_ = -1;  // -1: no climb to judge
};

}  // namespace pm
