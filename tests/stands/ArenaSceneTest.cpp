// The fighters' arena test scene (tests/data/arena) run headless by the game executable: the player's fighter
// arms its chosen pair, both enemies blend into their stored poses with a nickname each, and the training dummy
// dies of the scripted hit with its voxels flying. Its frame statistics (--stats), headless and in the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"
#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

const std::string kData(POSEFIGHT_TEST_DATA);

/// Runs the arena headless with `args` after its content and a data folder of its own (removed afterwards).
engine::testing::ChildResult RunArenaHeadless(std::vector<std::string> args) {
    const fs::path dir = fs::temp_directory_path() / ("posefight-arena-" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine::testing::ChildOptions options;
    options.timeout = std::chrono::seconds(180);
    options.workingDir = dir;
    args.insert(args.begin(), {"--headless", "--content", kData + "/arena", "--data-dir", (dir / "data").string()});
    engine::testing::ChildResult run =
        engine::testing::RunChild(engine::testing::GameExecutable(), args, dir / "arena.txt", options);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

TEST(ArenaScene, ThePlayerIsArmedTheEnemiesStandInTheirPosesAndTheDummyFallsToTheHit) {
    const fs::path exe = engine::testing::GameExecutable();
    if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
    const engine::testing::ChildResult run = RunArenaHeadless({"--script", kData + "/arena/hit.script"});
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

/// The value of `key` in the --stats line of `output`; -1 when there is no such line or key.
double Stat(const std::string& output, const std::string& key) {
    static const std::regex line(R"((^|\n)stats: frames=[^\n]*)");
    std::smatch found;
    if (!std::regex_search(output, found, line)) return -1.0;
    const std::string text = found.str();
    const std::regex pair(" " + key + "=([0-9.]+)");
    std::smatch value;
    return std::regex_search(text, value, pair) ? std::stod(value[1].str()) : -1.0;
}

TEST(ArenaScene, AHeadlessRunPrintsItsFrameStatisticsWithThePhysicsStepAndNothingDrawn) {
    const fs::path exe = engine::testing::GameExecutable();
    if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
    const engine::testing::ChildResult run = RunArenaHeadless({"--frames", "90", "--stats"});
    ASSERT_TRUE(run.started && !run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Stat(run.output, "frames"), 90.0) << run.output;
    for (const char* key : {"frame_ms_mean", "frame_ms_p95", "frame_ms_max", "cpu_ms_mean", "all_cpu_ms_mean",
                            "physics_ms_mean"})
        EXPECT_GE(Stat(run.output, key), 0.0) << key << " in\n" << run.output;
    EXPECT_GE(Stat(run.output, "frame_ms_max"), Stat(run.output, "frame_ms_p95"));
    EXPECT_GT(Stat(run.output, "physics_ms_max"), 0.0) << "the fighters' bodies are simulated";
    EXPECT_EQ(Stat(run.output, "draw_calls_max"), 0.0) << "a headless run draws nothing";
    EXPECT_EQ(Stat(run.output, "triangles_max"), 0.0);
}

// Every voxel, particle and repeated mesh part is drawn instanced: the arena, its dummy's voxels flying, stays
// within a hundred draw calls a frame.
TEST(ArenaScene, InTheWindowTheArenaTakesAtMostAHundredDrawCallsAFrame) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    const fs::path dir = fs::temp_directory_path() / ("posefight-arena-window-" + std::to_string(getpid()));
    const engine::testing::ChildResult run = test_support::RunWindowedGame(
        {"--window-size", "1280x960", "--content", kData + "/arena", "--data-dir", (dir / "data").string(), "--script",
         kData + "/arena/stats_window.script", "--stats"},
        dir, std::chrono::seconds(240));
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_TRUE(run.started && !run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("hit-dummy: 'Dummy' was hit; its voxels fly."), std::string::npos) << run.output;
    EXPECT_GT(Stat(run.output, "frames"), 20.0) << run.output;
    EXPECT_GT(Stat(run.output, "draw_calls_max"), 0.0) << run.output;
    EXPECT_LE(Stat(run.output, "draw_calls_max"), 100.0) << run.output;
    // The fighters' meshes, and two triangles for each of the dummy's voxel spheres.
    EXPECT_GT(Stat(run.output, "triangles_max"), 2000.0) << run.output;
}

}  // namespace
}  // namespace GameTests
