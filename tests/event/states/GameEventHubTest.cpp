// The event's state hub, the base state's enter and exit order on a real animator, and the event's graph as
// content: every transition on its trigger and int.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameEventTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "engine/testing/TestRuntime.h"
#include "event/EventTypes.h"
#include "event/states/GameEventStates.h"

// ---- A state that records what it is told, in the order it is told ----

namespace Tests::GameEvent {

// Adds nothing to the base state's order of calls: each hook writes "tag:what" into a log shared
// with the hub's subscribers, so one list shows who was told first.
class RecordingState : public Korvo::Modules::GameEvent::States::GameEventBaseGameState {
public:
    // Owned by the test. While it is null nothing is recorded, so a state may run before it is
    // given a log.
    std::vector<std::string>* log = nullptr;
    std::string tag;

    // The one hub fills all five roles. This is done by hand before the animator's first step,
    // because the base state reports to the hub as soon as it is entered.
    void Wire(Korvo::Modules::GameEvent::States::GameEventStateManagerProxy& hub) {
        LevelResult = &hub;
        GameState = &hub;
        LevelExit = &hub;
        StateComplete = &hub;
        GameStateListener = &hub;
    }
    // The base part runs first, so the note is written only after it is done. OnEnter and OnExit
    // do not mention the hub at all: the base class tells it around them.
    void OnInit(engine::Animator& animator) override {
        GameEventBaseGameState::OnInit(animator);
        Note("init");
    }
    void OnEnter() override { Note("enter"); }
    void OnExit() override { Note("exit"); }
    void OnReturnToMap() override { Note("toMap"); }
    // Writes no note and only sets the trigger. The log thus stays empty until the animator's next
    // update makes the move.
    void OnStateComplete() override { SetTrigger("OnNext"); }

    static void Describe(engine::TypeBuilder<RecordingState>& t) {
        t.Name("Tests.GameEvent.RecordingState").Base<Korvo::Modules::GameEvent::States::GameEventBaseGameState>();
    }

private:
    void Note(const std::string& what) {
        if (log) log->push_back(tag + ":" + what);
    }
};

// A second class for the second graph state: a dynamic_cast tells the two apart, while a search
// for RecordingState still finds both.
class OtherRecordingState final : public RecordingState {
public:
    static void Describe(engine::TypeBuilder<OtherRecordingState>& t) {
        t.Name("Tests.GameEvent.OtherRecordingState").Base<RecordingState>();
    }
};

}  // namespace Tests::GameEvent

