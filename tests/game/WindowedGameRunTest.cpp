// The game in its window, driven by scripts: start-up's loading screen, then the framework panels in the
// running game. The pictures are checked by colour facts of our content (palette of the sky, the bar, the
// popups), so the checks hold across small layout changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"
#define STB_IMAGE_IMPLEMENTATION  // the one definition in the game tests
#include "support/Screenshot.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;
using engine::testing::ChildResult;

using test_support::Picture;
using test_support::Rgb;

constexpr Rgb kGreen{0x27, 0xAE, 0x60};
constexpr Rgb kSkyTop{0x7E, 0xC8, 0xF8};

class WindowedGameRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = test_support::WhyNoWindowedGame(); !why.empty()) GTEST_SKIP() << why;
        m_dir = fs::temp_directory_path() / ("posefight-game-run-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    /// Runs the game in its window with a script of tests/data/game/scripts; screenshots land in m_dir.
    ChildResult RunScript(const std::string& script) {
        return RunWith({"--script", std::string(POSEFIGHT_TEST_DATA) + "/game/scripts/" + script});
    }

    /// Runs the game in its window with `args` (a script, a content folder, a window size...); screenshots land
    /// in m_dir.
    ChildResult RunWith(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (m_dir / "data").string()});
        return test_support::RunWindowedGame(args, m_dir);
    }

    /// Started, ended in time and exited 0 (the output is shown when not).
    static ::testing::AssertionResult RanToTheEnd(const ChildResult& run) {
        if (!run.started) return ::testing::AssertionFailure() << "the game did not start";
        if (run.timedOut) return ::testing::AssertionFailure() << "the run timed out:\n" << run.output;
        if (run.exitCode != 0) return ::testing::AssertionFailure() << "exit code " << run.exitCode << ":\n" << run.output;
        return ::testing::AssertionSuccess();
    }
    /// How often `part` stands in `text`.
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    fs::path m_dir;
};

// The bar stands part-way along its track while the start-up phases pass, and the whole loading screen
// is gone once the game scene is in.
TEST_F(WindowedGameRun, LoadingScreenFillsItsBarThenGivesWayToTheGame) {
    ChildResult run = RunScript("loading.script");
    ASSERT_TRUE(RanToTheEnd(run));
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    // The fill's right end on the bar's row, as a fraction of the track (the bar spans the middle 70 % of
    // the window's width).
    bool sawMiddle = false;
    for (int frame = 1; frame <= 8; ++frame) {
        Picture shot(m_dir / ("frame" + std::to_string(frame) + ".png"));
        ASSERT_TRUE(shot.Loaded()) << "frame " << frame << "\n" << run.output;
        int row = -1, rowGreen = 0;
        for (int y = shot.Height() / 2; y < shot.Height(); ++y) {
            const int green = shot.Count(kGreen, 14, 0, y, shot.Width(), y + 1);
            if (green > rowGreen) rowGreen = green, row = y;
        }
        if (row < 0) continue;
        int right = 0;
        for (int x = 0; x < shot.Width(); ++x)
            if (shot.Near(x, row, kGreen, 14)) right = x;
        const double trackLeft = shot.Width() * (1.0 - 760.0 / 1080.0) / 2.0;
        const double fraction = (right - trackLeft) / (shot.Width() * 760.0 / 1080.0);
        if (fraction > 0.2 && fraction < 0.95) sawMiddle = true;
    }
    EXPECT_TRUE(sawMiddle) << "no frame showed the bar part-way";

    Picture loaded(m_dir / "loaded.png");
    ASSERT_TRUE(loaded.Loaded());
    EXPECT_LT(loaded.Count(kGreen, 14), 50) << "the loading bar is still drawn";
    EXPECT_TRUE(loaded.Near(4, 2, kSkyTop, 12));
}

