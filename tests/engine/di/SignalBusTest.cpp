/*
 * Exercises SignalBus, and the installer that binds it into containers, through what callers can
 * observe. Handlers append strings to a list, so a single comparison checks who was called, in
 * which order and with what payload, while a log capture shows which misuses are reported. A
 * signal has to be declared before it is subscribed to or fired, and the tests follow that order
 * except where they check what happens otherwise. Later groups cover changes made during a fire,
 * subscriptions tied to a scene object, and buses chained to a parent.
 */
#include "engine/di/SignalBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

struct ShowPanelSignal {
    std::string panel;
    static void Describe(TypeBuilder<ShowPanelSignal>& t) { t.Name("Engine.Tests.DISignals.ShowPanelSignal"); }
};
// An empty payload for signals whose firing is the whole message. The described name matters: it
// is what the error text quotes when a signal has no id.
struct DummySignalData {
    static void Describe(TypeBuilder<DummySignalData>& t) { t.Name("Engine.Tests.DISignals.DummySignalData"); }
};

TEST(SignalBus, FireCallsEverySubscriberInSubscriptionOrderWithThePayload) {
    SignalBus bus;
    bus.DeclareSignal<ShowPanelSignal>();
    Calls calls;
    bus.Subscribe<ShowPanelSignal>([&](const ShowPanelSignal& s) { calls.push_back("first " + s.panel); });
    bus.Subscribe<ShowPanelSignal>([&](const ShowPanelSignal& s) { calls.push_back("second " + s.panel); });
    bus.Fire(ShowPanelSignal{"Shop"});
    EXPECT_EQ(calls, (Calls{"first Shop", "second Shop"}));
    EXPECT_EQ(bus.SubscriberCount<ShowPanelSignal>(), 2u);
}

TEST(SignalBus, IdAndPayloadTypeTogetherKeyASignal) {
    // Created before the declarations, so the error count at the end covers declaring as well as
    // firing, and four similar keys must not be taken for duplicates.
    log::Capture log;
    SignalBus bus;
    bus.DeclareSignal<int>("OnPush");
    bus.DeclareSignal<int>("OnReview");
    bus.DeclareSignal<bool>("OnPush");
    // A declaration without an id is a key of its own, so the handler without an id hears the 5
    // but not the 3 sent to "OnPush".
    bus.DeclareSignal<int>();
    Calls calls;
    bus.Subscribe<int>("OnPush", [&](int v) { calls.push_back("push " + std::to_string(v)); });
    bus.Subscribe<int>("OnReview", [&](int v) { calls.push_back("review " + std::to_string(v)); });
    bus.Subscribe<bool>("OnPush", [&](bool v) { calls.push_back(v ? "push true" : "push false"); });
    bus.Subscribe<int>([&](int v) { calls.push_back("plain " + std::to_string(v)); });
    // Reaches neither the bool handler, which shares the id, nor the "OnReview" handler, which
    // shares the type. That leaves three calls for three fires.
    bus.Fire<int>("OnPush", 3);
    bus.Fire<bool>("OnPush", true);
    bus.Fire<int>(5);
    EXPECT_EQ(calls, (Calls{"push 3", "push true", "plain 5"}));
    EXPECT_EQ(log.Count(log::Level::Error), 0u);
}

