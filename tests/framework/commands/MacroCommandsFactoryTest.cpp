/*
 * Checks that the macro factory turns a kind into a new sequence or parallel command, and that
 * both composites then behave alike. One route resolves the factory from a container filled by
 * BindCommands; the other, in the Composite fixture, builds it by hand from two factories that
 * hold the container. Results are read from Completions, which has to be attached before Execute
 * because synchronous children finish inside that call. Error cases are read back from the log of
 * the test's own runtime.
 */
#include "framework/commands/MacroCommandsFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/commands/CommandTestSupport.h"
#include "engine/di/Container.h"
#include "engine/testing/TestRuntime.h"
#include "framework/commands/ActionCommand.h"

namespace FrameworkTests {
namespace {

using namespace Korvo::Core::Platform::Commands;

/// The command bindings as the project container has them: one factory per command type, and the macro
/// factory delegating to the custom one.
void BindCommands(engine::Container& c) {
    c.BindFactory<ActionCommand, ActionCommand::Action>();
    c.BindFactory<SequenceCommand>();
    c.BindFactory<ParallelCommand>();
    // The macro factory bound next needs this one: with no custom factory to create with, it logs
    // an error and returns null, as a test further down shows.
    c.Bind<CustomMacroCommandsFactory>().AsCached();
    c.Bind<MacroCommandsFactory>().AsCached();
}

struct KindCase {
    const char* name;
    // A raw integer rather than the enum, so that a case can carry 2, which is no known kind; the
    // test casts it on the way in.
    int value;
    const char* fullName;  // nullptr: no command
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class MacroCommandsFactoryKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(MacroCommandsFactoryKinds, CreatesByKind) {
    engine::TestRuntime rt;
    // Announced before Create runs, because the unknown kind is logged as an error inside that
    // call.
    if (!GetParam().fullName) rt.ExpectError("unknown MacroCommandType 2");
    engine::Container container;
    BindCommands(container);
    auto* factory = container.Resolve<MacroCommandsFactory>();
    ASSERT_NE(factory, nullptr);

    std::unique_ptr<MacroCommand> made = factory->Create(static_cast<MacroCommandType>(GetParam().value));
    // For the value 2 the factory must return null and log; the early return keeps the checks
    // below from dereferencing that null.
    if (!GetParam().fullName) {
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "unknown MacroCommandType 2"));
        return;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(CommandText(*made), GetParam().fullName);
    // Every call makes a new one.
    std::unique_ptr<MacroCommand> again = factory->Create(static_cast<MacroCommandType>(GetParam().value));
    // The first command is still held here, so differing addresses really mean two objects; had it
    // been freed, the second might reuse its address.
    EXPECT_NE(made.get(), again.get());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MacroCommandsFactoryKinds,
                         ::testing::Values(KindCase{"Sequence", 0, "Korvo.Core.Platform.Commands.SequenceCommand"},
                                           KindCase{"Parallel", 1, "Korvo.Core.Platform.Commands.ParallelCommand"},
                                           KindCase{"Other", 2, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CompositeCase {
    const char* name;
    MacroCommandType type;
};
void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }

// What both composites share, through the factory.
class Composite : public ::testing::TestWithParam<CompositeCase> {
protected:
    // Makes a command of the parameter's kind without resolving anything. Both factories are gone
    // when this returns, so the command outlives the objects that made it.
    std::unique_ptr<MacroCommand> Make() {
        CustomMacroCommandsFactory custom(sequences, parallels);
        return MacroCommandsFactory(custom).Create(GetParam().type);
    }
    engine::TestRuntime rt;
    // Declared ahead of the two factories because they are constructed from it: members are built
    // in declaration order and destroyed in reverse.
    engine::Container container;
    SequenceCommand::Factory sequences{container};
    ParallelCommand::Factory parallels{container};
};

TEST_P(Composite, EmptyCompletesTrueInsideExecute) {
    // With no child there is nobody whose completion could end the command, so it has to report
    // true by itself before Execute returns.
    auto command = Make();
    Completions done;
    done.Attach(*command);
    command->Execute();
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
    EXPECT_TRUE(command->IsCompleted());
}

TEST_P(Composite, SynchronousChildrenFinishInsideExecute) {
    auto command = Make();
    std::vector<std::string> trace;
    command->Add(std::make_shared<SyncCommand>(true, &trace, "1"));
    // This child completes by calling its callback from within its own action, so it too is
    // finished before Execute returns. The order 1, 2 holds for both kinds, since a parallel
    // command also starts its children in list order.
    command->Add(std::make_shared<ActionCommand>([&trace](ActionCommand::CompletionCallback cb) {
        trace.push_back("2");
        cb(true);
    }));
    Completions done;
    done.Attach(*command);
    command->Execute();
    EXPECT_EQ(trace, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
}

TEST_P(Composite, FactoryCommandsCanNestEachOther) {
    auto outer = Make();
    auto inner = Make();
    auto later = std::make_shared<LaterCommand>();
    inner->Add(later);
    // Ownership moves from the unique pointer to the shared one, so inner is empty from here on
    // and its child is reached only through later.
    outer->Add(std::shared_ptr<MacroCommand>(std::move(inner)));
    Completions done;
    done.Attach(*outer);
    outer->Execute();
    // outer waits for inner, which waits for later. The single Finish call below therefore travels
    // up both levels and completes outer at once.
    EXPECT_EQ(done.Count(), 0);
    later->Finish(true);
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Composite,
                         ::testing::Values(CompositeCase{"Sequence", MacroCommandType::Sequence},
                                           CompositeCase{"Parallel", MacroCommandType::Parallel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MacroCommandsFactory, WithoutItsCustomFactoryMakesNothing) {
    engine::TestRuntime rt;
    rt.ExpectError("MacroCommandsFactory: no CustomMacroCommandsFactory to create with; no command made.");
    // Default-constructed, so it has no custom factory; even a valid kind such as Sequence then
    // gives null and an error instead of a crash.
    MacroCommandsFactory factory;
    EXPECT_EQ(factory.Create(MacroCommandType::Sequence), nullptr);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "MacroCommandsFactory: no CustomMacroCommandsFactory"));
}

TEST(ActionCommandFactory, CreatesThroughTheContainerWithTheProcedure) {
    engine::TestRuntime rt;
    engine::Container container;
    BindCommands(container);
    auto* factory = container.Resolve<ActionCommand::Factory>();
    ASSERT_NE(factory, nullptr);
    int calls = 0;
    // The procedure is the argument of Create, matching the second type given to BindFactory in
    // BindCommands.
    std::unique_ptr<ActionCommand> command = factory->Create([&calls](ActionCommand::CompletionCallback cb) {
        ++calls;
        cb(true);
    });
    Completions done;
    done.Attach(*command);
    command->Execute();
    // Exactly one call: running the action at creation as well as in Execute would give 2.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace FrameworkTests
