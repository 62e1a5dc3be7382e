// The levels-zone test screen (tests/data/zones) in a window: each zone row and each sub-level row shows its
// current level in the current look (yellow) with passed levels (green) before it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"
#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

TEST(ZonesScene, InTheWindowEveryRowShowsItsCurrentLevelAfterItsPassedOnes) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    const fs::path exe = engine::testing::GameExecutable();
    if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
    const fs::path dir = fs::temp_directory_path() / ("posefight-zones-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::testing::ChildOptions options;
    options.timeout = std::chrono::seconds(180);
    options.workingDir = dir;  // where the script's screenshot goes
    if (const char* display = std::getenv("DISPLAY"); display && *display) options.env = {{"DISPLAY", display}};
    const std::vector<std::string> args = {"--content", std::string(POSEFIGHT_TEST_DATA) + "/zones", "--data-dir",
                                           (dir / "data").string(), "--window-size", "540x960", "--script",
                                           std::string(POSEFIGHT_TEST_DATA) + "/zones/zones_window.script"};
    const engine::testing::ChildResult child = engine::testing::RunChild(exe, args, dir / "run.txt", options);
    ASSERT_TRUE(child.started && !child.timedOut && child.exitCode == 0) << child.output;
    EXPECT_EQ(child.output.find("[error]"), std::string::npos) << child.output;

    const test_support::Picture picture(dir / "zones.png");
    ASSERT_TRUE(picture.Loaded());
    const int w = picture.Width(), h = picture.Height();
    // The rows' bands, top to bottom, in hundredths of the height: three zone rows, three sub-level rows.
    const int bands[6][2] = {{15, 24}, {32, 41}, {49, 58}, {66, 73}, {80, 87}, {93, 99}};
    for (int row = 0; row < 6; ++row) {
        const int y0 = h * bands[row][0] / 100, y1 = h * bands[row][1] / 100;
        EXPECT_GT(picture.Count({0xF2, 0xC9, 0x4C}, 24, w / 5, y0, w * 4 / 5, y1), 800) << "row " << row << ": current";
        if (row != 3) {  // the first sub-level row stands on its first sub-level
            EXPECT_GT(picture.Count({0x27, 0xAE, 0x60}, 24, w / 5, y0, w * 4 / 5, y1), 800) << "row " << row << ": passed";
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace GameTests
