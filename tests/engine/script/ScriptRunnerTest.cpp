/*
 * Runs text scripts against a live runtime and checks their effects, their timing and the exact
 * wording of their failures. Load parses a script and checks its words, and Tick then carries out
 * commands until one has to wait, so a runner makes progress only when it is ticked, here from an
 * end-of-frame hook or by hand. A failure at either stage finishes the runner and leaves a text
 * that names the script line. Tests that provoke errors announce them to the runtime first. The
 * larger tables run one small script or word list per case, with a new runner each time.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/data/Preferences.h"

#include "engine/script/ScriptRunner.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

// Ticks the runner at the end of each frame and returns the number of frames stepped. The cap
// keeps a script that never finishes from hanging the test. A runner that has already finished
// gets no frame at all. The hook stays in the runtime and refers to the runner, so call this once
// per runtime, and keep the runner alive while frames are stepped.
int RunToEnd(TestRuntime& rt, ScriptRunner& runner, int maxFrames = 1000) {
    int frames = 0;
    rt.Rt().AddHook(FrameStage::EndOfFrame, [&] { runner.Tick(); });
    while (!runner.Finished() && frames < maxFrames) {
        rt.Step();
        ++frames;
    }
    return frames;
}

TEST(ScriptRunner, RunsCommandsInOrderAcrossFrames) {
    // The fixed step of 0.1 s turns the script's half second into a known number of frames.
    TestRuntime rt(0.1f);
    ScriptRunner runner(rt);
    std::vector<std::string> seen;
    runner.RegisterCommand("note", {"WORD", "notes WORD"}, [&](ScriptCall& call) {
        seen.push_back(call.args.empty() ? "" : call.args[0]);
        return ScriptStep::Done;
    });
    // The comment and the blank line are skipped, and the quotes make two words one argument.
    ASSERT_TRUE(runner.Load("# a comment\n\nnote first\nwait-frames 3\nnote \"two words\"\nwait-seconds 0.5\nnote last\n"));
    int frames = RunToEnd(rt, runner);
    EXPECT_FALSE(runner.Failed());
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "two words", "last"}));
    // One frame runs the first note and begins the wait, three frames pass in wait-frames, and 0.5
    // s at 0.1 s a frame takes five more: 9 in total.
    EXPECT_EQ(frames, 1 + 3 + 5);
}

TEST(ScriptRunner, ReportsTheLineOfAFailure) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"wait-frames 1\nfly away\n", "script:2: unknown command 'fly'"},
        {"log \"open\n", "script:1: unclosed quote"},
        {"wait-frames\n", "script:1: wait-frames takes N: N is missing"},
        {"wait-frames 1\n\nwait-seconds -2\n", "script:3: wait-seconds takes S: S '-2' is not a number of at least 0"},
    };
    for (const Case& c : cases) {
        TestRuntime rt;
        rt.ExpectError(c.expected);
        ScriptRunner runner(rt);
        // A script that Load refuses has nothing to run. The checks below hold whether the failure
        // came from loading or from running.
        if (runner.Load(c.script)) RunToEnd(rt, runner);
        EXPECT_TRUE(runner.Failed()) << c.script;
        EXPECT_NE(runner.FailureText().find(c.expected), std::string::npos) << runner.FailureText();
        EXPECT_TRUE(rt.Log().Contains(log::Level::Error, c.expected));
    }
}

// Every line's words are checked against its command's syntax as the script is read: a bad line late in the
// script fails it before the first line runs.
TEST(ScriptRunner, ABadLineFailsTheScriptBeforeAnythingRuns) {
    TestRuntime rt;
    rt.ExpectError("script:4: wait-frames takes N: N 'soon' is not a whole number of at least 0");
    ScriptRunner runner(rt);
    int ran = 0;
    runner.RegisterCommand("note", {"WORD", "notes WORD"}, [&](ScriptCall&) {
        ++ran;
        return ScriptStep::Done;
    });
    // The first three lines are valid, yet the whole script is refused because of the fourth.
    EXPECT_FALSE(runner.Load("note first\nwait-frames 2\nnote second\nwait-frames soon\n"));
    EXPECT_TRUE(runner.Failed());
    EXPECT_TRUE(runner.Finished());
    RunToEnd(rt, runner, 5);
    EXPECT_EQ(ran, 0);
}

struct SyntaxCase {
    const char* name;
    const char* syntax;  ///< the probe command's arguments
    const char* words;   ///< what a line gives it
    const char* error;   ///< what follows "probe takes SYNTAX: "; empty when the words fit
};
// Makes the test framework print the case's name in its messages instead of the raw bytes of the
// struct.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

class ScriptSyntaxCheck : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(ScriptSyntaxCheck, AcceptsWhatTheSyntaxAllowsAndSaysWhyNot) {
    const SyntaxCase& c = GetParam();
    TestRuntime rt;
    ScriptRunner runner(rt);
    // Each case registers the same command with its own syntax, so only the syntax and the words
    // vary.
    runner.RegisterCommand("probe", {c.syntax, "checks its words"}, [](ScriptCall&) { return ScriptStep::Done; });
    // The description becomes the end of the error text: green is refused with "is not red or
    // blue".
    runner.DefineValue("COLOUR", "red or blue", [](const std::string& w) { return w == "red" || w == "blue"; });
    // A command's own check returns the reason for refusing, or an empty string to accept. The
    // size is tested first because some cases pass no words or just one, and indexing those would
    // read past the end.
    runner.CheckWith("probe", [](const std::vector<std::string>& words) {
        return words.size() == 2 && words[0] == words[1] ? std::string("the two words are the same") : std::string();
    });
    std::vector<std::string> words;
    // Splitting goes through the runner's own splitter, so a quoted part such as "Sure?" arrives
    // as one word without its quotes.
    ASSERT_TRUE(ScriptRunner::SplitWords(c.words, words));
    const std::string why = runner.CheckArguments("probe", words);
    if (*c.error == '\0') {
        EXPECT_EQ(why, "");
    } else {
        // An empty syntax is spelled out as "nothing", for example "probe takes nothing: 'now' is
        // one word too many".
        EXPECT_EQ(why, std::string("probe takes ") + (*c.syntax ? c.syntax : "nothing") + ": " + c.error);
    }
}

// The cases cover the syntax notation: square brackets mark optional parts and can nest, a bar
// separates choices, a lowercase word must appear as written, and three dots take one or more
// words. An uppercase name stands for a value, and some names carry a range: LAYER takes whole
// numbers from 0, FRAMES from 1, PROGRESS numbers from 0 to 1. A name with no definition, such as
// THING, takes any word. The case names become part of the test names, so they must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSyntaxCheck,
    ::testing::Values(
        SyntaxCase{"AllOptionalParts", "OBJECT STATE [LAYER] [MAX_FRAMES]", "a b 1 200", ""},
        SyntaxCase{"OneOptionalPart", "OBJECT STATE [LAYER] [MAX_FRAMES]", "a b 1", ""},
        SyntaxCase{"NoOptionalPart", "OBJECT STATE [LAYER] [MAX_FRAMES]", "a b", ""},
        SyntaxCase{"AValueMissing", "OBJECT STATE [LAYER] [MAX_FRAMES]", "a", "STATE is missing"},
        SyntaxCase{"AWordTooMany", "OBJECT STATE [LAYER] [MAX_FRAMES]", "a b 1 2 3", "'3' is one word too many"},
        SyntaxCase{"ABadNumber", "OBJECT STATE [LAYER] [MAX_FRAMES]", "a b x", "LAYER 'x' is not a whole number of at least 0"},
        SyntaxCase{"NestedOptionalParts", "confirm|dialogue MESSAGE [BUTTON [BUTTON]]", "dialogue \"Sure?\" 1 2", ""},
        SyntaxCase{"NotAChoice", "confirm|dialogue MESSAGE [BUTTON [BUTTON]]", "toast hi", "'toast' is not confirm or dialogue"},
        SyntaxCase{"AWordAsItStands", "PATH X [hold]", "p 1.5 hold", ""},
        SyntaxCase{"NotTheWord", "PATH X [hold]", "p 1.5 grip", "'grip' is not 'hold'"},
        SyntaxCase{"NotANumber", "PATH X [hold]", "p NaN", "X 'NaN' is not a number"},
        SyntaxCase{"AtLeastOneFrame", "FRAMES", "0", "FRAMES '0' is not a whole number of at least 1"},
        SyntaxCase{"AProgressAboveOne", "PROGRESS", "1.5", "PROGRESS '1.5' is not a number from 0 to 1"},
        SyntaxCase{"ManyWords", "TEXT...", "one two three", ""},
        SyntaxCase{"ManyWordsNeedOne", "TEXT...", "", "TEXT is missing"},
        SyntaxCase{"Nothing", "", "", ""},
        SyntaxCase{"NothingGotAWord", "", "now", "'now' is one word too many"},
        SyntaxCase{"AnUndefinedValueTakesAnyWord", "THING", "-anything-", ""},
        SyntaxCase{"AValueALibraryDefined", "COLOUR", "green", "COLOUR 'green' is not red or blue"},
        SyntaxCase{"TheCommandsOwnCheck", "A B", "same same", "the two words are the same"},
        SyntaxCase{"TheCommandsOwnCheckPasses", "A B", "one two", ""}),
    [](const ::testing::TestParamInfo<SyntaxCase>& info) { return std::string(info.param.name); });

TEST(ScriptRunner, AFileThatCannotBeReadFailsAtOnce) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("script-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Case {
        std::string path;
        std::string expected;
    };
    // The two cases get different messages: a path that exists but is a folder, and a file that
    // does not exist inside it.
    for (const Case& c : {Case{folder.string(), "is a folder, not a script file"},
                          Case{(folder / "missing.script").string(), "cannot read script file"}}) {
        TestRuntime rt;
        rt.ExpectError(c.expected);
        ScriptRunner runner(rt);
        EXPECT_FALSE(runner.LoadFile(c.path)) << c.path;
        EXPECT_TRUE(runner.Failed());
        EXPECT_TRUE(runner.Finished());
        EXPECT_NE(runner.FailureText().find(c.expected), std::string::npos) << runner.FailureText();
        EXPECT_TRUE(rt.Log().Contains(log::Level::Error, c.expected));
    }
    std::filesystem::remove_all(folder);
}

TEST(ScriptRunner, CommandListGivesEachCommandItsSyntaxInNameOrder) {
    TestRuntime rt;
    ScriptRunner runner(rt);
    runner.RegisterCommand("a-first", {"X [Y]", "does a"}, [](ScriptCall&) { return ScriptStep::Done; });
    const std::string list = runner.CommandList();
    // The added name sorts ahead of the built-in commands, so its usage has to open the first
    // line.
    EXPECT_EQ(list.substr(0, list.find('\n')).find("a-first X [Y]"), 0u) << list;
    EXPECT_NE(list.find("does a\n"), std::string::npos);
    // Every line: the usage, then the summary in one column.
    std::size_t column = std::string::npos, lines = 0;
    // Steps from one newline to the next, so the list must end with one: without it, find would
    // return npos, adding 1 would wrap to 0, and the loop would start over.
    for (std::size_t at = 0; at < list.size(); at = list.find('\n', at) + 1, ++lines) {
        const std::string line = list.substr(at, list.find('\n', at) - at);
        const std::string name = line.substr(0, line.find(' '));
        ASSERT_NE(runner.SyntaxOf(name), nullptr) << line;
        // Searches from the end, because the summary closes the line and its text could also occur
        // earlier in the usage.
        const std::size_t summaryAt = line.rfind(runner.SyntaxOf(name)->summary);
        // The first line sets the column that the later lines are measured against.
        if (column == std::string::npos) column = summaryAt;
        EXPECT_EQ(summaryAt, column) << line;
    }
    EXPECT_EQ(lines, runner.CommandNames().size());
    EXPECT_EQ(runner.SyntaxOf("no-such"), nullptr);
}

TEST(ScriptRunner, QuitAsksTheRuntimeToStop) {
    TestRuntime rt;
    ScriptRunner runner(rt);
    ASSERT_TRUE(runner.Load("quit\nwait-frames 100\n"));
    rt.Rt().AddHook(FrameStage::EndOfFrame, [&] { runner.Tick(); });
    // One frame is enough: the request is made in the tick that reaches quit, and the long wait
    // after it is not sat out.
    rt.Step();
    EXPECT_TRUE(rt.Rt().QuitRequested());
}

TEST(ScriptRunner, ClicksAButtonByNameAndByPath) {
    TestRuntime rt;
    rt.ExpectError("Script failed: script:5: no active object 'Missing' to click");
    Canvas* canvas = testui::MakeCanvas(rt, "Canvas");
    Image* image = testui::MakeImage(rt, "Start", *canvas, Vec2(100, 100), Vec2(300, 150));
    auto* button = image->Object().AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    ScriptRunner runner(rt);
    // The first click finds the button by its bare name, the second by its path from the canvas.
    // The last line fails on purpose after both clicks, so the count of 2 shows that a failure
    // does not undo earlier lines.
    ASSERT_TRUE(runner.Load("click Start\nwait-frames 2\nclick Canvas/Start\nwait-frames 1\nclick Missing\n"));
    RunToEnd(rt, runner);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(runner.Failed());
    EXPECT_NE(runner.FailureText().find("script:5: no active object 'Missing' to click"), std::string::npos);
}

TEST(ScriptRunner, WaitsForAPanelByItsClass) {
    TestRuntime rt;
    rt.ExpectError("Script failed: script:1: no registered class 'Engine.Nothing.Like.This'");
    // wait-panel looks its class up by name among the registered types, so the type is touched
    // here before any button exists.
    TypeOf<Button>();
    ScriptRunner runner(rt);
    ASSERT_TRUE(runner.Load("wait-panel Engine.UI.Selectable 30\n"));
    rt.Rt().AddHook(FrameStage::EndOfFrame, [&] { runner.Tick(); });
    // Frames without a match keep the script waiting; they are not a failure.
    rt.Step(3);
    EXPECT_FALSE(runner.Finished());
    Canvas* canvas = testui::MakeCanvas(rt, "Canvas");
    // The script waits for Engine.UI.Selectable and a Button satisfies it, so a component of a
    // derived class counts as a match.
    testui::MakeImage(rt, "Start", *canvas, Vec2(0), Vec2(10))->Object().AddComponent<Button>();
    rt.Step();
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(runner.Failed());

    ScriptRunner late(rt);
    // Loading succeeds because the words fit the syntax. The class name is looked up only when the
    // command runs, so the first tick is what fails.
    ASSERT_TRUE(late.Load("wait-panel Engine.Nothing.Like.This\n"));
    late.Tick();
    EXPECT_TRUE(late.Failed());
}

TEST(ScriptRunner, AssertsPreferences) {
    TestRuntime rt;
    rt.ExpectError("Script failed: script:1: preference 'CurrentLevelIndex_L' is '3', expected '4'");
    rt.ExpectError("Script failed: script:1: preference 'Nope' is not set");
    rt.ExpectError("Script failed: script:1: preference 'User' field 'Coins' is '150', expected '100'");
    rt.ExpectError("Script failed: script:1: preference 'User' holds no field 'Wallet.Gems'");
    rt.ExpectError("Script failed: script:1: preference 'BGM' holds no field 'Level'");
    auto folder = std::filesystem::temp_directory_path() / ("script-prefs-" + std::to_string(::getpid()));
    // The store is opened on a folder of its own, so the values checked below are the ones set
    // here.
    rt.Rt().Get<PreferencesService>().Open(folder);
    Preferences& prefs = rt.Rt().Get<PreferencesService>().Store();
    prefs.SetInt("CurrentLevelIndex_L", 3);
    prefs.SetString("BGM", "on");
    // A saved model is one string of JSON. The script reaches into it with a field name, and a dot
    // steps into a nested object: Level.Index reads 2.
    prefs.SetString("User", R"({"Coins": 150, "Name": "Ann", "Level": {"Index": 2, "Done": true}})");
    struct Case {
        const char* script;
        bool ok;
    };
    // Two words after the command compare the whole preference, and three compare one field in it.
    // The last case asks for a field of BGM, whose value is the plain text "on", so no field is
    // found.
    for (const Case& c : {Case{"assert-pref CurrentLevelIndex_L 3\nassert-pref BGM on\n", true},
                          Case{"assert-pref CurrentLevelIndex_L 4\n", false}, Case{"assert-pref Nope 1\n", false},
                          // A member of a saved model: numbers and flags as written, strings without quotes.
                          Case{"assert-pref User Coins 150\nassert-pref User Name Ann\nassert-pref User Level.Index 2\n"
                               "assert-pref User Level.Done true\n",
                               true},
                          Case{"assert-pref User Coins 100\n", false}, Case{"assert-pref User Wallet.Gems 1\n", false},
                          Case{"assert-pref BGM Level 1\n", false}}) {
        ScriptRunner runner(rt);
        ASSERT_TRUE(runner.Load(c.script));
        // An assertion does not wait for anything, so a single tick decides the script.
        runner.Tick();
        EXPECT_EQ(runner.Failed(), !c.ok) << c.script << runner.FailureText();
    }
    std::filesystem::remove_all(folder);
}

TEST(ScriptRunner, AssertsALabelsTextAndAToggleState) {
    TestRuntime rt;
    rt.ExpectError("Script failed: script:1: 'Counter' reads '500.00', expected '400.00'");
    rt.ExpectError("Script failed: script:1: 'Sound' is on, expected off");
    rt.ExpectError("Script failed: script:1: no active object 'Missing'");
    SceneObject* counter = rt.Create("Counter");
    // The text sits on a child, while the script names the parent: assert-text finds the label
    // below the named object. Title, further down, carries its text itself.
    rt.Create("Value", &counter->GetTransform())->AddComponent<Text>()->SetText("500.00");
    SceneObject* title = rt.Create("Title");
    title->AddComponent<Text>()->SetText("Not enough coins");
    rt.Create("Sound")->AddComponent<Toggle>()->SetIsOn(true);
    struct Case {
        const char* script;
        bool ok;
    };
    // The expected text is the rest of the line, so "Not enough coins" needs no quotes. It is
    // compared as text, which is why the decimals of 500.00 are written out.
    for (const Case& c : {Case{"assert-text Counter 500.00\nassert-text Title Not enough coins\nassert-toggle Sound on\n", true},
                          Case{"assert-text Counter 400.00\n", false}, Case{"assert-toggle Sound off\n", false},
                          Case{"assert-text Missing x\n", false}}) {
        // A failed runner stays failed, so each script gets a new one, and its lines count from 1
        // again.
        ScriptRunner runner(rt);
        ASSERT_TRUE(runner.Load(c.script));
        runner.Tick();
        EXPECT_EQ(runner.Failed(), !c.ok) << c.script << runner.FailureText();
    }
}

}  // namespace
}  // namespace engine
