// The state hub and its type-keyed subscriber tables, with state objects outside any animator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameCoreTestSupport.h"
#include "gamecore/states/CustomLevelStartState.h"
#include "gamecore/states/CustomLoadingState.h"
#include "gamecore/states/CustomSubLevelStartState.h"

namespace gamecore_test {
namespace {

using GC::Gameplay::StateManagerProxy;
using GC::Gameplay::States::BaseGameState;
using GC::Gameplay::States::CustomLevelStartState;
using GC::Gameplay::States::CustomLoadingState;
using GC::Gameplay::States::CustomSubLevelStartState;
using GC::Gameplay::States::SubLevelStartState;

// Exercises the state hub directly: the states are plain objects that the tests pass to
// OnStateEnter and OnStateExit by hand. Types are registered in the fixture's constructor, before
// a test body runs, since subscribers are matched by state class. Callbacks made by Note write
// into the shared calls list, so a test can compare both who was called and in what order. The
// tests cover matching by class, changes made during a call, tokens, and how the current and
// previous states follow enters, exits and freed objects.
struct HubTest : ::testing::Test {
    HubTest() { RegisterTypes(); }
    StateManagerProxy hub;
    CustomLoadingState loading;
    CustomLevelStartState levelStart;
    CustomSubLevelStartState subLevel;
    std::vector<std::string> calls;

