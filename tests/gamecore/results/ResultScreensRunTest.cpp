// The result screens end to end: the executable, headless on the test content set with the desktop stand-in
// host, driven by scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/Preferences.h"
#include "engine/testing/ChildProcess.h"
#include "gamecore/GameCoreTestSupport.h"

namespace gamecore_test::results {
namespace {

/// The coins of the saved profile in the data folder `dir`; -1 when there are none.
double SavedCoins(const fs::path& dir) {
    auto prefs = engine::Preferences::Open(dir / "preferences.sqlite");
    const nlohmann::json user =
        nlohmann::json::parse(prefs->GetString("Modules.Core.Modules.Scripts.Model.User.User"), nullptr, false);
    if (!user.is_object()) return -1;
    for (const auto& item : user.value("Items", nlohmann::json::array()))
        if (item.value("Id", "") == "Coins") return item.value("Value", -1.0);
    return -1;
}

engine::testing::ChildResult RunGame(const fs::path& data, const std::string& script) {
    return engine::testing::RunChild(engine::testing::GameExecutable(),
                                     {"--headless", "--content", TestData("game").string(), "--data-dir",
                                      data.string(), "--script", TestData("scripts/" + script).string()},
                                     data / (script + ".log"));
}

TEST(ResultScreensRun, AWonLevelsCoinsAreMultipliedByTheSimulatedVideoAndSavedBeforeTheMenu) {
    modules_test::TempFolder data;
    const auto run = RunGame(data.Path(), "results_win.script");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Script: results win done"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("double_mfzs--- 视频状态Success"), std::string::npos) << "the host's answer";
    // The first test level earns 120 coins; the game's table offers x2 on the first level.
    EXPECT_EQ(SavedCoins(data.Path()), 240.0);
}

TEST(ResultScreensRun, ALostLevelsRestartPanelTimesOutIntoTheResultWithTheLoseTitleAndThenTheMenu) {
    modules_test::TempFolder data;
    const auto run = RunGame(data.Path(), "results_lose.script");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Script: results lose done"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(SavedCoins(data.Path()), 0.0) << "a lost level pays nothing";
}

}  // namespace
}  // namespace gamecore_test::results
