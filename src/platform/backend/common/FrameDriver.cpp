#include "platform/backend/common/FrameDriver.h"

#include <cstdio>

#include "platform/core/FrameLoop.h"

namespace pm {

FrameDriver::FrameDriver(FrameLoop& loop, Options options)
    : loop_(loop), options_(std::move(options)) {}

bool FrameDriver::Tick(double now) {
    if (done()) return false;
    // The first frame has no previous one to measure against; it takes no time.
    double dt = last_ ? now - *last_ : 0.0;
    if (dt < 0) dt = 0;  // a clock that stepped back must not run time backwards
    if (!first_) first_ = now;
    last_ = now;
    loop_.RunFrame(options_.fixedStep ? *options_.fixedStep : dt);
    if (options_.afterFrame) options_.afterFrame(ran_);
    ++ran_;
    return true;
}

double FrameDriver::FrameRate(double now) const {
    if (!first_ || ran_ < 2 || now <= *first_) return 0;
    return (ran_ - 1) / (now - *first_);
}

std::string FrameDriver::Summary(double now, const std::string& extra) const {
    char line[160];
    std::snprintf(line, sizeof line, "%d frames at %.1f fps, %.2f ms of work a frame", ran_,
                  FrameRate(now), ran_ > 0 ? 1000.0 * busy_ / ran_ : 0.0);
    return extra.empty() ? std::string(line) : std::string(line) + ", " + extra;
}

}  // namespace pm
