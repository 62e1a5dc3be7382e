// The render test scene (tests/data/render/scene) and the game scene with a test level (tests/data/render/game)
// in the game's window: the pictures are checked by colour facts of their content (the palette of the sky,
// floor, dolls, weapons, coin, particles and silhouette card), so the checks hold across small changes of
// placement.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

using Shot = test_support::Picture;

/// Pixels whose red stands out from green and blue by `margin` (the red particles and accents) in
/// [x0, x1) x [y0, y1).
int Reddish(const Shot& s, int margin, int x0, int y0, int x1, int y1) {
    return s.CountIf(x0, y0, x1, y1, [margin](const unsigned char* p) { return p[0] - p[1] > margin && p[0] - p[2] > margin; });
}

/// Runs the game in a window on `content` for `frames` frames and saves the last one to `dir`/shot.png; the run
/// must end cleanly, with no error line and no content problem.
void RunAndShoot(const std::string& content, int frames, const fs::path& dir) {
    engine::testing::ChildResult run = test_support::RunWindowedGame(
        {"--content", content, "--data-dir", (dir / "data").string(), "--frames", std::to_string(frames),
         "--screenshot", (dir / "shot.png").string()},
        dir);
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning] /"), std::string::npos) << "a content problem:\n" << run.output;
}

class WindowedRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
        dir = fs::temp_directory_path() /
              ("posefight-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};
using RenderTestScene = WindowedRender;
using GameSceneView = WindowedRender;

TEST_F(RenderTestScene, ShowsTheLitFoggedSceneWithItsOverlayAndSilhouette) {
    ASSERT_NO_FATAL_FAILURE(RunAndShoot(std::string(POSEFIGHT_TEST_DATA) + "/render/scene", 40, dir));
    Shot s(dir / "shot.png");
    ASSERT_TRUE(s.Loaded());
    const int w = s.Width(), h = s.Height();
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);

    // The sky gradient above the runway's far end, the floor's cream in front, and the far floor lost in the
    // fog's horizon colour.
    EXPECT_GT(s.Count({0x7E, 0xC8, 0xF8}, 40, 150, 120, 390, 200), 4000) << "sky";
    EXPECT_GT(s.Count({0xF4, 0xE9, 0xD8}, 20, 0, 780, w, h), 50000) << "floor";
    EXPECT_GT(s.Count({0xDD, 0xF1, 0xFF}, 16, 200, 240, 340, 270), 1000) << "fogged far floor";
    // The dolls: white bodies with the player's blue and the enemy's red accents, and the mace's wood.
    EXPECT_GT(s.Count({0xF0, 0xF4, 0xF8}, 24, 60, 380, 300, 720), 5000) << "white doll";
    EXPECT_GT(s.Count({0x2F, 0x80, 0xED}, 70, 60, 380, 300, 720), 150) << "blue accent";
    EXPECT_GT(s.Count({0x8B, 0x5A, 0x2B}, 45, 0, 0, w, h), 60) << "wooden handle";
    // The particle burst in flight between the fighters.
    EXPECT_GT(Reddish(s, 60, 150, 250, 480, 560), 300) << "particles";
    // The 3D coin in the UI (overlay camera), top left.
    EXPECT_GT(s.Count({0xF2, 0xC9, 0x4C}, 50, 0, 0, 150, 150), 1500) << "coin";
    // The silhouette card, top right: a light card with the enemy as a flat dark figure on it.
    EXPECT_GT(s.Count({255, 255, 255}, 12, 390, 70, 520, 260), 8000) << "card";
    EXPECT_GT(s.Count({0x2B, 0x33, 0x45}, 30, 390, 70, 520, 260), 1500) << "silhouette";
}

// The shipped game scene, its first test level holding a runway, the player's person, an enemy and two hand
// items (tests/data/render/game): the game camera shows them lit and fogged under the sky.
TEST_F(GameSceneView, ShowsItsLevelThroughTheGameCamera) {
    ASSERT_NO_FATAL_FAILURE(RunAndShoot(std::string(POSEFIGHT_TEST_DATA) + "/render/game", 150, dir));
    Shot s(dir / "shot.png");
    ASSERT_TRUE(s.Loaded());
    const int w = s.Width(), h = s.Height();
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    EXPECT_GT(s.Count({0x7E, 0xC8, 0xF8}, 30, 0, 0, w, 120), 30000) << "sky";
    EXPECT_GT(s.Count({0xF4, 0xE9, 0xD8}, 20, 0, 700, w, h), 60000) << "runway";
    EXPECT_GT(s.Count({0xDD, 0xF1, 0xFF}, 16, 180, 245, 360, 280), 1500) << "runway's far end in the fog";
    // The player's person, near and low: a white body with its blue accents; the enemy's red ones further up.
    EXPECT_GT(s.Count({0xF0, 0xF4, 0xF8}, 24, 100, 450, 300, 700), 5000) << "player's body";
    EXPECT_GT(s.Count({0x2F, 0x80, 0xED}, 70, 100, 450, 300, 700), 300) << "player's accents";
    EXPECT_GT(Reddish(s, 80, 250, 250, 400, 450), 40) << "enemy's accents";
}

}  // namespace
}  // namespace GameTests
