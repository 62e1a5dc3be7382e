/*
 * Runs RunGameLoop against a backend that only counts calls, to pin down when the loop stops,
 * which frame it saves as the screenshot and what exit code it returns. A table covers the
 * combinations of frame limit, screenshot frame and window closing; the separate tests cover
 * attaching, quitting, a failed save and an invalid screenshot frame. The runtime's frame count
 * ties the two sides together, since each render notes it and each screenshot reports it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/GameLoop.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

// Records what the loop asks of it; the window "closes" after `closeAfter` frames when that is set.
class RecordingBackend final : public IBackend {
public:
    long closeAfter = -1;
    bool screenshotSucceeds = true;
    long pumps = 0;
    long renders = 0;
    std::vector<std::int64_t> shotFrames;  // runtime frame count at each screenshot
    std::string lastPath;

    bool Open(const BackendOptions&) override { return true; }
    // Returning false ends the run. With closeAfter = 2 the first two pumps return true and the
    // third, seeing two renders, returns false; with 0 the very first pump does, so nothing is
    // drawn. A negative value leaves only the quit request to stop it.
    bool PumpEvents(Runtime& rt) override {
        ++pumps;
        return !(closeAfter >= 0 && renders >= closeAfter) && !rt.QuitRequested();
    }
    void Render(Runtime& rt) override {
        ++renders;
        m_frame = rt.Time().FrameCount();
    }
    bool SaveScreenshot(const std::string& path) override {
        shotFrames.push_back(m_frame);
        lastPath = path;
        return screenshotSucceeds;
    }
    Vec2 ScreenSize() const override { return {540.0f, 960.0f}; }

private:
    // Frame count at the latest render, so a screenshot is credited to the picture it would show,
    // not to the moment of the call.
    std::int64_t m_frame = 0;
};

struct LoopCase {
    const char* name;
    long frames;
    long screenshotFrame;
    bool withPath;
    long closeAfter;
    long expectRenders;
    std::vector<std::int64_t> expectShots;
    int expectCode;
    // Null means the row expects no error to be declared to the runtime.
    const char* error = nullptr;  // logged when the screenshot cannot be taken
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class GameLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(GameLoop, RunsTheFramesAndTakesTheScreenshotAtTheChosenFrame) {
    const LoopCase& c = GetParam();
    TestRuntime rt;
    if (c.error) rt.ExpectError(c.error);
    RecordingBackend backend;
    backend.closeAfter = c.closeAfter;
    LoopOptions options;
    options.frames = c.frames;
    options.screenshotFrame = c.screenshotFrame;
    options.screenshotPath = c.withPath ? "shot.png" : "";
    options.targetFrameRate = 0;
    options.fixedDelta = 1.0f / 60.0f;
    EXPECT_EQ(RunGameLoop(rt, backend, options), c.expectCode);
    EXPECT_EQ(backend.renders, c.expectRenders);
    EXPECT_EQ(rt.Time().FrameCount(), c.expectRenders);
    EXPECT_EQ(backend.shotFrames, c.expectShots);
    // A row without a screenshot leaves lastPath empty, so the path is compared only when a shot
    // is due.
    if (!c.expectShots.empty()) {
        EXPECT_EQ(backend.lastPath, "shot.png");
    }
}

// An explicit frame that is never reached is an error: frame 8 with the window closing after 2
// gives no shot and code 1. With -1 or 0 the last frame drawn is taken instead, so closing after 3
// saves frame 3 with code 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameLoop,
    ::testing::Values(LoopCase{"FrameLimitNoShot", 5, -1, false, -1, 5, {}, 0},
                      LoopCase{"LastFrameByDefault", 5, -1, true, -1, 5, {5}, 0},
                      LoopCase{"ChosenFrame", 10, 3, true, -1, 10, {3}, 0},
                      LoopCase{"ChosenIsLast", 4, 4, true, -1, 4, {4}, 0},
                      LoopCase{"WindowClosedBeforeChosenFrame", 10, 8, true, 2, 2, {}, 1,
                               "RunGameLoop: the run ended after 2 frame(s), before frame 8 of the screenshot."},
                      LoopCase{"WindowClosedSavesLastFrameDrawn", -1, -1, true, 3, 3, {3}, 0},
                      LoopCase{"ClosedBeforeAnyFrame", 10, -1, true, 0, 0, {}, 1,
                               "RunGameLoop: no frame was drawn, so there is no screenshot to save."},
                      LoopCase{"FrameZeroMeansLast", 3, 0, true, -1, 3, {3}, 0}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(GameLoopRun, AttachesTheBackendSoTheRenderStageDraws) {
    TestRuntime rt;
    RecordingBackend backend;
    EXPECT_EQ(backend.Attached(), nullptr);
    LoopOptions options;
    options.frames = 2;
    options.targetFrameRate = 0;
    RunGameLoop(rt, backend, options);
    EXPECT_EQ(backend.Attached(), &rt.Rt());
    // Stepped outside the loop, the runtime still renders: the count goes from 2 to 3 because the
    // backend stays attached after RunGameLoop returns.
    rt.Step();
    EXPECT_EQ(backend.renders, 3);
}

TEST(GameLoopRun, StopsWhenTheGameAsksToQuit) {
    TestRuntime rt;
    RecordingBackend backend;
    rt.Rt().AddHook(FrameStage::Update, [&] {
        if (rt.Time().FrameCount() == 2) rt.Rt().RequestQuit();
    });
    LoopOptions options;
    options.targetFrameRate = 0;
    EXPECT_EQ(RunGameLoop(rt, backend, options), 0);
    EXPECT_EQ(backend.renders, 2);  // the frame that asked still completes, then the loop ends
}

TEST(GameLoopRun, AFailedScreenshotIsAnErrorExitCode) {
    TestRuntime rt;
    RecordingBackend backend;
    backend.screenshotSucceeds = false;
    LoopOptions options;
    options.frames = 2;
    options.screenshotPath = "shot.png";
    options.targetFrameRate = 0;
    EXPECT_EQ(RunGameLoop(rt, backend, options), 1);
    // One attempt only: the failed save is not repeated.
    EXPECT_EQ(backend.shotFrames.size(), 1u);
}

TEST(GameLoopRun, ABadScreenshotFrameIsReportedAndTheLastFrameSaved) {
    TestRuntime rt;
    RecordingBackend backend;
    LoopOptions options;
    options.frames = 3;
    options.screenshotFrame = -7;
    options.screenshotPath = "shot.png";
    options.targetFrameRate = 0;
    EXPECT_EQ(RunGameLoop(rt, backend, options), 0);
    EXPECT_EQ(backend.shotFrames, std::vector<std::int64_t>{3});
    EXPECT_TRUE(rt.Log().Contains("is not a frame number"));
}

}  // namespace
}  // namespace engine