// The overlay darkens the screen around its spinner, the dialogue popup shows its message box with its two
// buttons and goes on its confirm button, and the curtain covers the screen with its badge, then opens.
TEST_F(WindowedGameRun, PanelsShowAndGoInTheRunningGame) {
    ChildResult run = RunScript("panels.script");
    ASSERT_TRUE(RanToTheEnd(run));
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("overlay, dialogue and curtain done"), std::string::npos) << run.output;

    Picture overlay(m_dir / "overlay.png");
    Picture dialogue(m_dir / "dialogue.png");
    Picture closed(m_dir / "closed.png");
    Picture open(m_dir / "open.png");
    ASSERT_TRUE(overlay.Loaded() && dialogue.Loaded() && closed.Loaded() && open.Loaded()) << run.output;
    const int w = open.Width(), h = open.Height();

    // The game with nothing over it: the bright sky.
    EXPECT_TRUE(open.Near(4, 2, kSkyTop, 12));
    EXPECT_GT(open.Brightness(), 200);

    // Overlay: far darker than the sky, with the white ring of the spinner at the centre.
    EXPECT_LT(overlay.Brightness(), open.Brightness() * 0.6);
    EXPECT_GT(overlay.Count({255, 255, 255}, 30, w / 2 - 60, h / 2 - 60, w / 2 + 60, h / 2 + 60), 200);

    // Dialogue: a white box in the middle holding a green and a grey button.
    EXPECT_GT(dialogue.Count({255, 255, 255}, 8, w / 4, h / 3, 3 * w / 4, 2 * h / 3), w * h / 20);
    EXPECT_GT(dialogue.Count(kGreen, 14), 2000);
    EXPECT_GT(dialogue.Count({0xBD, 0xBD, 0xBD}, 14), 2000);

    // Curtain closed: its yellow star badge at the centre; open again: no badge.
    constexpr Rgb kStar{0xF2, 0xC9, 0x4C};
    EXPECT_GT(closed.Count(kStar, 20, w / 2 - 80, h / 2 - 80, w / 2 + 80, h / 2 + 80), 500);
    EXPECT_LT(open.Count(kStar, 20, w / 2 - 80, h / 2 - 80, w / 2 + 80, h / 2 + 80), 20);
}

// A rewarded video of a screen's placement: the stand-in host covers the window with its placeholder video for
// the configured delay, the caller's success runs once, and the journal beside the saved data holds the calls.
TEST_F(WindowedGameRun, ARewardedVideoShowsThePlaceholderThenTheCallersSuccessRunsOnce) {
    ChildResult run = RunScript("rewarded_video.script");
    ASSERT_TRUE(RanToTheEnd(run));
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(Count(run.output, "'not_enough_money' succeeded"), 1) << run.output;

    constexpr Rgb kVideo{20, 23, 33};  // the placeholder's backdrop
    Picture video(m_dir / "video.png");
    Picture after(m_dir / "after.png");
    ASSERT_TRUE(video.Loaded() && after.Loaded()) << run.output;
    const int pixels = video.Width() * video.Height();
    EXPECT_GT(video.Count(kVideo, 6), pixels * 8 / 10) << "the placeholder covers the window";
    EXPECT_GT(video.Count({255, 255, 255}, 30), 200) << "with its label";
    EXPECT_LT(after.Count(kVideo, 6), pixels / 100);
    EXPECT_TRUE(after.Near(4, 2, kSkyTop, 12));

    std::ifstream journal(m_dir / "data" / "host-journal.jsonl");
    ASSERT_TRUE(journal) << "no journal beside the saved data";
    int videoOpens = 0, answers = 0;
    for (std::string line; std::getline(journal, line);) {
        if (line.find(R"("method":"openAd","args":["coin_mfzs"])") != std::string::npos) ++videoOpens;
        if (line.find(R"("operation":"VideoCallBack")") != std::string::npos) ++answers;
    }
    EXPECT_EQ(videoOpens, 1);
    EXPECT_EQ(answers, 2) << "the stand-in's answer and the script's second one";
}

