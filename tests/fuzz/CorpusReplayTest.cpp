// Every seed input of the fuzz corpus runs once through its target, built with the normal
// compiler: a seed that crashes, hangs or breaks a promise fails the suite, so inputs the
// fuzzer once found stay fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FuzzTargets.h"
#include "support/Files.h"

namespace pm {
namespace {

TEST(CorpusReplayTest, EverySeedRunsThroughItsTarget) {
    for (const fuzz::Target& target : fuzz::TARGETS) {
        std::filesystem::path folder = std::filesystem::path(PEBBLEMOOR_FUZZ_CORPUS) / target.name;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        int seeds = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string data = test::ReadFile(entry.path());
            SCOPED_TRACE(entry.path().string());
            target.run(data);
            ++seeds;
        }
        EXPECT_GT(seeds, 0) << "no seeds for " << target.name;
    }
}

}  // namespace
}  // namespace pm