namespace event_states_test {
namespace {

using GE::States::GameEventBaseGameState;
using GE::States::GameEventLevelCompleteState;
using GE::States::GameEventLevelEndState;
using GE::States::GameEventLevelFailState;
using GE::States::GameEventMapState;
using GE::States::GameEventPanelState;
using GE::States::GameEventStateManagerProxy;
using GE::States::GameEventSubLevelStartState;
using Tests::GameEvent::OtherRecordingState;
using Tests::GameEvent::RecordingState;

// Every test here calls this, so it has to stand being repeated within one process.
void RegisterTypes() {
    gamecore_test::RegisterTypes();
    engine::TypeOf<RecordingState>();
    engine::TypeOf<OtherRecordingState>();
}

// ---- Routing by key: a state reaches every key that is its class or a base of it ----

struct KeyCase {
    std::string name;
    // Subscribes the given callback under the key of the case. Each key is a type, so it is
    // wrapped in a function to fit into a table of values.
    std::function<Korvo::GameCore::Gameplay::CallbackToken(GE::States::GameEventBaseGameStateEvent&, std::function<void(GameEventBaseGameState&)>)>
        subscribe;
    std::vector<std::string> heard;  ///< the states (of map, sub-level start, level complete, level fail) heard
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class HubKeys : public ::testing::TestWithParam<KeyCase> {};

// Turns the type T into such a function: Under<GameEventLevelFailState>() returns a callable that
// subscribes under that class.
template <class T>
auto Under() {
    return [](GE::States::GameEventBaseGameStateEvent& e, std::function<void(GameEventBaseGameState&)> f) {
        return e.template Subscribe<T>(std::move(f));
    };
}

// One callback is subscribed under the key, then four states are entered in a fixed order. The
// list heard shows which of them match the key, that none is heard twice and that the order is
// kept.
TEST_P(HubKeys, AStateReachesTheKeysItIsOrDerivesFrom) {
    RegisterTypes();
    GameEventStateManagerProxy hub;
    GameEventMapState map;
    GameEventSubLevelStartState subLevel;
    GameEventLevelCompleteState complete;
    GameEventLevelFailState fail;
    std::vector<std::string> heard;
    // The state arrives as a reference to the base, so its name is taken from the object to show
    // the real class.
    GetParam().subscribe(hub.StateEnterSubscribers(), [&heard](GameEventBaseGameState& s) {
        heard.push_back(Korvo::GameCore::StateClassName(&s, false));
    });
    for (GameEventBaseGameState* s : std::vector<GameEventBaseGameState*>{&map, &subLevel, &complete, &fail})
        hub.OnStateEnter(*s);
    EXPECT_EQ(heard, GetParam().heard);
}

// The last case may surprise: going by the names, the level complete and level fail states might
// derive from GameEventLevelEndState, but the empty list shows that neither does.
INSTANTIATE_TEST_SUITE_P(
    Keys, HubKeys,
    ::testing::Values(
        KeyCase{"EveryState",
                [](auto& e, auto f) { return e.Subscribe(std::move(f)); },
                {"GameEventMapState", "GameEventSubLevelStartState", "GameEventLevelCompleteState", "GameEventLevelFailState"}},
        KeyCase{"PanelStates", Under<GameEventPanelState>(),
                {"GameEventMapState", "GameEventSubLevelStartState", "GameEventLevelCompleteState", "GameEventLevelFailState"}},
        KeyCase{"LevelFailOnly", Under<GameEventLevelFailState>(), {"GameEventLevelFailState"}},
        KeyCase{"NoStateDerivesTheAbstractEnd", Under<GameEventLevelEndState>(), {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// A call works on the list of subscribers as it stood at the start. Changes made by a callback
// count from the next call on, so removing a neighbour cannot upset the loop.
TEST(GameEventHub, SubscribersComeAndGoDuringACallAndDuplicatesAreRemovedOneAtATime) {
    RegisterTypes();
    GameEventStateManagerProxy hub;
    GameEventMapState map;
    auto& enter = hub.StateEnterSubscribers();
    std::vector<std::string> calls;
    // Declared ahead of both subscriptions, as the first callback captures it by reference and
    // needs the token that is assigned only afterwards.
    Korvo::GameCore::Gameplay::CallbackToken second = 0;
    enter.Subscribe<GameEventMapState>([&](GameEventBaseGameState&) {
        calls.push_back("first");
        enter.Unsubscribe<GameEventMapState>(second);  // in the call's snapshot: still called this time
    });
    second = enter.Subscribe<GameEventMapState>([&](GameEventBaseGameState&) { calls.push_back("second"); });
    hub.OnStateEnter(map);
    // Now only "first" is left. It removes the same token again, which does nothing.
    hub.OnStateEnter(map);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

    // The same callback twice: both called; each removal takes one.
    int count = 0;
    const std::function<void(GameEventBaseGameState&)> same = [&count](GameEventBaseGameState&) { ++count; };
    // Removal goes by token and not by callback, which is how two identical callbacks can be told
    // apart. The token of the second is not kept, as it stays subscribed.
    const auto a = hub.StateExitSubscribers().Subscribe(same);
    hub.StateExitSubscribers().Subscribe(same);
    hub.OnStateExit(map);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(hub.StateExitSubscribers().Unsubscribe(a));
    // A spent token returns false and must not remove the twin. The next exit therefore adds just
    // one call: 2 + 1 = 3.
    EXPECT_FALSE(hub.StateExitSubscribers().Unsubscribe(a));
    hub.OnStateExit(map);
    EXPECT_EQ(count, 3);
}

// The hub passes calls on to its current state. Before any state is entered there is none, so
// these calls must do nothing rather than fail.
TEST(GameEventHub, CallsWithoutAnActiveStateReachNobodyAndALateExitKeepsTheCurrentState) {
    RegisterTypes();
    GameEventStateManagerProxy hub;
    hub.OnReturnToMap();
    hub.OnLevelFail();
    hub.OnGameEventHide();
    EXPECT_EQ(hub.CurrentState(), nullptr);
    EXPECT_EQ(hub.PreviewState(), nullptr);
    GameEventMapState map;
    GameEventSubLevelStartState subLevel;
    hub.OnStateEnter(map);
    hub.OnStateEnter(subLevel);
    // The new state was entered before the old one left. Clearing the current state on every exit
    // would lose subLevel here, so only the exit of the current state may clear it. PreviewState()
    // still gives the one entered before.
    hub.OnStateExit(map);  // not the current one
    EXPECT_EQ(hub.CurrentState(), &subLevel);
    EXPECT_EQ(hub.PreviewState(), &map);
}

// ---- The base state on an animator ----

struct AnimatedStates : ::testing::Test {
    AnimatedStates() { RegisterTypes(); }
    engine::TestRuntime rt;
    GameEventStateManagerProxy hub;
    std::vector<std::string> log;
    engine::Animator* animator = nullptr;

    /// Two states "a" -> "b" on "OnNext", "b" -> "a" on "OnMap"; each with a recording state.
    void Build() {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->parameters = {engine::AnimatorParameter::Trigger("OnNext"), engine::AnimatorParameter::Trigger("OnMap")};
        auto& layer = controller->AddLayer("Base Layer");
        auto& a = layer.AddState("a");
        a.AddBehaviour<RecordingState>();
        a.AddTransition("b").When(engine::AnimatorConditionMode::If, "OnNext");
        auto& b = layer.AddState("b");
        b.AddBehaviour<OtherRecordingState>();
        b.AddTransition("a").When(engine::AnimatorConditionMode::If, "OnMap");
        animator = rt.World().Create("States")->AddComponent<engine::Animator>();
        animator->SetController(controller);
        // The behaviours can be fetched once the controller is set and are wired before the first
        // step, so the entry into "a" is already recorded.
        for (RecordingState* s : animator->GetBehaviours<RecordingState>()) {
            s->Wire(hub);
            s->log = &log;
            s->tag = dynamic_cast<OtherRecordingState*>(s) ? "b" : "a";
        }
        // These entries begin with "hub", which sets them apart from the states' own notes in the
        // same log.
        hub.StateEnterSubscribers().Subscribe([this](GameEventBaseGameState& s) {
            log.push_back(std::string("hub enter ") + (dynamic_cast<OtherRecordingState*>(&s) ? "b" : "a"));
        });
        hub.StateExitSubscribers().Subscribe([this](GameEventBaseGameState& s) {
            log.push_back(std::string("hub exit ") + (dynamic_cast<OtherRecordingState*>(&s) ? "b" : "a"));
        });
    }
};

// On entry the state is ready before any subscriber hears of it; on exit subscribers hear of it
// while the state has not yet run its OnExit. Code that listens to the hub may depend on both.
TEST_F(AnimatedStates, EnterRunsTheStateBeforeTheHubAndExitTellsTheHubFirstAndInitRunsOnce) {
    Build();
    // The first step enters "a", the first state added to the layer.
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:init", "a:enter", "hub enter a"}));
    log.clear();
    hub.OnStateComplete();  // the active state sets "OnNext": the graph moves on its next update
    EXPECT_TRUE(log.empty());
    rt.Step();
    // The exit of "a" is complete before "b" is initialised, and "b" is initialised only now, on
    // its first entry.
    EXPECT_EQ(log, (std::vector<std::string>{"hub exit a", "a:exit", "b:init", "b:enter", "hub enter b"}));
    log.clear();
    // Sent straight to the animator and not through the hub: the order of enter and exit must not
    // depend on who sets the trigger.
    animator->SetTrigger("OnMap");
    rt.Step();
    // The second entry into "a" has no "a:init", so set-up done in OnInit happens once per state
    // and not once per visit.
    EXPECT_EQ(log, (std::vector<std::string>{"hub exit b", "b:exit", "a:enter", "hub enter a"})) << "no second init";
}

// Both states are wired to the same hub, so being wired is not enough: a state hears calls from
// its enter to its exit. The log is cleared before each call to keep the notes of the move out of
// the comparison.
TEST_F(AnimatedStates, OnlyTheActiveStateHearsTheHub) {
    Build();
    rt.Step();
    log.clear();
    hub.OnReturnToMap();
    EXPECT_EQ(log, (std::vector<std::string>{"a:toMap"}));
    animator->SetTrigger("OnNext");
    rt.Step();
    log.clear();
    hub.OnReturnToMap();
    EXPECT_EQ(log, (std::vector<std::string>{"b:toMap"})) << "the state left no longer listens";
}

// ---- The event's graph as content ----

struct GraphCase {
    std::string name;
    /// Parameters set one step at a time from the entry state ("#sublevels=1" sets an int, others are
    /// triggers); the state the graph is in after the last.
    std::vector<std::string> inputs;
    std::string expected;
};

void PrintTo(const GraphCase& c, std::ostream* os) { *os << c.name; }

class EventGraph : public ::testing::TestWithParam<GraphCase> {};

// Reads the real graph file, so a transition removed or renamed in the content fails here although
// no code has changed.
TEST_P(EventGraph, EachTriggerAndIntLeadsWhereTheEventGoes) {
    RegisterTypes();
    engine::TestRuntime rt;
    std::string error;
    nlohmann::json graph = engine::data::ParseJsonFile(
        EventContent() / "event" / "GameEventStates.controller.json", &error);
    // Stops at a file that is missing or cannot be parsed, with the parser's message, before the
    // JSON is indexed below.
    ASSERT_TRUE(error.empty()) << error;
    // The states' behaviours need the game around them; the graph alone is what is checked here.
    for (auto& state : graph["layers"][0]["states"]) state.erase("behaviours");
    engine::data::ContentProblems problems;
    auto controller = engine::AnimatorController::FromJson(graph, &problems);
    ASSERT_TRUE(controller);
    auto* animator = rt.World().Create("Graph")->AddComponent<engine::Animator>();
    animator->SetController(controller);
    rt.Step();
    // Every case counts its inputs from "map", so a different entry state has to fail here and not
    // as a puzzling wrong end.
    ASSERT_EQ(animator->GetCurrentStateName(0), "map");
    for (const std::string& input : GetParam().inputs) {
        if (input.rfind('#', 0) == 0) {
            const auto eq = input.find('=');
            // For "#sublevels=1" the equals sign is at index 10: substr(1, 9) gives "sublevels"
            // and the rest, "1", becomes the int.
            animator->SetInteger(input.substr(1, eq - 1), std::stoi(input.substr(eq + 1)));
        } else {
            animator->SetTrigger(input);
        }
        // One step per input lets the graph use up a trigger before the next is set. Without it
        // the two "OnNext" in a row would merge into one, as a trigger is only set or not set.
        rt.Step();
    }
    EXPECT_EQ(animator->GetCurrentStateName(0), GetParam().expected);
}

// The same trigger leads to different places depending on the state: "OnNext" goes from the map to
// the level start and from there to the sub-level start. After a won sub-level the int decides, 1
// for another sub-level and 0 for the level's end. The last case sends triggers for which the map
// has no way out, so the graph stays.
INSTANTIATE_TEST_SUITE_P(
    Transitions, EventGraph,
    ::testing::Values(
        GraphCase{"MapPlays", {"OnNext"}, "level start"},
        GraphCase{"MapHides", {"OnHide"}, "hidden"},
        GraphCase{"LevelStartGoesOn", {"OnNext", "OnNext"}, "sub-level start"},
        GraphCase{"SubLevelWon", {"OnNext", "OnNext", "OnLevelComplete"}, "sub-level complete"},
        GraphCase{"SubLevelLost", {"OnNext", "OnNext", "OnLevelFail"}, "level fail"},
        GraphCase{"SubLevelLeftForTheMap", {"OnNext", "OnNext", "OnMap"}, "map"},
        GraphCase{"MoreSubLevelsFollow", {"OnNext", "OnNext", "OnLevelComplete", "#sublevels=1", "OnNext"}, "sub-level start"},
        GraphCase{"LastSubLevelWon", {"OnNext", "OnNext", "OnLevelComplete", "#sublevels=0", "OnNext"}, "level complete"},
        GraphCase{"LevelCompleteToTheMap", {"OnNext", "OnNext", "OnLevelComplete", "OnNext", "OnMap"}, "map"},
        GraphCase{"WonLevelReplayed", {"OnNext", "OnNext", "OnLevelComplete", "OnNext", "OnNext"}, "level start"},
        GraphCase{"LostLevelRestarted", {"OnNext", "OnNext", "OnLevelFail", "OnLevelRestart"}, "sub-level start"},
        GraphCase{"GivenUp", {"OnNext", "OnNext", "OnLevelFail", "OnMap"}, "map"},
        GraphCase{"NoTriggerNoMove", {"OnLevelRestart", "OnMap", "OnLevelComplete"}, "map"}),
    [](const ::testing::TestParamInfo<GraphCase>& info) { return info.param.name; });

}  // namespace
}  // namespace event_states_test
