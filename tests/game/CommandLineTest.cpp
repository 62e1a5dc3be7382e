// The executable's command line as a new user meets it: help and version, the list of script commands, and
// the exit code and message of each way a run can fail before or while it runs. Headless: no display needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/script/ScriptRunner.h"
#include "engine/testing/ChildProcess.h"
#include "engine/testing/TestRuntime.h"
#include "engine/di/ProjectContext.h"
#include "event/ScriptCommands.h"
#include "fighters/pose/PoseTypes.h"
#include "stands/FighterScriptCommands.h"
#include "stands/LightingLevelStand.h"
#include "stands/ShopScriptCommands.h"
#include "stands/GiftScriptCommands.h"
#include "stands/WheelScriptCommands.h"
#include "stands/WardrobeStand.h"
#include "gamecore/ScriptCommands.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

// Prepares a scratch folder with good and bad scripts and content, and runs the real executable
// against it. Both the table of cases and the single tests below build on it.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_exe = engine::testing::GameExecutable();
        // A skip in SetUp leaves out the test body, but TearDown still runs, with m_dir still
        // empty.
        if (m_exe.empty() || !fs::exists(m_exe)) GTEST_SKIP() << "game executable not found at '" << m_exe << "'";
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Within one process the tests run in turn, and each removes the folder again.
        m_dir = fs::temp_directory_path() / ("posefight-command-line-" + std::to_string(getpid()));
        // The folder exists but holds no start scene, so the run must fail on its content and not
        // on a missing path.
        fs::create_directories(m_dir / "empty-content");
        fs::create_directories(m_dir / "a-folder");
        // The first line is valid and the second is not. The case that uses this script demands
        // that the text of the first line never appears, which shows that the whole script is
        // checked before any of it runs.
        std::ofstream(m_dir / "failing.script") << "log the first line ran\nwait-frames many\n";
        std::ofstream(m_dir / "short.script") << "wait-frames 2\n";
        std::ofstream(m_dir / "unknown.script") << "wait-frames 2\nfly away\n";
        MakeBrokenContent(m_dir / "broken-content", [](const fs::path& config) {
            // Half of the file ends in the middle of the JSON, so the config is there but cannot
            // be parsed.
            fs::resize_file(config, fs::file_size(config) / 2);
        });
        // Here the config is missing instead of damaged, which must lead to a different message.
        MakeBrokenContent(m_dir / "no-game-config", [](const fs::path& config) { fs::remove(config); });
    }
    /// The shipped content with `spoil` done to its game config (the other folders linked as they are).
    template <class Spoil>
    static void MakeBrokenContent(const fs::path& to, Spoil spoil) {
        const fs::path shipped = fs::path(POSEFIGHT_TEST_DATA) / ".." / ".." / "content";
        // This folder is made for real, not linked, because one file inside it is going to be
        // changed.
        fs::create_directories(to / "levels");
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const fs::path name = entry.path().filename();
            // The canonical path is absolute. A relative link target would be resolved from the
            // folder of the link and point to the wrong place.
            if (name != "levels") fs::create_directory_symlink(fs::canonical(entry.path()), to / name);
        }
        for (const auto& entry : fs::directory_iterator(shipped / "levels")) {
            const fs::path target = to / "levels" / entry.path().filename();
            // Subfolders are linked, but files are copied: spoiling the config through a link
            // would cut the shipped file itself.
            if (entry.is_directory())
                fs::create_directory_symlink(fs::canonical(entry.path()), target);
            else
                fs::copy_file(entry.path(), target);
        }
        // Runs last, when the copy of the config is in place.
        spoil(to / "levels" / "GameConfig.asset.json");
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw out of the test. Removing the
        // folder deletes the links in it and leaves the content they point to.
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    /// Runs the game with `args`; "@" at the start of an argument stands for the test's folder.
    engine::testing::ChildResult Run(std::vector<std::string> args) {
        // The list is passed by value, so the rewriting stays local. For example "@a-folder"
        // becomes the path of a-folder inside m_dir, while "--headless" is kept as it is.
        for (auto& a : args)
            if (!a.empty() && a[0] == '@') a = (m_dir / a.substr(1)).string();
        engine::testing::ChildOptions options;
        // Empty display variables keep a run from opening a window even on a desktop, so cases
        // without "--headless" behave the same on every machine.
        options.env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
        options.workingDir = m_dir;
        return engine::testing::RunChild(m_exe, args, m_dir / "out.txt", options);
    }

    fs::path m_exe;
    fs::path m_dir;
};

