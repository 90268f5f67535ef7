/*
 * Runs frames in a plain loop, asking shouldStop before each one, so a stop request never cuts a
 * frame off from its afterFrame call.
 */
#include "platform/backend/headless/HeadlessDriver.h"

namespace pm {

int HeadlessDriver::Run(FrameLoop& loop, std::optional<int> frames, double dt,
                        const std::function<bool()>& shouldStop,
                        const std::function<void(int)>& afterFrame) {
    int ran = 0;
    while (!frames || ran < *frames) {
        if (shouldStop && shouldStop()) break;
        loop.RunFrame(dt);
        if (afterFrame) afterFrame(ran);
        ++ran;
    }
    return ran;
}

}  // namespace pm
