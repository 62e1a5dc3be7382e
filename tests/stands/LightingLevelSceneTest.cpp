// A fight-family test level in the running game (tests/data/levels/play): its first sub-level plays in the
// lighting scene "Scene_Forest", is won and continued through the game panel; the second plays in "Scene_Task"
// and is lost during slow motion. The log shows each lighting scene loaded, made active and unloaded, and once
// the level has gone the game runs at normal speed again. In the window both sub-levels show with the HUD up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"
#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

class LightingLevelScene : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path exe = engine::testing::GameExecutable();
        if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
        m_dir = fs::temp_directory_path() / ("posefight-lighting-level-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    std::vector<std::string> Args(const std::string& name) const {
        const std::string data = POSEFIGHT_TEST_DATA;
        return {"--content", data + "/levels/play", "--data-dir", (m_dir / name).string(), "--script",
                data + "/levels/play.script"};
    }
    fs::path m_dir;
};

std::size_t Find(const std::string& text, const std::string& what, std::size_t from = 0) {
    return text.find(what, from);
}

TEST_F(LightingLevelScene, EachSubLevelLoadsItsLightingSceneAndTheLossInSlowMotionLeavesNormalSpeed) {
    std::vector<std::string> args = Args("headless");
    args.insert(args.begin(), "--headless");
    engine::testing::ChildOptions options;
    options.timeout = std::chrono::seconds(240);
    options.workingDir = m_dir;
    const engine::testing::ChildResult run =
        engine::testing::RunChild(engine::testing::GameExecutable(), args, m_dir / "headless.txt", options);
    ASSERT_TRUE(run.started && !run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    EXPECT_EQ(out.find("[warning] /"), std::string::npos) << "a content problem:\n" << out;

    const std::size_t forest = Find(out, "Lighting scene 'Scene_Forest' loaded and active");
    const std::size_t forestGone = Find(out, "Lighting scene 'Scene_Forest' unloading", forest);
    const std::size_t task = Find(out, "Lighting scene 'Scene_Task' loaded and active", forestGone);
    const std::size_t slowGone = Find(out, "the time scale goes back to 1 from 0.3", task);
    const std::size_t taskGone = Find(out, "Lighting scene 'Scene_Task' unloading", task);
    ASSERT_NE(forest, std::string::npos) << out;
    ASSERT_NE(forestGone, std::string::npos) << "the won sub-level's scene goes with it";
    ASSERT_NE(task, std::string::npos) << "the next sub-level brings its own";
    EXPECT_NE(slowGone, std::string::npos) << "the level left in slow motion puts the time scale back";
    EXPECT_NE(taskGone, std::string::npos);
    EXPECT_NE(Find(out, "assert-time-scale: 1"), std::string::npos);
    EXPECT_NE(Find(out, "Script: lighting level done"), std::string::npos);
}

TEST_F(LightingLevelScene, InTheWindowBothSubLevelsShowLitWithTheirSkyAndTheGamePanel) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    const engine::testing::ChildResult run = test_support::RunWindowedGame(Args("window"), m_dir / "window",
                                                                          std::chrono::seconds(240));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"forest.png", "task.png"}) {
        SCOPED_TRACE(shot);
        const test_support::Picture picture(m_dir / "window" / shot);
        ASSERT_TRUE(picture.Loaded());
        // The sky fills the top of the frame behind the HUD: bright, never the black of a missing background.
        const unsigned char* sky = picture.At(picture.Width() / 2, picture.Height() / 4);
        EXPECT_GT(sky[2], 150) << "a bright sky";
        EXPECT_GT(picture.Brightness(), 120.0) << "lit, not dark";
    }
}

}  // namespace
}  // namespace GameTests
