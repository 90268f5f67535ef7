// Haptics with no vibrating device (this machine, most desktops): pulses are dropped, the
// service gives back the SDL subsystem it took, and it may outlive SDL itself (the window
// shuts SDL down before the scene goes) without bringing SDL back.
#include "platform/backend/sdl/SdlHaptics.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace pm {
namespace {

class SdlHapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        SDL_Quit();  // whatever an earlier test left running
    }
    void TearDown() override {
        SDL_Quit();
        Log::SetEchoToStderr(true);
    }
    static bool HapticsRunning() { return SDL_WasInit(SDL_INIT_HAPTIC) != 0; }
};

TEST_F(SdlHapticsTest, WithoutADeviceAPulseIsDroppedAndTheSubsystemGoesWithTheService) {
    {
        SdlHaptics haptics;
        if (haptics.available()) GTEST_SKIP() << "a real haptic device is attached";
        ASSERT_TRUE(HapticsRunning()) << "the service could not start SDL's haptics";
        haptics.LightImpact();
        EXPECT_TRUE(HapticsRunning());
    }
    EXPECT_FALSE(HapticsRunning());
}

TEST_F(SdlHapticsTest, APulseAndTheEndAfterSdlHasQuitLeaveSdlDown) {
    {
        SdlHaptics haptics;
        if (haptics.available()) GTEST_SKIP() << "a real haptic device is attached";
        SDL_Quit();
        haptics.LightImpact();
        EXPECT_FALSE(HapticsRunning());
    }
    EXPECT_FALSE(HapticsRunning());
    EXPECT_EQ(SDL_WasInit(0), 0u) << "nothing of SDL came back";
}

}  // namespace
}  // namespace pm
