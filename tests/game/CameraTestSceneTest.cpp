// The camera test scene (tests/data/cameras/scene) in the game's window: its script fires the selector's
// trigger and takes three pictures. The game camera moves from behind the player to a high shot framing both
// fighters, so the enemy's red accents travel right across the picture, and the mid-blend picture has them
// between the two.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/ContentCheck.h"
#include "engine/LayerSettings.h"
#include "game/GameTypes.h"
#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

struct RedSpot {
    int count = 0;
    double x = 0.0;  // mean column of the red pixels
};

// The enemy's accents: red well above green and blue (the crates' orange and the hair's brown are not).
RedSpot FindRed(const fs::path& file, int& width) {
    const test_support::Picture picture(file);
    RedSpot spot;
    width = picture.Width();
    if (!picture.Loaded()) return spot;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const unsigned char* p = picture.At(x, y);
            if (p[0] - p[1] > 80 && p[0] - p[2] > 80) {
                ++spot.count;
                spot.x += x;
            }
        }
    if (spot.count > 0) spot.x /= spot.count;
    return spot;
}

// Headless too: the scene's own files and the game content it links to load without a problem.
TEST(CameraTestScene, ContentHasNoProblems) {
    Game::RegisterGameTypes();
    const auto problems = engine::CheckContent(std::string(POSEFIGHT_TEST_DATA) + "/cameras/scene",
                                               [](engine::Runtime& rt) { engine::LayerSettings::Apply(rt); });
    std::string listed;
    for (const auto& p : problems) listed += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s):" << listed;
}

TEST(CameraTestScene, TheSelectorsTriggerBlendsTheGameCameraToTheOtherShot) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    const fs::path dir = fs::temp_directory_path() / ("posefight-camera-scene-" + std::to_string(getpid()));
    const std::string data = POSEFIGHT_TEST_DATA;
    // The script's pictures land in `dir`.
    engine::testing::ChildResult run = test_support::RunWindowedGame(
        {"--content", data + "/cameras/scene", "--data-dir", (dir / "data").string(), "--script",
         data + "/cameras/switch.script"},
        dir);
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Script: camera switch done"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning] /"), std::string::npos) << "a content problem:\n" << run.output;

    int w = 0;
    const RedSpot before = FindRed(dir / "cameras-before.png", w);
    ASSERT_EQ(w, 540);
    const RedSpot mid = FindRed(dir / "cameras-mid.png", w);
    const RedSpot after = FindRed(dir / "cameras-after.png", w);
    ASSERT_GT(before.count, 20);
    ASSERT_GT(mid.count, 20);
    ASSERT_GT(after.count, 20);
    // Before: the enemy near the middle, seen past the player; after: at the right of the high shot.
    EXPECT_NEAR(before.x, 270.0, 60.0);
    EXPECT_GT(after.x, before.x + 100.0);
    EXPECT_GT(mid.x, before.x + 20.0) << "the mid-blend picture has moved on";
    EXPECT_LT(mid.x, after.x - 20.0) << "but not all the way";

    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace GameTests