TEST(SignalBus, UndeclaredSignalsAreErrorsForFireAndSubscribeAndSilentForTryFire) {
    log::Capture log;
    SignalBus bus;
    int calls = 0;
    // A refused subscription gives back a token that tests as false, and its handler is dropped:
    // the count is still 0 at the end.
    EXPECT_FALSE(bus.Subscribe<int>("OnPush", [&](int) { ++calls; }));
    EXPECT_TRUE(log.Contains(log::Level::Error, "Subscribed to undeclared signal 'OnPush'"));
    bus.Fire<int>("OnPush", 1);
    EXPECT_TRUE(log.Contains(log::Level::Error, "Fired undeclared signal 'OnPush'"));
    bus.Fire(DummySignalData{});
    EXPECT_TRUE(log.Contains(log::Level::Error, "Fired undeclared signal 'Engine.Tests.DISignals.DummySignalData'"));
    // Cleared so that the check for an empty log speaks for the two TryFire calls alone. It counts
    // entries of all levels, so a warning would fail it too.
    log.Clear();
    bus.TryFire<int>("OnPush", 1);
    bus.TryFire(DummySignalData{});
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST(SignalBus, RequiredSubscriberIsReportedOnlyWhenNobodyListens) {
    log::Capture log;
    SignalBus bus;
    bus.DeclareSignal<ShowPanelSignal>().RequiredSubscriber();
    bus.DeclareSignal<DummySignalData>().OptionalSubscribers();
    // Nobody listens here either, but this signal was declared with optional subscribers, so the
    // fire passes without an error.
    bus.Fire(DummySignalData{});
    EXPECT_EQ(log.Count(log::Level::Error), 0u);
    bus.Fire(ShowPanelSignal{"Shop"});
    EXPECT_TRUE(log.Contains(log::Level::Error, "with no subscriber; it requires one"));
    log.Clear();
    auto token = bus.Subscribe<ShowPanelSignal>([](const ShowPanelSignal&) {});
    bus.Fire(ShowPanelSignal{"Shop"});
    EXPECT_EQ(log.Count(log::Level::Error), 0u);
    bus.Unsubscribe(token);
    // The requirement is checked at each fire, not once: after the last listener leaves, the error
    // comes back. The log was cleared before the subscription, so the count of 1 belongs to this
    // fire.
    bus.Fire(ShowPanelSignal{"Shop"});
    EXPECT_EQ(log.Count(log::Level::Error), 1u);
}

TEST(SignalBus, UnsubscribeEndsOneSubscriptionAndToleratesUnknownTokens) {
    log::Capture log;
    SignalBus bus;
    bus.DeclareSignal<int>();
    Calls calls;
    auto a = bus.Subscribe<int>([&](int) { calls.push_back("a"); });
    bus.Subscribe<int>([&](int) { calls.push_back("b"); });
    EXPECT_TRUE(bus.Unsubscribe(a));
    EXPECT_FALSE(bus.Unsubscribe(a));
    // A default token and one that was never handed out are refused with false, like the second
    // use of a real one, and none of them leaves a log entry. Cleanup code can therefore
    // unsubscribe without first checking its token.
    EXPECT_FALSE(bus.Unsubscribe(SignalToken{}));
    EXPECT_FALSE(bus.Unsubscribe(SignalToken{9999}));
    bus.Fire(1);
    EXPECT_EQ(calls, (Calls{"b"}));
    EXPECT_EQ(log.Entries().size(), 0u);
}

// Three handlers A, B, C; B changes the subscriptions while the first fire runs.
struct ChurnCase {
    // Also becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    // Runs inside handler B. It receives the tokens of A, B and C in that order, and addD, which
    // subscribes a fourth handler.
    std::function<void(SignalBus&, SignalToken (&tokens)[3], const std::function<void()>& addD)> inB;
    Calls firstFire;
    Calls secondFire;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const ChurnCase& c, std::ostream* os) { *os << c.name; }

class SignalBusChurn : public ::testing::TestWithParam<ChurnCase> {};

TEST_P(SignalBusChurn, HandlersComeAndGoDuringAFire) {
    const ChurnCase& param = GetParam();
    SignalBus bus;
    bus.DeclareSignal<int>("OnPush");
    Calls calls;
    // Captured by reference in B, because the token of C is not assigned until after B has been
    // subscribed. All three are filled in before the first fire.
    SignalToken tokens[3];
    bool changed = false;
    auto addD = [&] { bus.Subscribe<int>("OnPush", [&](int) { calls.push_back("D"); }); };
    tokens[0] = bus.Subscribe<int>("OnPush", [&](int) { calls.push_back("A"); });
    tokens[1] = bus.Subscribe<int>("OnPush", [&](int) {
        calls.push_back("B");
        if (!changed) {
            // Set before the change is made, not after: the case that fires again from inside B
            // enters this handler a second time, and with the flag still false it would recurse
            // without end.
            changed = true;
            param.inB(bus, tokens, addD);
        }
    });
    tokens[2] = bus.Subscribe<int>("OnPush", [&](int) { calls.push_back("C"); });
    bus.Fire<int>("OnPush", 1);
    EXPECT_EQ(calls, param.firstFire);
    calls.clear();
    // The second fire makes no further change, so it shows the lasting effect of what B did during
    // the first.
    bus.Fire<int>("OnPush", 2);
    EXPECT_EQ(calls, param.secondFire);
}

// The rules the table fixes: a removed handler whose turn has not come is skipped at once, while
// an added one waits for the next fire. A nested fire runs to its end before the outer one goes
// on. For "FiresAgainInside" the outer fire calls A and B, the nested one A, B and C, and then the
// outer one reaches C, giving A B A B C C.
INSTANTIATE_TEST_SUITE_P(
    Churn, SignalBusChurn,
    ::testing::Values(
        ChurnCase{"UnsubscribesItself", [](SignalBus& b, SignalToken(&t)[3], auto&) { b.Unsubscribe(t[1]); },
                  {"A", "B", "C"}, {"A", "C"}},
        ChurnCase{"UnsubscribesOneNotYetCalled", [](SignalBus& b, SignalToken(&t)[3], auto&) { b.Unsubscribe(t[2]); },
                  {"A", "B"}, {"A", "B"}},
        ChurnCase{"UnsubscribesOneAlreadyCalled", [](SignalBus& b, SignalToken(&t)[3], auto&) { b.Unsubscribe(t[0]); },
                  {"A", "B", "C"}, {"B", "C"}},
        ChurnCase{"SubscribesANewOne", [](SignalBus&, SignalToken(&)[3], const auto& addD) { addD(); },
                  {"A", "B", "C"}, {"A", "B", "C", "D"}},
        ChurnCase{"UnsubscribesEveryone",
                  [](SignalBus& b, SignalToken(&t)[3], auto&) {
                      // B removes itself along with the others while it is still running. C is
                      // gone before its turn, so the first fire stops after A and B, and the
                      // second finds nobody.
                      for (auto& token : t) b.Unsubscribe(token);
                  },
                  {"A", "B"}, {}},
        ChurnCase{"FiresAgainInside", [](SignalBus& b, SignalToken(&)[3], auto&) { b.Fire<int>("OnPush", 9); },
                  {"A", "B", "A", "B", "C", "C"}, {"A", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SignalBus, OwnedSubscriptionsEndWithTheirOwner) {
    TestRuntime rt;
    SignalBus bus;
    bus.DeclareSignal<int>();
    Calls calls;
    SceneObject* owner = rt.Create("Listener");
    auto token = bus.Subscribe<int>(owner, [&](int) { calls.push_back("owned"); });
    bus.Subscribe<int>([&](int) { calls.push_back("free"); });
    bus.Fire(1);
    // No frame step follows, so the subscription has to end with the destruction itself; the very
    // next fire already reaches just the free handler.
    rt.World().Destroy(owner);
    bus.Fire(2);
    EXPECT_EQ(calls, (Calls{"owned", "free", "free"}));
    EXPECT_FALSE(bus.Unsubscribe(token));  // already ended
    EXPECT_EQ(bus.SubscriberCount<int>(), 1u);
    EXPECT_FALSE(bus.Subscribe<int>(owner, [&](int) { calls.push_back("late"); }));  // a dead owner subscribes nothing
}

TEST(SignalBus, OwnerThatOutlivesTheBusIsLeftClean) {
    TestRuntime rt;
    SceneObject* owner = rt.Create("Listener");
    {
        // The inner scope ends the bus while the owner is still alive, the reverse of the test
        // above.
        SignalBus bus;
        bus.DeclareSignal<int>();
        bus.Subscribe<int>(owner, [](int) {});
    }
    rt.World().Destroy(owner);  // its death listener must not reach the gone bus
    rt.Step();
    // There is no value to compare: the test passes if destroying the owner and stepping a frame
    // do not crash.
    SUCCEED();
}

TEST(SignalBus, ChildBusSeesTheParentsDeclarationsAndMayHideThem) {
    log::Capture log;
    SignalBus parent;
    SignalBus child(&parent);
    parent.DeclareSignal<int>("OnPush");
    parent.DeclareSignal<bool>("OnNearWall");
    Calls calls;
    parent.Subscribe<int>("OnPush", [&](int v) { calls.push_back("parent " + std::to_string(v)); });
    // The child has no "OnPush" of its own, so this subscription lands on the parent's signal,
    // behind the parent's handler. That is why a fire on either bus calls both handlers, in that
    // order.
    auto viaChild = child.Subscribe<int>("OnPush", [&](int v) { calls.push_back("via child " + std::to_string(v)); });
    child.Fire<int>("OnPush", 1);
    parent.Fire<int>("OnPush", 2);
    EXPECT_EQ(calls, (Calls{"parent 1", "via child 1", "parent 2", "via child 2"}));
    // The child can end a subscription that is held by the parent's signal.
    EXPECT_TRUE(child.Unsubscribe(viaChild));

    child.DeclareSignal<bool>("OnNearWall");  // redeclared: the child's own signal from now on
    calls.clear();
    parent.Subscribe<bool>("OnNearWall", [&](bool) { calls.push_back("parent wall"); });
    child.Subscribe<bool>("OnNearWall", [&](bool) { calls.push_back("child wall"); });
    // From here the two signals are separate: each fire makes one call on its own bus and passes
    // neither up nor down.
    child.Fire<bool>("OnNearWall", true);
    parent.Fire<bool>("OnNearWall", true);
    EXPECT_EQ(calls, (Calls{"child wall", "parent wall"}));
    EXPECT_FALSE(parent.IsDeclared<float>());
    EXPECT_TRUE(child.IsDeclared<int>("OnPush"));
    EXPECT_EQ(log.Count(log::Level::Error), 0u);
}

TEST(SignalBus, RedeclaringOnOneBusKeepsTheFirstDeclaration) {
    log::Capture log;
    SignalBus bus;
    bus.DeclareSignal<int>("OnPush").RequiredSubscriber();
    bus.DeclareSignal<int>("OnPush");
    EXPECT_TRUE(log.Contains(log::Level::Warning, "declared twice"));
    // Nobody has subscribed, so the error proves that RequiredSubscriber from the first
    // declaration survived the second one, which does not ask for it.
    bus.Fire<int>("OnPush", 1);
    EXPECT_TRUE(log.Contains(log::Level::Error, "it requires one"));
}

TEST(SignalBusInstaller, BindsOneBusPerContainerChainedToTheParents) {
    Container project;
    SignalBusInstaller::Install(project);
    auto scene = project.CreateSubContainer();
    // The parent has to have its bus installed already, since the scene's bus is chained to the
    // one found there.
    SignalBusInstaller::Install(*scene);
    SignalBus* projectBus = project.Resolve<SignalBus>();
    SignalBus* sceneBus = scene->Resolve<SignalBus>();
    ASSERT_TRUE(projectBus && sceneBus);
    EXPECT_NE(projectBus, sceneBus);
    EXPECT_EQ(project.Resolve<SignalBus>(), projectBus);
    EXPECT_EQ(sceneBus->Parent(), projectBus);

    projectBus->DeclareSignal<DummySignalData>();
    int calls = 0;
    projectBus->Subscribe<DummySignalData>([&](const DummySignalData&) { ++calls; });
    // The scene bus does not declare this signal, so the fire goes up to the project bus and
    // reaches the handler there.
    sceneBus->Fire(DummySignalData{});
    EXPECT_EQ(calls, 1);

    auto module = project.CreateSubContainer();  // no bus of its own: resolves the project's
    EXPECT_EQ(module->Resolve<SignalBus>(), projectBus);
}

}  // namespace
}  // namespace engine
