// The start-up waiter starts the countdown to the current window once, and never holds start-up back.
#include "event/main/GameEventWaiter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/testing/TestRuntime.h"
#include "event/EventTestSupport.h"
#include "framework/commands/ActionCommand.h"
#include "framework/interfaces/IWaiter.h"
#include "framework/storage/DateTime.h"

namespace {

using namespace event_test;
using Korvo::Core::Platform::Commands::ActionCommand;
using Korvo::Core::Platform::Commands::ICommand;
using Korvo::Core::Platform::Interfaces::IWaiter;
using Korvo::Modules::GameEvent::Configs::GameEventConfig;
using Korvo::Modules::GameEvent::Main::GameEventWaiter;

/// One start-up of the game on the saved data of `folder`: the event's bindings as its installer makes them,
/// over the test config.
struct StartUp {
    // Declared before `models`, whose constructor takes rt.Rt(): members are built in this order
    // and destroyed in reverse, so the runtime outlives the models.
    engine::TestRuntime rt;
    EventModels models;
    GameEventConfig* config = nullptr;

    explicit StartUp(const std::filesystem::path& folder) : models(rt.Rt(), folder) {
        config = LoadEventConfig(rt.Rt());
        engine::Container& container = models.Container();
        container.BindFactory<ActionCommand, ActionCommand::Action>();
        // A config that failed to load stays unbound instead of being bound as null; the first
        // test asserts the pointer before it goes on.
        if (config) container.BindInstance<GameEventConfig>(config);
        container.Bind<IWaiter>().To<GameEventWaiter>().AsCached();
        models.Start();
    }

    /// Runs the waiter as the start loader does; its result, or nothing when it did not complete.
    std::optional<bool> RunWaiter() {
        // Empty until the completion handler runs, which keeps "never completed" apart from
        // "completed with false".
        std::optional<bool> result;
        IWaiter* waiter = models.Container().Resolve<IWaiter>();
        EXPECT_EQ(waiter->Order(), -30);
        auto command = waiter->GetWaiter();
        // Subscribed before Execute, because the command may complete inside that call and a
        // handler added later could miss it.
        command->AddCompleted([&](ICommand&, bool r) { result = r; });
        command->Execute();
        // Allows a command that needs later frames up to 10 steps. The return value is not needed,
        // as `result` itself tells whether it completed.
        rt.StepUntil([&] { return result.has_value(); }, 10);
        return result;
    }
    // The saved text under the event's key. Tests read it before and after a run to see whether
    // the stored record changed.
    std::string Stored() { return models.Prefs().GetString(kEventDataKey); }
};

// Both start-ups use one folder. The first is destroyed at the end of its block, so the second
// knows only what was saved.
TEST(GameEventWaiter, StartsTheFirstWindowsCountdownOnceAndLeavesItOnTheNextStartUp) {
    modules_test::TempFolder folder;
    framework::DateTime start;
    {
        StartUp first(folder.Path());
        ASSERT_NE(first.config, nullptr);
        // The exact moment of the waiter's clock reading is unknown, so the run is bracketed: if
        // it lasts from 12:00:00 to 12:00:01, a start from 13:00:00 to 13:00:01 passes.
        const framework::DateTime before = framework::DateTime::Now();
        EXPECT_EQ(first.RunWaiter(), std::optional<bool>(true));
        const framework::DateTime after = framework::DateTime::Now();
        const auto* data = first.models.Model().Data();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->IsStartCountingDownToGameEvent);
        EXPECT_FALSE(data->IsGameEventHasBegun);
        // Copied out of the block, since the record goes away with the first start-up's model.
        start = data->EventStartDateTime;
        // Now (local) plus the first window's countdown of one hour.
        EXPECT_EQ(start.Kind(), framework::DateTimeKind::Local);
        EXPECT_GE(start, before + framework::TimeSpan::FromSeconds(3600.0));
        EXPECT_LE(start, after + framework::TimeSpan::FromSeconds(3600.0));
        // Looks at the saved text and not the model: a flag set only in memory would be lost at
        // the next start-up.
        EXPECT_NE(first.Stored().find("\"IsStartCountingDownToGameEvent\": true"), std::string::npos) << "saved";
    }
    StartUp second(folder.Path());
    const std::string stored = second.Stored();
    EXPECT_EQ(second.RunWaiter(), std::optional<bool>(true));
    EXPECT_EQ(second.Stored(), stored) << "nothing written again";
    EXPECT_EQ(second.models.Model().Data()->EventStartDateTime.ToString(), start.ToString());
}

// With both windows named as completed there is none to count down to, yet the waiter must still
// complete with true.
TEST(GameEventWaiter, WithEveryWindowCompletedItChangesNothing) {
    modules_test::TempFolder folder;
    {
        StartUp setup(folder.Path());
        setup.models.Model().Load();
        setup.models.Model().Data()->CompletedGameEventNames = {"second_cup", "first_cup"};
        setup.models.Model().Save();
    }
    StartUp run(folder.Path());
    const std::string stored = run.Stored();
    EXPECT_EQ(run.RunWaiter(), std::optional<bool>(true));
    EXPECT_EQ(run.Stored(), stored);
    EXPECT_FALSE(run.models.Model().Data()->IsStartCountingDownToGameEvent);
}

// The saved record has "first_cup" completed while the memory is cleared to have nothing
// completed. Had memory won, the first window's hour would put the start 3600 s after `before` and
// break the upper bound at the end.
TEST(GameEventWaiter, TheStoredRecordReplacesTheOneInMemoryBeforeTheWindowIsChosen) {
    modules_test::TempFolder folder;
    {
        StartUp setup(folder.Path());
        setup.models.Model().Load();
        setup.models.Model().Data()->CompletedGameEventNames = {"first_cup"};
        setup.models.Model().Save();
    }
    StartUp run(folder.Path());
    // Whatever the model holds before the waiter runs is replaced by the stored record.
    run.models.Model().Data()->CompletedGameEventNames.clear();
    const framework::DateTime before = framework::DateTime::Now();
    EXPECT_EQ(run.RunWaiter(), std::optional<bool>(true));
    const auto* data = run.models.Model().Data();
    EXPECT_TRUE(data->IsStartCountingDownToGameEvent);
    // The second window has no countdown: it may begin at once.
    EXPECT_GE(data->EventStartDateTime, before);
    EXPECT_LE(data->EventStartDateTime, framework::DateTime::Now());
}

// Built by hand because StartUp would bind the config. The missing config costs one logged error,
// but the result must still be true.
TEST(GameEventWaiter, WithoutItsConfigItLogsAndStillLetsStartUpGoOn) {
    modules_test::TempFolder folder;
    engine::TestRuntime rt;
    rt.ExpectError("GameEventWaiter -> Execute: GameEventConfig is NULL!");
    EventModels models(rt.Rt(), folder.Path());
    engine::Container& container = models.Container();
    container.BindFactory<ActionCommand, ActionCommand::Action>();
    container.Bind<IWaiter>().To<GameEventWaiter>().AsCached();
    models.Start();
    std::optional<bool> result;
    auto command = container.Resolve<IWaiter>()->GetWaiter();
    command->AddCompleted([&](ICommand&, bool r) { result = r; });
    command->Execute();
    rt.StepUntil([&] { return result.has_value(); }, 10);
    EXPECT_EQ(result, std::optional<bool>(true));
}

}  // namespace
