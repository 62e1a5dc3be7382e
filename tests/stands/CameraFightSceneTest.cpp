// The camera test scene with the fight rig (tests/data/cameras/fight) run by the game executable: its script sets
// the rig's triggers in the order of a fight and waits for each shot to be live with its blend over (a wait that
// runs out fails the script); two headless runs move the game camera the same way frame by frame. In the window
// each shot holds its fighters whole, and the silhouette pictures show the three enemies framed in their cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"
#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

class CameraFightScene : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path exe = engine::testing::GameExecutable();
        if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
        m_dir = fs::temp_directory_path() / ("posefight-camera-fight-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    engine::testing::ChildResult Run(const std::string& name, bool window) {
        const std::string data = POSEFIGHT_TEST_DATA;
        std::vector<std::string> args = {"--content", data + "/cameras/fight", "--data-dir", (m_dir / name).string(),
                                         "--script", data + "/cameras/fight.script"};
        if (window) return test_support::RunWindowedGame(args, m_dir / name, std::chrono::seconds(240));
        args.insert(args.begin(), "--headless");
        engine::testing::ChildOptions options;
        options.timeout = std::chrono::seconds(240);
        options.workingDir = m_dir;
        return engine::testing::RunChild(engine::testing::GameExecutable(), args, m_dir / (name + ".txt"), options);
    }
    static std::vector<std::string> Trace(const std::string& output) {
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (const auto at = line.find("Camera trace: "); at != std::string::npos) lines.push_back(line.substr(at));
        return lines;
    }
    fs::path m_dir;
};

TEST_F(CameraFightScene, EachShotIsLiveAfterItsBlendAndTwoRunsMoveTheCameraTheSame) {
    const engine::testing::ChildResult first = Run("first", false);
    ASSERT_TRUE(first.started && !first.timedOut) << first.output;
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Script: camera fight done"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("[warning] /"), std::string::npos) << "a content problem:\n" << first.output;
    EXPECT_NE(first.output.find("CameraFightStand: 3 silhouettes shown."), std::string::npos);
    EXPECT_NE(first.output.find("CameraFightStand: 'Enemy3' was killed; 0 enemies stand."), std::string::npos);

    const engine::testing::ChildResult second = Run("second", false);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> a = Trace(first.output), b = Trace(second.output);
    ASSERT_GT(a.size(), 600u) << "a line a frame from the start of the script";
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "the runs part at line " << i;
}

// The fighters' colours in a shot: the player's purple top, the enemies' orange tops.
bool Purple(const unsigned char* p) { return p[2] > p[0] + 50 && p[2] > p[1] + 80 && p[0] > 60; }
bool Orange(const unsigned char* p) { return p[0] > 200 && p[1] > 110 && p[1] < 200 && p[2] < 130; }

TEST_F(CameraFightScene, InTheWindowEveryShotHoldsItsFightersWholeAndTheSilhouettesShowTheThreeEnemies) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    const engine::testing::ChildResult run = Run("window", true);
    ASSERT_TRUE(run.started && !run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    struct Shot {
        const char* file;
        bool player, enemies;
    };
    const Shot shots[] = {{"fight-menu.png", true, true},      {"fight-enemy-pose.png", false, true},
                          {"fight-user-pose.png", true, false}, {"fight-run-pose.png", true, true},
                          {"fight-result.png", true, false}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        const test_support::Picture picture(m_dir / "window" / shot.file);
        ASSERT_TRUE(picture.Loaded());
        const int w = picture.Width(), h = picture.Height();
        ASSERT_EQ(w, 540);
        auto inside = [&](bool (*colour)(const unsigned char*)) { return picture.CountIf(0, 0, w, h, colour); };
        // Nothing of a fighter within 3 pixels of the picture's edges: no one is cut off.
        auto atEdges = [&](bool (*colour)(const unsigned char*)) {
            return picture.CountIf(0, 0, w, 3, colour) + picture.CountIf(0, h - 3, w, h, colour) +
                   picture.CountIf(0, 0, 3, h, colour) + picture.CountIf(w - 3, 0, w, h, colour);
        };
        if (shot.player) {
            EXPECT_GT(inside(Purple), 200) << "the player is in the shot";
            EXPECT_EQ(atEdges(Purple), 0);
        }
        if (shot.enemies) {
            EXPECT_GT(inside(Orange), 200) << "an enemy is in the shot";
            EXPECT_EQ(atEdges(Orange), 0);
        }
    }

    // The three cards under the top bar, each with a dark silhouette inside its picture: the pictures share one
    // ground line (every one has feet on its bottom rows) and one range (the tallest reaches the top), and no
    // silhouette touches its picture's sides.
    const test_support::Picture silhouettes(m_dir / "window" / "fight-silhouettes.png");
    ASSERT_TRUE(silhouettes.Loaded());
    auto dark = [](const unsigned char* p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; };
    int reachingTheTop = 0;
    for (int card = 0; card < 3; ++card) {
        SCOPED_TRACE(card);
        const int x0 = 48 + 160 * card, x1 = x0 + 124, y0 = 103, y1 = 257;
        EXPECT_GT(silhouettes.CountIf(x0, y0, x1, y1, dark), 800) << "a silhouette fills the picture";
        EXPECT_EQ(silhouettes.CountIf(x0, y0, x0 + 2, y1 - 16, dark), 0) << "left side";
        EXPECT_EQ(silhouettes.CountIf(x1 - 2, y0, x1, y1 - 16, dark), 0) << "right side";
        EXPECT_GT(silhouettes.CountIf(x0, y1 - 8, x1, y1, dark), 20) << "feet on the common ground line";
        if (silhouettes.CountIf(x0, y0, x1, y0 + 4, dark) > 0) ++reachingTheTop;
        EXPECT_GT(silhouettes.CountIf(x0 - 8, y0 - 8, x0 - 2, y1, [](const unsigned char* p) {
                      return p[0] > 230 && p[1] > 230 && p[2] > 230;
                  }),
                  500)
            << "the light card around it";
    }
    EXPECT_GE(reachingTheTop, 1) << "the tallest silhouette fills its picture to the top";
}

}  // namespace
}  // namespace GameTests
