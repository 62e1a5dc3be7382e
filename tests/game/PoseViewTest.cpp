// The pose view (tests/data/poseview) in the game's window: a script drags the doll's right-hand handle up, on
// past its clamp, and lets go; its own checks (the hand reaching the handle, the handle at the clamp's corner,
// the handle back on the hand after its glide) must hold, and the three screenshots show the arm raised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace GameTests {
namespace {

namespace fs = std::filesystem;

/// Pixels of the doll's white within [x0, x1) x [y0, y1) (from the top-left) of a PNG; -1 when it cannot be read.
int WhitePixels(const fs::path& file, int x0, int y0, int x1, int y1) {
    int w = 0, h = 0, n = 0;
    unsigned char* p = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!p) return -1;
    int count = 0;
    for (int y = y0; y < y1 && y < h; ++y)
        for (int x = x0; x < x1 && x < w; ++x) {
            const unsigned char* c = p + (static_cast<std::size_t>(y) * w + x) * 3;
            if (c[0] > 200 && c[1] > 200 && c[2] > 200 && std::abs(c[2] - c[0]) < 30) ++count;
        }
    stbi_image_free(p);
    return count;
}

TEST(PoseView, AScriptedDragOfTheRightHandRaisesTheArmStopsAtTheClampAndGlidesBack) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: DISPLAY is not set";
    const fs::path exe = engine::testing::GameExecutable();
    if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
    const fs::path dir = fs::temp_directory_path() / ("posefight-pose-view-" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine::testing::ChildOptions options;
    options.env = {{"DISPLAY", display}};
    options.workingDir = dir;
    options.timeout = std::chrono::seconds(120);
    const std::string data = POSEFIGHT_TEST_DATA;
    engine::testing::ChildResult run = engine::testing::RunChild(
        exe,
        {"--content", data + "/poseview", "--data-dir", (dir / "data").string(), "--script",
         data + "/poseview/scripts/drag_right_hand.script"},
        dir / "out.txt", options);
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