// One run: its arguments and what must come out of it. Both texts are regular expressions, so
// brackets and parentheses meant literally are escaped.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* output;            // a regular expression the output must contain
    // Stays null in cases that forbid nothing; the test then skips this check.
    const char* absent = nullptr;  // one it must not contain
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the shared fixture, so these cases use the same folder and the same Run as
// the plain tests.
class CommandLine : public CommandLineTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, ExitsWithItsCodeAndSaysWhy) {
    const CommandLineCase& c = GetParam();
    const auto run = Run(c.args);
    ASSERT_TRUE(run.started);
    // Checked before the exit code, which means nothing for a run that had to be stopped. The
    // output is added to the message to show how far the run came.
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // The pattern may match anywhere in the output. A dot does not match a line break in this
    // syntax, so patterns that span lines use [\s\S]* between their parts.
    EXPECT_TRUE(std::regex_search(run.output, std::regex(c.output))) << c.output << "\n" << run.output;
    if (c.absent) {
        EXPECT_FALSE(std::regex_search(run.output, std::regex(c.absent))) << c.absent << "\n" << run.output;
    }
}

// The exit codes form groups: 0 for a run that did its job, 1 for a script that does not fit its
// commands, 2 for a bad command line and 3 for bad content. The cases that forbid "No window could
// be opened" check the order too: the content has to be rejected before a window is tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineCase{"HelpGivesEachOptionWithItsDefault", {"--help"}, 0,
                        "--frames N +Stop after N frames \\(default: [^\\n]*headless without a script: 120\\)[\\s\\S]*"
                        "--data-dir DIR +Folder of the saved data \\(default: [^)]+\\)[\\s\\S]*"
                        "--log-level LEVEL +debug, info, warning, error or off \\(default: info\\)"},
        CommandLineCase{"VersionPrintsTheVersion", {"--version"}, 0, "^posefight [0-9]+\\.[0-9]+\\.[0-9]+\\s*$"},
        CommandLineCase{"UnknownOptionIsABadCommandLine", {"--headless", "--bogus"}, 2, "--bogus"},
        CommandLineCase{"BadFrameCountIsABadCommandLine", {"--headless", "--frames", "-3"}, 2,
                        "--frames: '-3' is not a whole number of at least 0"},
        CommandLineCase{"ScriptThatIsAFolderFailsAtOnce", {"--headless", "--script", "@a-folder"}, 2,
                        "--script: File is actually a directory"},
        CommandLineCase{"MissingScriptFailsAtOnce", {"--headless", "--script", "@no-such.script"}, 2,
                        "--script: File does not exist"},
        CommandLineCase{"ContentWithoutAStartSceneFailsAtOnce", {"--headless", "--content", "@empty-content"}, 3,
                        "\\[error\\] The content in '[^']*empty-content' has no start scene"},
        CommandLineCase{"AnUnknownScriptCommandFailsAtOnce", {"--headless", "--script", "@unknown.script"}, 1,
                        "unknown.script:2: unknown command 'fly'"},
        CommandLineCase{"AScriptLineThatDoesNotFitItsCommandFailsBeforeTheFirstFrame",
                        {"--headless", "--script", "@failing.script"}, 1,
                        "failing.script:2: wait-frames takes N: N 'many' is not a whole number of at least 0",
                        "the first line ran|Ran [0-9]+ frame"},
        // Without a display a window run ends with code 4 once it tries to open the window: these come first.
        CommandLineCase{"AScreenshotFrameWithoutAScreenshotIsABadCommandLine", {"--screenshot-frame", "3"}, 2,
                        "--screenshot-frame requires --screenshot"},
        CommandLineCase{"AScreenshotInAFolderThatDoesNotExistIsABadCommandLine",
                        {"--screenshot", "@no-such-folder/shot.png"}, 2,
                        "--screenshot: the folder '[^']*no-such-folder' does not exist"},
        CommandLineCase{"AScreenshotThatIsAFolderIsABadCommandLine", {"--screenshot", "@a-folder"}, 2,
                        "--screenshot: '[^']*a-folder' is a folder"},
        CommandLineCase{"AHeadlessScreenshotIsABadCommandLine", {"--headless", "--screenshot", "@shot.png"}, 2,
                        "--screenshot: a headless run draws no pixels"},
        CommandLineCase{"AContentFileCutShortIsBadContentBeforeAnyWindow", {"--content", "@broken-content"}, 3,
                        "GameConfig.asset.json: not valid JSON[\\s\\S]*\\[error\\] The content in '[^']*broken-content' "
                        "has 1 problem\\(s\\)",
                        "No window could be opened"},
        CommandLineCase{"ARequiredConfigMissingAltogetherIsBadContentBeforeAnyWindow", {"--content", "@no-game-config"},
                        3,
                        "configuration asset 'Configs/GameConfig' that \"ConfigsInstaller\" requires is not in the "
                        "content[\\s\\S]*\\[error\\] The content in '[^']*no-game-config' has [0-9]+ problem\\(s\\)",
                        "No window could be opened|left uninitialised"},
        CommandLineCase{"TheRunSaysWhereTheSavedDataLives",
                        {"--headless", "--script", "@short.script", "--data-dir", "@saved"}, 0,
                        "\\[info\\] Saved data: '[^']*saved/preferences.sqlite'\\.[\\s\\S]*Script finished\\."}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

