// A whole run of the game in this process, headless: what it leaves behind when it quits.
#include "app/Application.h"

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "config/Config.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/TempDir.h"

namespace pm {
namespace {

TEST(ApplicationTest, QuittingEndsTheConfigurationForWhatTearsDownAfter) {
    test::TempDir data;
    Singleton<Config>::ResetForTesting();
    Log::SetEchoToStderr(false);
    CommandLine cl;
    cl.headless = true;
    cl.frames = 3;
    cl.dataDir = data.path().string();
    cl.assets = PEBBLEMOOR_ASSETS;
    cl.level = LevelChoice{1, 0};
    ASSERT_EQ(Application().Run(cl, PEBBLEMOOR_BINARY), 0);
    Log::OpenFile("");  // the run's log lives in a folder that goes with this test

    LogCapture log;
    EXPECT_EQ(Config::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING,
                             "[Singleton] Instance 'Config' already destroyed. Returning null."));
    Singleton<Config>::ResetForTesting();
    Log::SetEchoToStderr(true);
    Random::SetFixedSeed(std::nullopt);
    Time::Reset();
}

}  // namespace
}  // namespace pm
