// The pose view (tests/data/poseview) in the game's window: a script drags the doll's right-hand handle up, on
// past its clamp, and lets go; its own checks (the hand reaching the handle, the handle at the clamp's corner,
// the handle back on the hand after its glide) must hold, and the three screenshots show the arm raised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

/// Pixels of the doll's white within [x0, x1) x [y0, y1) (from the top-left) of a PNG; -1 when it cannot be read.
int WhitePixels(const fs::path& file, int x0, int y0, int x1, int y1) {
    const test_support::Picture picture(file);
    if (!picture.Loaded()) return -1;
    return picture.CountIf(x0, y0, x1, y1, [](const unsigned char* c) {
        return c[0] > 200 && c[1] > 200 && c[2] > 200 && std::abs(c[2] - c[0]) < 30;
    });
}

TEST(PoseView, AScriptedDragOfTheRightHandRaisesTheArmStopsAtTheClampAndGlidesBack) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    const fs::path dir = fs::temp_directory_path() / ("posefight-pose-view-" + std::to_string(getpid()));
    const std::string data = POSEFIGHT_TEST_DATA;
    engine::testing::ChildResult run = test_support::RunWindowedGame(
        {"--content", data + "/poseview", "--data-dir", (dir / "data").string(), "--script",
         data + "/poseview/scripts/drag_right_hand.script"},
        dir);
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    // Where the raised hand is in the 540x960 picture, above the shoulder and forward of the face.
    const int start = WhitePixels(dir / "pose_start.png", 315, 280, 380, 345);
    const int mid = WhitePixels(dir / "pose_mid.png", 315, 280, 380, 345);
    const int end = WhitePixels(dir / "pose_end.png", 315, 280, 380, 345);
    ASSERT_GE(start, 0);
    EXPECT_GT(mid, start + 300) << "the hand raised mid-drag";
    EXPECT_GT(end, start + 300) << "the arm stays posed where the hand could reach";

    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace GameTests
