// The fighters' test scene (tests/data/duel) run by the game executable: two armed fighters run at each other
// on "OnPush" under time scale 0.3; one dies once, its body breaks into pieces, and a second run gives the same
// loser and the same kill frame. Every run steps a fixed 1/60 s a frame (the window ones through --fixed-step), so
// the frames compare exactly and frame 420 is the same moment on a loaded machine; the window run checks the
// picture after the kill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"
#define STB_IMAGE_IMPLEMENTATION  // the one definition in the stands tests
#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

struct DuelRun {
    bool ok = false;
    std::string output;
    std::vector<std::string> kills;  ///< "<fighter>@<frame>", one per "PersonKilled"
    int releasedPieces = -1;         ///< of the last body released with a kill
};

DuelRun RunDuel(const fs::path& dir, const std::string& name, int frames, const std::vector<std::string>& extra = {}) {
    DuelRun r;
    const fs::path exe = engine::testing::GameExecutable();
    std::vector<std::string> args = {"--content", std::string(POSEFIGHT_TEST_DATA) + "/duel", "--data-dir",
                                     (dir / name).string(), "--frames", std::to_string(frames), "--log-level", "debug"};
    args.insert(args.end(), extra.begin(), extra.end());
    engine::testing::ChildOptions options;
    options.timeout = std::chrono::seconds(180);
    options.workingDir = dir;  // where a script's screenshots go
    if (const char* display = std::getenv("DISPLAY"); display && *display) options.env = {{"DISPLAY", display}};
    const engine::testing::ChildResult child = engine::testing::RunChild(exe, args, dir / (name + ".txt"), options);
    r.output = child.output;
    r.ok = child.started && !child.timedOut && child.exitCode == 0;
    static const std::regex kill(R"(Duel: '([^']+)' killed at frame (\d+))");
    static const std::regex pieces(R"(released into (\d+) loose piece)");
    for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), kill); it != std::sregex_iterator(); ++it)
        r.kills.push_back((*it)[1].str() + "@" + (*it)[2].str());
    for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), pieces); it != std::sregex_iterator(); ++it)
        r.releasedPieces = std::stoi((*it)[1].str());
    return r;
}

class DuelScene : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path exe = engine::testing::GameExecutable();
        if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
        m_dir = fs::temp_directory_path() / ("posefight-duel-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

TEST_F(DuelScene, OneFighterDiesOnceAndItsBodyBreaksTheSameWayInTwoRuns) {
    const DuelRun first = RunDuel(m_dir, "first", 600, {"--headless"});
    ASSERT_TRUE(first.ok) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Duel: the fighters meet at frame"), std::string::npos) << first.output;
    ASSERT_EQ(first.kills.size(), 1u) << first.output;
    EXPECT_GT(first.releasedPieces, 1) << first.output;

    const DuelRun second = RunDuel(m_dir, "second", 600, {"--headless"});
    ASSERT_TRUE(second.ok) << second.output;
    EXPECT_EQ(second.kills, first.kills);
    EXPECT_EQ(second.releasedPieces, first.releasedPieces);
}

// The picture after the kill: the two fighters have met mid-floor and the loser's pieces, its hair among
// them, lie on the floor (before the meeting both heads are well above it).
TEST_F(DuelScene, InTheWindowTheLosersPiecesLieOnTheFloorAfterTheKill) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    const fs::path shot = m_dir / "after.png";
    const DuelRun run =
        RunDuel(m_dir, "window", 422, {"--fixed-step", "--screenshot", shot.string(), "--screenshot-frame", "420"});
    ASSERT_TRUE(run.ok) << run.output;
    ASSERT_EQ(run.kills.size(), 1u) << run.output;
    // On its fixed step the window plays the duel frame for frame as a headless run does, whatever the load.
    const DuelRun headless = RunDuel(m_dir, "window-headless", 422, {"--headless"});
    EXPECT_EQ(run.kills, headless.kills);
    const test_support::Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    const int w = picture.Width(), h = picture.Height();
    auto count = [&](test_support::Rgb c, int tolerance, int y0, int y1) { return picture.Count(c, tolerance, 0, y0, w, y1); };
    const int floorTop = h * 52 / 100, floorBottom = h * 69 / 100;
    EXPECT_GT(count({0xF4, 0xE9, 0xD8}, 20, floorTop, floorBottom), w * (floorBottom - floorTop) / 3) << "the floor";
    EXPECT_GT(count({0x7A, 0x52, 0x30}, 45, floorTop, floorBottom), 300) << "the loser's hair on the floor";
    EXPECT_GT(count({0xF0, 0xF4, 0xF8}, 30, floorTop, floorBottom), 1500) << "white body pieces";
}

// The scripted break (tests/data/duel/burst.script): mid-run, before the fighters meet, "break-fighter Enemy"
// breaks the enemy into loose pieces with its body-shaped burst. Before it, the space around the enemy holds
// only its intact body; after it, the burst's particles in the body's colours (white, the red accent, the
// brown hair) are strewn through the sky around it, and nobody was killed by a blade.
TEST_F(DuelScene, InTheWindowAScriptedBreakStrewsTheBodysBurstAroundTheEnemy) {
    if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
    const DuelRun run = RunDuel(m_dir, "burst", 1200,
                                {"--fixed-step", "--script", std::string(POSEFIGHT_TEST_DATA) + "/duel/burst.script"});
    ASSERT_TRUE(run.ok) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("break-fighter: 'Enemy' broke into pieces."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Script: burst done"), std::string::npos) << run.output;
    EXPECT_TRUE(run.kills.empty()) << "the break came before the blades met";
    EXPECT_GT(run.releasedPieces, 1) << run.output;

    struct Counts {
        int notSky = 0;  ///< in the right half's band above the floor
        int red = 0;     ///< the red accent's colour there
    };
    auto measure = [](const fs::path& file) {
        Counts c;
        const test_support::Picture picture(file);
        EXPECT_TRUE(picture.Loaded()) << file;
        if (!picture.Loaded()) return c;
        const int w = picture.Width(), h = picture.Height();
        const int x0 = w / 2, y0 = h * 30 / 100, y1 = h * 53 / 100;
        c.notSky = picture.CountIf(x0, y0, w, y1, [](const unsigned char* p) {
            return !(p[2] > 200 && p[0] < 180 && p[1] > 170 && p[2] - p[0] > 50);
        });
        c.red = picture.CountIf(x0, y0, w, y1, [](const unsigned char* p) { return p[0] > 200 && p[1] < 120 && p[2] < 120; });
        return c;
    };
    const Counts before = measure(m_dir / "burst-before.png");
    const Counts after = measure(m_dir / "burst-after.png");
    RecordProperty("notSkyBefore", before.notSky);
    RecordProperty("notSkyAfter", after.notSky);
    RecordProperty("redAfter", after.red);
    EXPECT_GT(before.notSky, 2000) << "the intact enemy stands there";
    EXPECT_GT(after.notSky, before.notSky * 3 / 2) << "before " << before.notSky << ", after " << after.notSky;
    EXPECT_GT(after.red, 20) << "the red accent, on the pieces and the particles";
}

}  // namespace
}  // namespace GameTests