/// Every command the executable registers.
void RegisterTheGamesCommands(engine::TestRuntime& rt, engine::ScriptRunner& runner) {
    // These calls must match the registrations of the executable. A command registered on one side
    // only makes the comparison of the printed list fail, and scripts that use a command missing
    // here fail to load.
    Korvo::GameCore::RegisterGameScriptCommands(runner, rt.Rt().Get<engine::ProjectContext>().GetContainer());
    Korvo::Modules::GameEvent::RegisterEventScriptCommands(runner, rt.Rt().Get<engine::ProjectContext>().GetContainer());
    Fighters::RegisterPoseScriptCommands(runner, rt.Rt().Get<engine::ProjectContext>().GetContainer());
    Fighters::RegisterFighterScriptCommands(runner);
    Levels::Testing::RegisterWardrobeScriptCommands(runner);
    Stands::RegisterShopScriptCommands(runner, rt.Rt().Get<engine::ProjectContext>().GetContainer());
    Levels::Testing::RegisterLevelStandScriptCommands(runner, rt.Rt().Get<engine::ProjectContext>().GetContainer());
    Stands::RegisterWheelScriptCommands(runner, rt.Rt().Get<engine::ProjectContext>().GetContainer());
    Stands::RegisterGiftScriptCommands(runner, rt.Rt().Get<engine::ProjectContext>().GetContainer());
}

// The list the executable prints is the list of the commands it registers, each with its syntax.
TEST_F(CommandLineTest, ListScriptCommandsPrintsEveryRegisteredCommand) {
    // The list comes from the child process, while the expected text is built in this process from
    // a runner with the same registrations.
    const auto run = Run({"--list-script-commands"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    engine::TestRuntime rt;
    engine::ScriptRunner runner(rt.Rt());
    RegisterTheGamesCommands(rt, runner);
    // The whole text is compared, so the order and the syntax of each command count, not only the
    // names.
    EXPECT_EQ(run.output, runner.CommandList());
    // The equality above would also hold if both lists lacked a command, so a few names are looked
    // up directly. The line break before and the space after keep a longer name that merely
    // contains one of them from counting.
    for (const char* name : {"hide-loading", "wait-no-panel", "wait-component", "show-popup", "save-pose", "break-fighter"})
        EXPECT_NE(run.output.find(std::string("\n") + name + " "), std::string::npos) << name;
}

// Every script of the tests and the pose tools is read as the executable reads it: each line fits its
// command's syntax, so none fails before its first frame.
TEST(RepositoryScripts, EveryLineFitsItsCommand) {
    engine::TestRuntime rt;
    engine::ScriptRunner runner(rt.Rt());
    // Must come before the first LoadFile, since a line can only be matched against commands
    // already known to the runner.
    RegisterTheGamesCommands(rt, runner);
    const fs::path data(POSEFIGHT_TEST_DATA);
    std::size_t scripts = 0;
    // Both folders must exist, because the iterator throws when it cannot open its root.
    for (const fs::path& root : {data, data / ".." / ".." / "tools" / "poses"}) {
        // Linked folders are followed, so scripts reached only through a link are checked as well.
        for (const auto& entry : fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink)) {
            if (entry.path().extension() != ".script") continue;
            ++scripts;
            // The scripts are only loaded, not run. A failure does not end the loop, so one pass
            // reports each script that does not load.
            EXPECT_TRUE(runner.LoadFile(entry.path().string())) << runner.FailureText();
        }
    }
    // Without this the test would pass when the folders hold no scripts and nothing was checked.
    EXPECT_NE(scripts, 0u) << "no script found under " << data;
}

}  // namespace
}  // namespace GameTests
