// The framework's script commands, and the script that walks the overlay, a dialogue and the curtain.
#include <gtest/gtest.h>

#include <string>

#include "engine/script/ScriptRunner.h"
#include "engine/testing/TestRuntime.h"
#include "engine/di/ProjectContext.h"
#include "framework/ui/ScriptCommands.h"
#include "framework/ui/popups/DialoguePopupPanel.h"
#include "framework/ui/support/UiKitRig.h"

namespace FrameworkTests {
namespace {

// A runner driven at the end of every frame, as the game's executable drives it.
struct ScriptFixture : uikit::UiKitRig {
    // The base class is built first and destroyed last, so rt exists before the runner is bound to
    // it and outlives the runner.
    engine::ScriptRunner runner{rt.Rt()};

    // The base constructor has already installed the project by the time this body runs, so the
    // framework commands are registered against a container whose panel manager can be resolved.
    explicit ScriptFixture(const Source& source = Source{}) : UiKitRig(source) {
        engine::RegisterStandardScriptCommands(runner);
        Korvo::Core::RegisterFrameworkScriptCommands(runner, Container());
        // The hook captures this, so the fixture must stay at one address while frames are
        // stepped. Checking Finished() first stops the ticking once a script has ended, although
        // the hook itself stays registered.
        rt.Rt().AddHook(engine::FrameStage::EndOfFrame, [this] {
            if (!runner.Finished()) runner.Tick();
        });
    }
    // Returns false when the script is still going after maxFrames; the default 2000 frames are
    // 31.25 s at 1/64 s each. A failed script counts as finished too, so a true result must be
    // followed by a look at Failed().
    bool Run(int maxFrames = 2000) { return rt.StepUntil([&] { return runner.Finished(); }, maxFrames); }
};

// What `posefight --list-script-commands` prints: every command the game registers, each with a summary and,
// where it takes any, its arguments.
TEST(FrameworkScriptCommands, EveryRegisteredCommandHasASyntaxLine) {
    // A bare runtime is enough here: the commands are registered and described but not run, so no
    // panels have to be installed.
    engine::TestRuntime rt;
    engine::ScriptRunner runner(rt.Rt());
    Korvo::Core::RegisterFrameworkScriptCommands(runner, rt.Rt().Get<engine::ProjectContext>().GetContainer());
    // The added newline lets the first command be found by the same search as the rest. Looking
    // for newline, name and space pins the match to the start of a line and to the whole name, so
    // a mention inside another command's summary does not count.
    const std::string list = "\n" + runner.CommandList();
    for (const std::string& name : runner.CommandNames()) {
        const engine::ScriptSyntax* syntax = runner.SyntaxOf(name);
        ASSERT_NE(syntax, nullptr) << name;
        EXPECT_FALSE(syntax->summary.empty()) << name;
        EXPECT_NE(list.find("\n" + name + " "), std::string::npos) << name << "\n" << list;
    }
    // The loop above does not look at arguments, because a command may have none. These commands
    // do take some, so an empty argument text is an error for them.
    static const char* kTakesArguments[] = {"wait-frames", "click",      "drag",         "wait-state",
                                            "wait-panel",  "show-popup", "wait-no-panel", "wait-component",
                                            "hide-loading", "set-curtain"};
    for (const char* name : kTakesArguments) {
        ASSERT_TRUE(runner.HasCommand(name)) << name;
        EXPECT_FALSE(runner.SyntaxOf(name)->arguments.empty()) << name;
    }
    EXPECT_EQ(runner.SyntaxOf("wait-panel")->summary, "waits until the panel of that class is registered and shown");
}

// Finishing without failure is not enough: the log line shows that the script got as far as its
// closing message.
TEST(FrameworkScriptCommands, OverlayDialogueAndCurtainScriptRunsToTheEnd) {
    ScriptFixture f;
    ASSERT_TRUE(f.runner.LoadFile(std::string(POSEFIGHT_TEST_DATA) + "/framework/scripts/overlay_dialogue_curtain.script"));
    ASSERT_TRUE(f.Run());
    EXPECT_FALSE(f.runner.Failed()) << f.runner.FailureText();
    EXPECT_TRUE(f.rt.Log().Contains("Script: overlay, dialogue and curtain done"));
}

// The same script on the game's own content runs in game_tests (GameProject): the game's buttons carry
// components of the module framework, which this executable does not know.

TEST(FrameworkScriptCommands, ConfirmPopupClosedByItsButton) {
    ScriptFixture f;
    // The first wait keeps the click from running before the popup and its button are on screen.
    // The last wait allows 30 frames, a little under half a second, for the popup to go.
    ASSERT_TRUE(f.runner.Load("show-popup confirm \"Saved\" Ok\n"
                              "wait-panel Korvo.Modules.Core.UI.MessageBoards.ConfirmPopupPanel\n"
                              "click Button\n"
                              "wait-no-panel Korvo.Modules.Core.UI.MessageBoards.ConfirmPopupPanel 30\n"));
    ASSERT_TRUE(f.Run());
    EXPECT_FALSE(f.runner.Failed()) << f.runner.FailureText();
}

// Nothing is clicked: the popup has to leave on its own within 200 frames, which is 3.125 s.
TEST(FrameworkScriptCommands, NotificationGoesByItself) {
    ScriptFixture f;
    ASSERT_TRUE(f.runner.Load("show-popup notification \"Try again\"\n"
                              "wait-panel Korvo.Modules.Core.UI.MessageBoards.NotificationPopupPanel\n"
                              "wait-no-panel Korvo.Modules.Core.UI.MessageBoards.NotificationPopupPanel 200\n"));
    ASSERT_TRUE(f.Run());
    EXPECT_FALSE(f.runner.Failed()) << f.runner.FailureText();
}

// One script line that must fail, whether while loading or while running.
struct BadLine {
    const char* name;
    const char* line;
    const char* error;  // part of the failure text
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

class FrameworkScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(FrameworkScriptErrorTest, BadLineFailsTheScriptWithItsReason) {
    ScriptFixture f;
    // The error has to be announced before Load, since some of the lines already fail there.
    f.rt.ExpectError(GetParam().error);
    // A line whose words do not fit its command fails as it is read, before anything runs; the others as they run.
    if (f.runner.Load(GetParam().line)) {
        // Failing ends the script, so Run succeeds here as well. The 100 frames leave ample room
        // for the cases that wait 3 frames before giving up.
        ASSERT_TRUE(f.Run(100));
    }
    EXPECT_TRUE(f.runner.Failed());
    EXPECT_NE(f.runner.FailureText().find(GetParam().error), std::string::npos) << f.runner.FailureText();
}

// The error texts are matched as substrings, so a case may give just the opening words, as with
// "show-popup takes". The case names become test names and must be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    FrameworkScriptCommands, FrameworkScriptErrorTest,
    ::testing::Values(
        BadLine{"UnknownPanelClass", "show-panel No.Such.Panel", "the panel table has no class 'No.Such.Panel'"},
        BadLine{"ShowPanelWithoutClass", "show-panel", "show-panel takes CLASS: CLASS is missing"},
        BadLine{"PopupWithoutMessage", "show-popup confirm", "show-popup takes"},
        BadLine{"PopupWithTooManyButtons", "show-popup confirm hi Ok Ok", "confirm takes one button at most"},
        BadLine{"NotificationWithAButton", "show-popup notification hi Ok", "notification takes no button"},
        BadLine{"UnknownPopupKind", "show-popup toast hi", "'toast' is not confirm, dialogue or notification"},
        BadLine{"UnknownPopupButton", "show-popup dialogue hi Maybe",
                "BUTTON 'Maybe' is not a popup button (None, Ok, No, Confirm or Exit)"},
        BadLine{"CurtainSideways", "set-curtain sideways", "set-curtain takes open|close: 'sideways' is not open or close"},
        BadLine{"CurtainNeverShown", "wait-curtain closed 3", "the curtain was not closed within 3 frames"},
        BadLine{"PanelNeverShown", "wait-panel Dizo.UI.MessageBoards.LoadingPanel 3",
                "the panel 'Dizo.UI.MessageBoards.LoadingPanel' was not shown within 3 frames"},
        BadLine{"BadFrameCount", "wait-no-panel Dizo.UI.MessageBoards.LoadingPanel soon", "wait-no-panel takes"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace FrameworkTests
