/*
 * Exercises panel commands made directly by their container factories instead of by the manager's
 * request methods. The parameterised test shows a panel, executes and perhaps cancels an update
 * command, then counts starts, updates and results a few frames later. Two single tests cover a
 * command with no shared owner and a hide whose panel is destroyed before the start frame. In each
 * test a Completions recorder is attached before Execute, because a command can complete inside
 * that call.
 */
#include <gtest/gtest.h>

#include "framework/ui/panels/PanelTestSupport.h"

namespace PanelTests {
namespace {

// Each case makes one update command for a shown panel and then acts on it.
struct CommandCase {
    const char* name;
    int executes;
    bool cancelBeforeStart;
    int expectedUpdates;
    // One entry per Completed raise, so {true} after two executes also shows that the second one
    // reports nothing.
    std::vector<bool> expectedResults;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class PanelCommandStart : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PanelCommandStart, StartsOnceOnTheNextFrameUnlessCancelled) {
    const CommandCase& c = GetParam();
    PanelRuntime p;
    UIManager& m = p.Manager();
    m.ShowPanel(kPlainGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kPlainGuid); }, 10));
    auto* panel = m.TryGetPanel<PlainPanel>(kPlainGuid);
    auto* factory = p.Container().Resolve<Commands::UpdatePanelCommand::Factory>();
    ASSERT_NE(factory, nullptr);
    std::shared_ptr<Commands::UpdatePanelCommand> command = factory->Create(panel, std::make_shared<CountData>(7));
    Completions results;
    results.Attach(*command);
    for (int i = 0; i < c.executes; ++i) command->Execute();
    if (c.cancelBeforeStart) command->Cancel();
    // Execute leaves the start to a later frame, which is the gap that lets Cancel still prevent
    // it.
    EXPECT_FALSE(command->Started());
    EXPECT_TRUE(panel->updates.empty());
    // Three frames are more than one start needs, so a second start would show up as an extra
    // update.
    p.rt.Step(3);
    EXPECT_EQ(command->Started(), !c.cancelBeforeStart);
    EXPECT_EQ(static_cast<int>(panel->updates.size()), c.expectedUpdates);
    EXPECT_EQ(results.results, c.expectedResults);
}

INSTANTIATE_TEST_SUITE_P(PanelCommand, PanelCommandStart,
                         ::testing::Values(CommandCase{"ExecutedOnce", 1, false, 1, {true}},
                                           CommandCase{"ExecutedTwice", 2, false, 1, {true}},
                                           CommandCase{"CancelledBeforeItsStartFrame", 1, true, 0, {false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelCommand, CommandsThatNoSharedPointerHoldsFailWithAnError) {
    PanelRuntime p;
    p.rt.ExpectError("ERROR: Korvo.Modules.Core.Ui.Scripts.Commands.LoadPanelCommand: Execute");
    auto* factory = p.Container().Resolve<Commands::LoadPanelCommand::Factory>();
    // Held by a unique_ptr on purpose: Execute needs a shared owner, finds none and completes
    // false in the call, with no frame stepped.
    std::unique_ptr<Commands::LoadPanelCommand> command = factory->Create(kPlainGuid);
    Completions results;
    results.Attach(*command);
    command->Execute();
    EXPECT_EQ(results.results, std::vector<bool>{false});
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Error, "not held by a shared pointer"));
}

TEST(PanelCommand, HideCommandOfAGonePanelCompletesFalse) {
    PanelRuntime p;
    UIManager& m = p.Manager();
    m.ShowPanel(kPlainGuid);
    ASSERT_TRUE(p.rt.StepUntil([&] { return m.IsShow(kPlainGuid); }, 10));
    UIPanel* panel = m.TryGetPanel(kPlainGuid);
    std::shared_ptr<Commands::HidePanelCommand> hide =
        p.Container().Resolve<Commands::HidePanelCommand::Factory>()->Create(panel, false);
    EXPECT_EQ(hide->PanelId(), kPlainGuid);
    Completions results;
    results.Attach(*hide);
    hide->Execute();
    // The command still refers to this panel when its start frame comes, and must then finish with
    // a warning.
    engine::Destroy(&panel->Object());
    p.rt.Step(2);
    EXPECT_EQ(results.results, std::vector<bool>{false});
    EXPECT_TRUE(p.rt.Log().Contains(engine::log::Level::Warning, "nothing to hide"));
    // The manager lets go of the destroyed panel on its next tick.
    EXPECT_EQ(m.TryGetPanel(kPlainGuid), nullptr);
    EXPECT_TRUE(m.RegisteredGuids().empty());
}

}  // namespace
}  // namespace PanelTests
