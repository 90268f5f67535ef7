// Every resource id the game names resolves in the packaged assets, and one that does not is
// named in the log when the game starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/ids/ResourceCheck.h"
#include "platform/core/Log.h"
#include "spells/SpellTemplates.h"
#include "support/GameFixture.h"

namespace pm {
namespace {

class ResourceCheckTest : public test::GameFixture {};

TEST_F(ResourceCheckTest, EveryIdResolvesInThePackagedAssets) {
    LogCapture log;
    Build();
    EXPECT_EQ(ResourceCheck::Missing(), std::vector<std::string>{});
    EXPECT_FALSE(log.Contains(LogLevel::ERROR, "missing resource"));
}

TEST_F(ResourceCheckTest, ATemplateNobodyRegisteredIsMissing) {
    Resources::ClearTemplates();
    RegisterSpellTemplates();
    std::vector<std::string> missing = ResourceCheck::Missing();
    EXPECT_TRUE(std::ranges::any_of(missing, [](const std::string& m) {
        return m.starts_with("object template \"GUI/AlertButton\"");
    })) << testing::PrintToString(missing);
    Build();  // registers the rest again for the tests after this one
}

struct MissingCase {
    const char* name;
    const char* file;      // removed from a copy of the assets
    const char* expected;  // in the logged error
    friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class MissingResourceTest : public test::GameFixture,
                            public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingResourceTest, IsOneErrorAtStartNamingKindAndId) {
    const MissingCase& c = GetParam();
    test::TempDir copy;
    std::filesystem::copy(PEBBLEMOOR_ASSETS, copy.path(), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(copy.path() / c.file)) << c.file;
    Resources::SetRoot(copy.path());
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, std::string("missing resource: ") + c.expected));
    EXPECT_EQ(ResourceCheck::Missing().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingResourceTest,
    ::testing::Values(MissingCase{"Model", "Objects/Characters/enemy7.gltf",
                                  "model \"Objects/Characters/enemy7\""},
                      // The block's model and material share a path; each is checked for itself.
                      MissingCase{"Material", "Objects/Terrain/block.json",
                                  "material \"Objects/Terrain/block\""},
                      MissingCase{"Picture", "Textures/GUI/stick_ring.png",
                                  "picture \"Textures/GUI/stick_ring\""},
                      MissingCase{"Sound", "Sounds/Ice Hit.wav", "sound \"Sounds/Ice Hit\""},
                      MissingCase{"Font", "AldotheApache.ttf", "font \"AldotheApache\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pm
