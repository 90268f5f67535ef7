// Drives the frame loop without a window, GPU or audio device: a fixed step per frame.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/FrameLoop.h"

namespace pm {

class HeadlessDriver {
public:
    // Runs `frames` frames of `dt` seconds (or until `shouldStop` says so when frames is
    // none). `afterFrame` runs after each frame with the index of the frame just run.
    static int Run(FrameLoop& loop, std::optional<int> frames, double dt,
                   const std::function<bool()>& shouldStop = {},
                   const std::function<void(int)>& afterFrame = {});
};

}  // namespace pm