// The native-ad frame: the stand-in host draws its placeholder in the overlay's bottom strip while it is on.
TEST_F(WindowedGameRun, TheNativeAdFrameIsDrawnInTheOverlaysBottomStripWhileItIsOn) {
    ChildResult run = RunScript("native_ad.script");
    ASSERT_TRUE(RanToTheEnd(run));
    EXPECT_NE(run.output.find("native ad done"), std::string::npos) << run.output;
    // The frame's switches are status lines: a healthy run carries no error line.
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    constexpr Rgb kFrame{0xF3, 0xA7, 0x36};  // the placeholder's orange over the sky
    Picture on(m_dir / "native_on.png");
    Picture off(m_dir / "native_off.png");
    ASSERT_TRUE(on.Loaded() && off.Loaded()) << run.output;
    const int w = on.Width(), h = on.Height();
    EXPECT_GT(on.Count(kFrame, 16, 0, h * 5 / 6, w, h), w * h / 10) << "the strip fills the bottom";
    EXPECT_LT(on.Count(kFrame, 16, 0, 0, w, h * 3 / 4), 10) << "and nothing above it";
    EXPECT_LT(off.Count(kFrame, 16), 10);
}

// The result screens on the flow's test levels, at the window's two sizes: the restart panel of a first loss,
// the game's lose panel of a second and the result panel of the win after it, in the palette's colours, each
// card whole inside the window.
TEST_F(WindowedGameRun, TheResultScreensShowWholeAndInThePalettesColoursAtBothSizes) {
    constexpr Rgb kYellow{0xF2, 0xC9, 0x4C};
    constexpr Rgb kRed{0xEB, 0x57, 0x57};
    constexpr Rgb kGrey{0xBD, 0xBD, 0xBD};
    constexpr Rgb kWhite{255, 255, 255};
    const std::string data = std::string(POSEFIGHT_TEST_DATA) + "/gamecore";
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        fs::remove_all(m_dir / "data");  // each size plays the first level again
        ChildResult run = RunWith({"--content", data + "/game", "--script", data + "/scripts/results_window.script",
                                   "--window-size", std::to_string(w) + "x" + std::to_string(h)});
        ASSERT_TRUE(RanToTheEnd(run));
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("result screens shot"), std::string::npos) << run.output;
        Picture restart(m_dir / "restart.png"), lose(m_dir / "lose.png"), result(m_dir / "result.png");
        ASSERT_TRUE(restart.Loaded() && lose.Loaded() && result.Loaded()) << run.output;
        EXPECT_EQ(result.Width(), w);
        EXPECT_EQ(result.Height(), h);
        const int area = w * h;
        for (const Picture* shot : {&restart, &lose, &result}) {
            // The card is white and whole: it stays clear of the window's bottom and side edges.
            EXPECT_GT(shot->Count(kWhite, 8, w / 4, h / 3, 3 * w / 4, 2 * h / 3), area / 20);
            EXPECT_LT(shot->Count(kWhite, 8, 0, h * 24 / 25, w, h), w / 20);
            EXPECT_LT(shot->Count(kWhite, 8, 0, h / 5, w / 30, h), h / 50);
            EXPECT_LT(shot->Count(kWhite, 8, w - w / 30, h / 5, w, h), h / 50);
        }
        // Restart: the green countdown ring and retry button, the grey decline.
        EXPECT_GT(restart.Count(kGreen, 14), area / 25);
        EXPECT_GT(restart.Count(kGrey, 10), area / 100);
        // Lose: the red title and badge, the green again button.
        EXPECT_GT(lose.Count(kRed, 16), area / 100);
        EXPECT_GT(lose.Count(kGreen, 14), area / 40);
        // Result: the green title banner in the top quarter, the yellow stars and multiplier offer, the grey
        // no-thanks button.
        EXPECT_GT(result.Count(kGreen, 14, 0, 0, w, h / 4), area / 20);
        EXPECT_GT(result.Count(kYellow, 16), area / 15);
        EXPECT_GT(result.Count(kGrey, 10), area / 100);
    }
}

}  // namespace
}  // namespace GameTests
