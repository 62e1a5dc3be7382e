// Haptics, the application's pause, and the script commands that drive and check them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/ApplicationState.h"
#include "engine/platform/Haptics.h"
#include "engine/script/PlatformScriptCommands.h"
#include "engine/platform/audio/AudioTestSupport.h"
#include "engine/script/ScriptRunner.h"

namespace AudioTests {
namespace {

TEST(Haptics, ImpactsAreRecordedWithTheirTimeAndADebugLineUnlessSwitchedOff) {
    // 1/64 is exact in binary, so the times of the frames carry no rounding error.
    engine::TestRuntime rt{1.0f / 64.0f};
    auto& haptics = rt.Rt().Get<engine::Haptics>();
    // Two steps put the impacts on frame 2, at 2/64 = 0.03125 seconds.
    rt.Step(2);
    haptics.Impact(engine::HapticImpact::Light);
    haptics.Impact(engine::HapticImpact::Heavy);
    // While switched off, an impact leaves neither a record nor a log line; the two made before
    // stay in the records.
    haptics.SetEnabled(false);
    haptics.Impact(engine::HapticImpact::Medium);
    ASSERT_EQ(haptics.Records().size(), 2u);
    EXPECT_EQ(haptics.Records()[0].frame, 2);
    EXPECT_DOUBLE_EQ(haptics.Records()[1].time, 2.0 / 64.0);
    EXPECT_EQ(haptics.Count(engine::HapticImpact::Heavy), 1);
    EXPECT_EQ(haptics.Count(engine::HapticImpact::Medium), 0);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Debug, "Haptics: light impact."));
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Debug, "Haptics: heavy impact."));
    EXPECT_FALSE(rt.Log().Contains("medium"));
}

// Adds one letter per callback, so a single string shows both how many came and in what order.
struct PauseListener final : engine::Component {
    std::string heard;
    void OnApplicationPause(bool paused) override { heard += paused ? "P" : "R"; }
    void OnApplicationQuit() override { heard += "Q"; }
};

TEST(ApplicationState, OnlyChangesReachTheComponentsAndQuitIsSentOnce) {
    engine::TestRuntime rt;
    auto* listener = rt.Create("Listener")->AddComponent<PauseListener>();
    auto& app = rt.Rt().Get<engine::ApplicationState>();
    app.SetPaused(true);
    app.SetPaused(true);  // minimised after the focus went: still one pause
    app.SetPaused(false);
    app.SetPaused(false);
    app.Quit();
    app.Quit();
    // Six calls give three letters: the repeated pause, resume and quit are swallowed.
    EXPECT_EQ(listener->heard, "PRQ");
    EXPECT_TRUE(rt.Log().Contains("Application paused."));
    EXPECT_TRUE(rt.Log().Contains("Application resumed."));
}

// ---- script commands -------------------------------------------------------------------------------------

struct ScriptRig : AudioRig {
    // The runtime comes from the AudioRig base, which is built before this member.
    engine::ScriptRunner runner{rt.Rt()};
    ScriptRig() {
        engine::RegisterPlatformScriptCommands(runner);
        // The script advances at the end of a frame, after the frame's other work. The hook holds
        // this, so the rig must not be moved or copied.
        rt.Rt().AddHook(engine::FrameStage::EndOfFrame, [this] {
            if (!runner.Finished()) runner.Tick();
        });
    }
    // True when the script loads, finishes within the limit and has not failed. The limit of 100
    // keeps a script that never finishes from hanging the test.
    bool Run(const std::string& script) {
        if (!runner.Load(script)) return false;
        rt.StepUntil([&] { return runner.Finished(); }, 100);
        return runner.Finished() && !runner.Failed();
    }
};

TEST(PlatformScriptCommands, PauseAndResumeTheApplicationAndCountWhatPlayed) {
    ScriptRig rig;
    auto* listener = rig.rt.Create("Listener")->AddComponent<PauseListener>();
    // Two sources play the same clip: assert-sound adds up plays by clip name, so Short counts 2.
    // Long has not played and counts 0, which is not an error.
    rig.Source("Speaker")->PlayOneShot(rig.shortClip);
    rig.Source("Other")->PlayOneShot(rig.shortClip);
    EXPECT_TRUE(rig.Run("pause-app\nresume-app\nassert-sound Short 2\nassert-sound Long 0\n")) << rig.runner.FailureText();
    EXPECT_EQ(listener->heard, "PR");
}

struct BadScript {
    const char* name;
    const char* line;
    const char* error;  // part of the failure text
    // Left out by the cases that stay on the rig's own device.
    bool mixerDevice = false;
};

// Shows the case by name in test output instead of as raw bytes.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class PlatformScriptFailure : public ::testing::TestWithParam<BadScript> {};

TEST_P(PlatformScriptFailure, FailsTheScriptWithItsReason) {
    ScriptRig rig;
    rig.rt.ExpectError(std::string("Script failed: script:1: "));
    // One play for the count to be compared with: WrongCount asks for 2 and is told 1.
    rig.Source("Speaker")->PlayOneShot(rig.shortClip);
    // Done after the sound has played, so the change of device is what the command meets.
    if (GetParam().mixerDevice) rig.Audio().SetDevice(std::make_unique<engine::MixerAudioDevice>(8000));
    EXPECT_FALSE(rig.Run(GetParam().line));
    EXPECT_NE(rig.runner.FailureText().find(GetParam().error), std::string::npos) << rig.runner.FailureText();
}

// NotTheNullDevice asks for the right count, 1, so its failure can come from the device alone. The
// lambda makes the case names part of the test names, which is why they are plain letters.
INSTANTIATE_TEST_SUITE_P(
    PlatformScriptCommands, PlatformScriptFailure,
    ::testing::Values(BadScript{"WrongCount", "assert-sound Short 2", "the clip 'Short' played 1 time(s), not 2"},
                      BadScript{"NoCount", "assert-sound Short", "assert-sound takes CLIP COUNT: COUNT is missing"},
                      BadScript{"NegativeCount", "assert-sound Short -1",
                                "COUNT '-1' is not a whole number of at least 0"},
                      BadScript{"NotTheNullDevice", "assert-sound Short 1", "the device is 'mixer'", true},
                      BadScript{"PauseTakesNothing", "pause-app now", "pause-app takes nothing: 'now' is one word too many"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AudioTests
