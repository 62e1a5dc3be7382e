// The physics stand (tests/data/physics/scene) in the game's window: loose crates, balls and slabs on a floor
// and a bar sweeping them, drawn as they are (no collider outlines needed), on a content set that holds the
// start-up resources, so the run logs no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"
#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

class PhysicsStand : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path exe = engine::testing::GameExecutable();
        if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
        m_dir = fs::temp_directory_path() / ("posefight-physics-stand-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    std::vector<std::string> Args(int frames) const {
        return {"--content", std::string(POSEFIGHT_TEST_DATA) + "/physics/scene", "--data-dir",
                (m_dir / "data").string(), "--frames", std::to_string(frames)};
    }
    fs::path m_dir;
};

TEST_F(PhysicsStand, StartsWithoutAnError) {
    std::vector<std::string> args = Args(120);
    args.push_back("--headless");
    engine::testing::ChildOptions options;
    options.workingDir = m_dir;
    const auto run = engine::testing::RunChild(engine::testing::GameExecutable(), args, m_dir / "out.txt", options);
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Scene 'PhysicsTest' loaded."), std::string::npos) << run.output;
}

// Two thirds of a second in, before the bar reaches them: the orange crates, the blue balls and the red slabs
// are on screen.
TEST_F(PhysicsStand, ShowsItsPiecesInTheWindow) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    std::vector<std::string> args = Args(40);
    args.insert(args.end(), {"--screenshot", (m_dir / "shot.png").string()});
    const auto run = test_support::RunWindowedGame(args, m_dir);
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const test_support::Picture shot(m_dir / "shot.png");
    ASSERT_TRUE(shot.Loaded());
    const int w = shot.Width(), h = shot.Height();
    auto count = [&](auto test) { return shot.CountIf(0, 0, w, h, test); };
    const int crates = count([](const unsigned char* p) { return p[0] > 170 && p[1] > 110 && p[1] < 200 && p[2] < 130; });
    const int balls = count([](const unsigned char* p) { return p[2] > 200 && p[0] < 140 && p[1] > 90 && p[1] < 190; });
    const int slabs = count([](const unsigned char* p) { return p[0] > 200 && p[1] < 120 && p[2] < 120; });
    RecordProperty("crates", crates);
    RecordProperty("balls", balls);
    RecordProperty("slabs", slabs);
    EXPECT_GT(crates, 5000) << "the crates";
    EXPECT_GT(balls, 1500) << "the balls";
    EXPECT_GT(slabs, 300) << "the slabs";
}

}  // namespace
}  // namespace GameTests