    /// A callback that notes "<tag>:<state>".
    std::function<void(BaseGameState&)> Note(const std::string& tag) {
        return [this, tag](BaseGameState& s) { calls.push_back(tag + ":" + StateName(&s)); };
    }
};

TEST_F(HubTest, ACallWithNoStateSubscribedIsDroppedAndSubscribersRunInTheOrderAdded) {
    // No state was entered and nobody subscribed, so it is enough that these five calls return.
    hub.OnStateComplete();
    hub.OnLevelComplete();
    hub.OnLevelRestart();
    hub.OnLevelFail();
    hub.OnReturnToMenu();
    std::vector<int> order;
    hub.OnLevelFailEvent().Add([&order] { order.push_back(1); });
    const auto second = hub.OnLevelFailEvent().Add([&order] { order.push_back(2); });
    hub.OnLevelFail();
    EXPECT_TRUE(hub.OnLevelFailEvent().Remove(second));
    EXPECT_FALSE(hub.OnLevelFailEvent().Remove(second));
    hub.OnLevelFail();
    // The first fail adds 1 and 2; the second comes after the removal of the second callback and
    // adds only 1.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(hub.OnReturnToMenuEvent().Empty());
}

TEST_F(HubTest, AStateReachesEveryKeyThatIsItsClassOrABaseOfIt) {
    auto& enter = hub.StateEnterSubscribers();
    // With no type argument the callback hears both states entered below, whatever their class.
    enter.Subscribe(Note("any"));
    enter.Subscribe<CustomLevelStartState>(Note("levelStart"));
    enter.Subscribe<SubLevelStartState>(Note("subLevel"));
    enter.Subscribe<CustomLoadingState>(Note("loading"));

    hub.OnStateEnter(levelStart);
    hub.OnStateEnter(subLevel);
    // Each enter matches two keys. The level start fits the general key and its own; the sub-level
    // start fits the general key and its base SubLevelStartState. The loading key matches neither.
    EXPECT_EQ(calls, (std::vector<std::string>{"any:CustomLevelStartState", "levelStart:CustomLevelStartState",
                                               "any:CustomSubLevelStartState", "subLevel:CustomSubLevelStartState"}));
    EXPECT_EQ(hub.CurrentState(), &subLevel) << "the state entered last";
}

TEST_F(HubTest, CallsWalkASnapshotSoSubscribersMayComeAndGoWhileTheyRun) {
    auto& enter = hub.StateEnterSubscribers();
    // Declared ahead of the first callback, which captures it by reference. The real token is
    // assigned before the first event, so the callback removes the right subscriber.
    GC::Gameplay::CallbackToken second = 0;
    enter.Subscribe([&](BaseGameState& s) {
        calls.push_back("first");
        enter.Unsubscribe(second);                       // still called this time: it is in the snapshot
        enter.Subscribe(Note("added"));                  // an existing key: called from the next event on
        enter.Subscribe<CustomLevelStartState>(Note("newKey"));  // a new key during the call: the same
    });
    second = enter.Subscribe([&](BaseGameState&) { calls.push_back("second"); });

    hub.OnStateEnter(levelStart);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // Added and removed between two events, so "gone" must not appear in the next list.
    enter.Unsubscribe(enter.Subscribe(Note("gone")));
    hub.OnStateEnter(subLevel);
    // The first callback runs again and subscribes "added" once more, but that copy waits for a
    // later event, so it shows only once. "newKey" stays silent because a sub-level start is not a
    // CustomLevelStartState.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added:CustomSubLevelStartState"}));
}

TEST_F(HubTest, UnsubscribingWhatWasNeverSubscribedReturnsFalseAndChangesNothing) {
    auto& exit = hub.StateExitSubscribers();
    EXPECT_FALSE(exit.Unsubscribe(42));
    EXPECT_FALSE(exit.Unsubscribe<CustomLoadingState>(1)) << "no such key";
    const auto token = exit.Subscribe<CustomLoadingState>(Note("loading"));
    // A token is only good together with the key it was issued under; the general key does not
    // search the other tables.
    EXPECT_FALSE(exit.Unsubscribe(token)) << "the callback is under another key";
    hub.OnStateExit(loading);
    EXPECT_EQ(calls, (std::vector<std::string>{"loading:CustomLoadingState"}));
    EXPECT_TRUE(exit.Unsubscribe<CustomLoadingState>(token));
    EXPECT_EQ(exit.KeyCount(), 1u) << "a key stays once added";
    // Removing the last callback leaves an empty entry: one key, zero callbacks.
    EXPECT_EQ(exit.Count(engine::TypeOf<CustomLoadingState>()), 0u);
}

TEST_F(HubTest, ALeftStateIsThePreviousOneAndALateExitKeepsTheNewStateCurrent) {
    hub.OnStateEnter(loading);
    hub.OnStateExit(loading);
    EXPECT_EQ(hub.CurrentState(), nullptr);
    EXPECT_EQ(hub.PreviewState(), &loading);

    // A cross-fade enters the next state before the previous one exits.
    hub.OnStateEnter(levelStart);
    hub.OnStateEnter(subLevel);
    // The exiting state is no longer the current one, so the exit only records it as the previous
    // state. Clearing the current state regardless would lose subLevel, which is already running.
    hub.OnStateExit(levelStart);
    EXPECT_EQ(hub.CurrentState(), &subLevel);
    EXPECT_EQ(hub.PreviewState(), &levelStart);
}

TEST_F(HubTest, AFreedStateReadsAsNoneAndItsOwnedCallbacksAreSkipped) {
    // Held by a unique_ptr because the fixture's own states live until the test ends, and this
    // test has to destroy one while the hub still refers to it.
    auto state = std::make_unique<CustomLoadingState>();
    hub.OnStateEnter(*state);
    int called = 0;
    // The second argument names the state as the callback's owner, which ties the callback to that
    // object's lifetime.
    hub.OnStateCompleteEvent().Add([&called] { ++called; }, state.get());
    state.reset();  // the animator that owned it went away without an exit
    EXPECT_EQ(hub.CurrentState(), nullptr);
    hub.OnStateComplete();
    EXPECT_EQ(called, 0);
    // The owned callback is not just skipped: after the call the event holds it no more.
    EXPECT_TRUE(hub.OnStateCompleteEvent().Empty());
}

}  // namespace
}  // namespace gamecore_test
