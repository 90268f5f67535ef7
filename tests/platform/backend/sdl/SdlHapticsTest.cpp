// Haptics with no vibrating device (this machine, most desktops): pulses are dropped, and the
// service may outlive SDL itself (the window shuts SDL down before the scene goes).
#include "platform/backend/sdl/SdlHaptics.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace pm {
namespace {

TEST(SdlHapticsTest, PulsesAreSafeWithoutADeviceAndAfterSdlHasQuit) {
    Log::SetEchoToStderr(false);
    {
        SdlHaptics haptics;
        if (haptics.available()) GTEST_SKIP() << "a real haptic device is attached";
        haptics.LightImpact();
        SDL_Quit();
        haptics.LightImpact();
    }
    SDL_Quit();
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace pm
