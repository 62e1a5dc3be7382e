// The executable, headless on the test content set, driven by scripts: three levels through to the menu, then
// a second run on the same saved data that continues where the first stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameCoreTestSupport.h"
#include "engine/ContentCheck.h"
#include "engine/LayerSettings.h"
#include "engine/testing/ChildProcess.h"

namespace gamecore_test {
namespace {

// Covers the shipped content path from two sides: a content check run inside the test process, and
// the real executable started twice on one data folder. Each run plays a script and exits, after
// which the test reads the saved profile straight from the preferences store. The second run
// depends on what the first one saved, so their order matters.
constexpr const char* kUserKey = "Modules.Core.Modules.Scripts.Model.User.User";

TEST(GameCoreContent, TheTestContentSetHasNoProblems) {
    RegisterTypes();
    const auto problems =
        engine::CheckContent(TestData("game"), [](engine::Runtime& rt) { engine::LayerSettings::Apply(rt); });
    std::string listed;
    for (const auto& p : problems) listed += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << listed;
}

/// The saved profile in the data folder `dir`.
nlohmann::json SavedUser(const fs::path& dir) {
    auto prefs = engine::Preferences::Open(dir / "preferences.sqlite");
    // Parsing without exceptions turns missing or broken text into a discarded value, which the
    // caller catches with is_object().
    return nlohmann::json::parse(prefs->GetString(kUserKey), nullptr, false);
}

TEST(GameFlowRun, TheTestLevelsPlayToTheMenuAndASecondRunContinuesWhereTheFirstStopped) {
    // One folder serves both runs; a fresh one for the second would start again at level one.
    modules_test::TempFolder data;
    const fs::path exe = engine::testing::GameExecutable();
    ASSERT_TRUE(fs::exists(exe)) << exe;
    auto run = [&](const std::string& script) {
        return engine::testing::RunChild(exe,
                                         {"--headless", "--content", TestData("game").string(), "--data-dir",
                                          data.Path().string(), "--script", TestData("scripts/" + script).string()},
                                         data.Path() / (script + ".log"));
    };

    const auto first = run("three_levels.script");
    ASSERT_TRUE(first.started);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Script finished."), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    nlohmann::json user = SavedUser(data.Path());
    ASSERT_TRUE(user.is_object());
    // Three wins take the index from 0 to 3. The number is written at level start, so it still
    // names the third level.
    EXPECT_EQ(user["CurrentLevelIndex"]["Value"], 3);
    EXPECT_EQ(user["CurrentLevelNumber"], 3);
    EXPECT_EQ(user["CurrentSubLevel"]["Value"], 0);
    EXPECT_EQ(user["AttemptsLevel"], 2);
    EXPECT_EQ(user["AttemptsCount"], 2) << "the third level was lost once";

    const auto second = run("next_level.script");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    user = SavedUser(data.Path());
    EXPECT_EQ(user["CurrentLevelIndex"]["Value"], 4);
    EXPECT_EQ(user["AttemptsLevel"], 3);
    // The attempts count starts over with each new level: 2 after the lost third level, 1 after
    // the fourth.
    EXPECT_EQ(user["AttemptsCount"], 1);
}

}  // namespace
}  // namespace gamecore_test
