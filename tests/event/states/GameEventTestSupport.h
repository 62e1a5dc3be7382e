#pragma once
// The game started on the event's test content set (tests/data/event/game), with the game flow's doubles of the
// ads, analytics and audio layer: the main game waits in its first sub-level while a test enters the event and
// drives it through the event's hub and the test levels.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "event/configs/GameEventConfig.h"
#include "event/data/GameEventDataModel.h"
#include "event/levels/GameEventLevelLoader.h"
#include "event/main/GameEventModule.h"
#include "event/states/GameEventBaseGameState.h"
#include "event/states/GameEventStateManagerProxy.h"
#include "framework/storage/DateTime.h"
#include "gamecore/GameCoreTestSupport.h"
#include "gamecore/ScriptCommands.h"
#include "gamecore/ScriptedLevelInfo.h"
#include "modules/controller/ModulesController.h"

namespace event_states_test {

namespace fs = std::filesystem;
namespace GE = Korvo::Modules::GameEvent;
using gamecore_test::FlowRig;

inline fs::path EventContent() { return fs::path(POSEFIGHT_TEST_DATA) / "event" / "game"; }

class EventRig {
public:
    FlowRig flow{EventContent()};

    /// Starts the game; the flow waits in the main game's first sub-level.
    void Start() {
        flow.Start();
        ASSERT_TRUE(flow.StepUntilState("CustomSubLevelStartState")) << flow.State();
    }
    /// As the menu's event button: begins the current window (finish `secondsLeft` from now) and shows the
    /// event module; then steps until the map state is entered.
    void Enter(double secondsLeft = 3600) {
        auto& data = Data();
        data.IsGameEventHasBegun = true;
        data.EventFinishDateTime = framework::DateTime::Now() + framework::TimeSpan::FromSeconds(secondsLeft);
        Model().Save();
        ASSERT_TRUE(Controller().TryShowModule(GE::Main::GameEventModule::kModuleName));
        ASSERT_TRUE(StepUntilEventState("GameEventMapState")) << EventState();
    }
    /// Plays from the map to the first sub-level start of the current level.
    void Play() {
        Hub().OnStateComplete();
        ASSERT_TRUE(StepUntilEventState("GameEventSubLevelStartState")) << EventState();
    }

    /// From the map, plays the second event level (two sub-levels) and wins both: the flow stands in the level
    /// complete.
    void WinTheSecondLevel() {
        Data().CurrentLevelIndex().SetValue(1);
        Enter();
        Play();
        Win();
        ASSERT_TRUE(StepUntilEventState("GameEventSubLevelStartState"));
        Win();
        ASSERT_TRUE(StepUntilEventState("GameEventLevelCompleteState")) << EventState();
    }

    GE::States::GameEventStateManagerProxy& Hub() { return *flow.Project().Resolve<GE::States::GameEventStateManagerProxy>(); }
    GE::Data::GameEventDataModel& Model() { return *flow.Project().Resolve<GE::Data::GameEventDataModel>(); }
    GE::Data::GameEventData& Data() { return *Model().Data(); }
    GE::Configs::GameEventConfig& Config() { return *flow.Project().Resolve<GE::Configs::GameEventConfig>(); }
    ::Modules::Core::Modules::Scripts::Controller::ModulesController& Controller() {
        return *flow.Project().Resolve<::Modules::Core::Modules::Scripts::Controller::ModulesController>();
    }
    /// The event module's own loader; null while the module is not loaded.
    GE::Main::GameEventLevelLoader* EventLoader() {
        return flow.rt.World().FindObjectOfType<GE::Main::GameEventLevelLoader>(true);
    }
    /// The saved event record as stored.
    nlohmann::json Saved() {
        return nlohmann::json::parse(flow.Prefs().GetString("Korvo.Modules.GameEvent.Data.GameEventDataModel"), nullptr,
                                     false);
    }

    std::string EventState() { return Korvo::GameCore::StateClassName(Hub().CurrentState(), false); }
    bool StepUntilEventState(const std::string& name, int maxFrames = 120) {
        return flow.rt.StepUntil([&] { return EventState() == name; }, maxFrames);
    }
    /// The test level the event's loader shows; null when none.
    Korvo::GameCore::Gameplay::ScriptedLevelInfo* EventLevel() {
        auto* loader = EventLoader();
        return loader && loader->IsLevelShowed()
                   ? dynamic_cast<Korvo::GameCore::Gameplay::ScriptedLevelInfo*>(loader->CurrentLevel())
                   : nullptr;
    }
    void Win() {
        ASSERT_NE(EventLevel(), nullptr) << "no event test level is shown";
        EXPECT_TRUE(EventLevel()->Win());
    }
    void Lose() {
        ASSERT_NE(EventLevel(), nullptr) << "no event test level is shown";
        EXPECT_TRUE(EventLevel()->Lose());
    }
    /// The analytics events of that name sent so far.
    std::vector<gamecore_test::SentEvent> Sent(const std::string& name) { return flow.analytics.Named(name); }
};

}  // namespace event_states_test
