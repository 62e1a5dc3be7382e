// The fighters' arena test scene (tests/data/arena) run headless by the game executable: the player's fighter
// arms its chosen pair, both enemies blend into their stored poses with a nickname each, and the training dummy
// dies of the scripted hit with its voxels flying.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

TEST(ArenaScene, ThePlayerIsArmedTheEnemiesStandInTheirPosesAndTheDummyFallsToTheHit) {
    const fs::path exe = engine::testing::GameExecutable();
    if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
    const fs::path dir = fs::temp_directory_path() / ("posefight-arena-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string data(POSEFIGHT_TEST_DATA);
    engine::testing::ChildOptions options;
    options.timeout = std::chrono::seconds(180);
    options.workingDir = dir;
    const engine::testing::ChildResult run = engine::testing::RunChild(
        exe, {"--headless", "--content", data + "/arena", "--data-dir", (dir / "data").string(), "--script",
              data + "/arena/hit.script"},
        dir / "arena.txt", options);
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_TRUE(run.started && !run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Arena: the player holds 2 hand item(s)."), std::string::npos) << run.output;

    static const std::regex posed(R"(Arena: '(\w+)' \(([^)]+)\) stands in its pose with (\d+) hand item)");
    std::set<std::string> enemies, nicknames;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), posed); it != std::sregex_iterator(); ++it) {
        enemies.insert((*it)[1].str());
        nicknames.insert((*it)[2].str());
        EXPECT_GT(std::stoi((*it)[3].str()), 0) << (*it)[1].str() << " holds its pose's weapon set";
        EXPECT_LE((*it)[2].str().size(), 12u);
    }
    EXPECT_EQ(enemies, (std::set<std::string>{"EnemyKick", "EnemyLunge"})) << run.output;
    EXPECT_EQ(nicknames.size(), 2u) << "no two enemies share a nickname";
    EXPECT_NE(run.output.find("hit-dummy: 'Dummy' was hit; its voxels fly."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Script: arena done"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace GameTests
