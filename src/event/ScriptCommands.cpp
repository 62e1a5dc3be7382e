/*
 * Lets a script drive the timed event and check its saved progress. RegisterEventScriptCommands
 * binds command names to the functions above it, which fetch the objects they need from the
 * container as they run and answer with a step result, putting the reason for a failure in
 * call.error. Commands that touch the record go through Resolve and save their changes through the
 * data model. Commands that stand in for map or panel buttons call the state hub instead, mostly
 * through CallHub. The hub and the record are separate, so a script that needs a particular state
 * after a command has to wait for it with wait-event-state.
 */
#include "event/ScriptCommands.h"

#include <functional>
#include <string>

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/script/ScriptRunner.h"
#include "event/configs/GameEventConfig.h"
#include "event/data/GameEventDataExtension.h"
#include "event/data/GameEventDataModel.h"
#include "event/main/GameEventModule.h"
#include "event/states/GameEventBaseGameState.h"
#include "event/states/GameEventStateManagerProxy.h"
#include "framework/storage/DateTime.h"
#include "gameconfig/GameSignals.h"
#include "gamecore/ScriptCommands.h"
#include "modules/controller/ModulesController.h"

namespace Korvo::Modules::GameEvent {

namespace {

using engine::ScriptCall;
using engine::ScriptStep;

// Sets call.error on failure. Callers join it to Resolve with ||, so an argument error ends the
// command before Resolve runs and could write another message over it.
bool TakesNothing(ScriptCall& call, const char* name) {
    if (call.args.empty()) return true;
    call.error = std::string(name) + " takes nothing";
    return false;
}

/// The event's record and configuration, or the error why not.
struct EventParts {
    // The pointers start null. Once Resolve has returned true all three are set, because data can
    // only come from a model that was found.
    Data::GameEventDataModel* model = nullptr;
    Data::GameEventData* data = nullptr;
    Configs::GameEventConfig* config = nullptr;
};

// A model that is not bound and a model without a record give the same error. When both the record
// and the config are absent, the record is the one named.
bool Resolve(ScriptCall& call, engine::Container& project, EventParts& parts) {
    parts.model = project.TryResolve<Data::GameEventDataModel>();
    parts.data = parts.model ? parts.model->Data() : nullptr;
    parts.config = project.TryResolve<Configs::GameEventConfig>();
    if (parts.data && parts.config) return true;
    call.error = parts.data ? "no GameEventConfig is bound" : "the event's record is not loaded";
    return false;
}

// Begins the window at most once, then shows the module. Running it again while the event is on
// only shows the module, and the finish time stays where it was.
ScriptStep EnterEvent(ScriptCall& call, engine::Container& project) {
    EventParts parts;
    if (!TakesNothing(call, "event-enter") || !Resolve(call, project, parts)) return ScriptStep::Failed;
    // The window comes from the completed names in the record, so null means every configured name
    // is completed or no windows are configured.
    const Configs::TimeGameEvent* window = Data::GameEventDataExtension::GetCurrentTimeGameEvent(*parts.data, *parts.config);
    if (!window) {
        call.error = "every event window is over";
        return ScriptStep::Failed;
    }
    // The guard keeps a repeated event-enter from extending the event by moving its finish time.
    if (!parts.data->IsGameEventHasBegun) {
        parts.data->IsGameEventHasBegun = true;
        // The finish counts from this moment, not from EventStartDateTime: a duration of 3600
        // begun at 12:00:00 finishes at 13:00:00.
        parts.data->EventFinishDateTime =
            framework::DateTime::Now() + framework::TimeSpan::FromSeconds(static_cast<double>(window->DurationGameEventInSeconds));
        // The save comes before the module is looked up, so a failure further down still leaves
        // the window begun in the record.
        parts.model->Save();
    }
    // The leading :: is required: inside Korvo, a plain Modules would be looked up as
    // Korvo::Modules.
    auto* controller = project.TryResolve<::Modules::Core::Modules::Scripts::Controller::ModulesController>();
    if (!controller || !controller->TryShowModule(Main::GameEventModule::kModuleName)) {
        call.error = controller ? "the module \"GameEventModule\" cannot be shown" : "no module controller is bound";
        return ScriptStep::Failed;
    }
    return ScriptStep::Done;
}

// Changes the finish time and nothing else. IsGameEventHasBegun and the completed names stay as
// they are, so GetCurrentTimeGameEvent goes on returning the same window after this command alone.
ScriptStep EndWindow(ScriptCall& call, engine::Container& project) {
    EventParts parts;
    if (!TakesNothing(call, "event-end-window") || !Resolve(call, project, parts)) return ScriptStep::Failed;
    // One second back puts the finish strictly in the past, so a comparison with the current time
    // does not depend on clock resolution.
    parts.data->EventFinishDateTime = framework::DateTime::Now() - framework::TimeSpan::FromSeconds(1.0);
    parts.model->Save();
    return ScriptStep::Done;
}

// Makes the countdown look started and already run out. It does not set IsGameEventHasBegun, so
// the window is not begun here.
ScriptStep StartWindow(ScriptCall& call, engine::Container& project) {
    EventParts parts;
    if (!TakesNothing(call, "event-start-window") || !Resolve(call, project, parts)) return ScriptStep::Failed;
    // The flag and the start time belong together and go out in one save.
    parts.data->IsStartCountingDownToGameEvent = true;
    parts.data->EventStartDateTime = framework::DateTime::Now() - framework::TimeSpan::FromSeconds(1.0);
    parts.model->Save();
    return ScriptStep::Done;
}

/// The saved record read back from storage: "begun" (IsGameEventHasBegun), "level" (CurrentLevelIndex),
/// "completed" (the window names, comma-joined, "-" for none) or "pending" (the reward ids likewise).
ScriptStep AssertEvent(ScriptCall& call, engine::Container& project) {
    // Takes exactly two arguments, the field and the expected text, and checks that before
    // anything is resolved.
    EventParts parts;
    if (call.args.size() != 2) {
        call.error = "assert-event takes a field and a value";
        return ScriptStep::Failed;
    }
    if (!Resolve(call, project, parts)) return ScriptStep::Failed;
    // Loading first makes the check compare what was stored, not changes held only in memory. The
    // record is fetched again afterwards, and parts.data is not used past this point.
    parts.model->Load();
    const Data::GameEventData* data = parts.model->Data();
    if (!data) {
        call.error = "the event's record did not load";
        return ScriptStep::Failed;
    }
    // The names a and b give "a,b". An empty list gives "-", so a script has a visible word to
    // write for it.
    auto joined = [](const std::vector<std::string>& list) {
        std::string out;
        for (const std::string& item : list) out += (out.empty() ? "" : ",") + item;
        return out.empty() ? std::string("-") : out;
    };
    const std::string& field = call.args[0];
    std::string value;
    // The comparison at the end is on text: begun matches only "true" or "false", and the level is
    // the 0-based index in plain decimal, so the first level is "0" and "00" would not match.
    if (field == "begun") value = data->IsGameEventHasBegun ? "true" : "false";
    else if (field == "level") value = std::to_string(data->CurrentLevelIndex().Value());
    else if (field == "completed") value = joined(data->CompletedGameEventNames);
    else if (field == "pending") value = joined(data->NoApplyedRewardIds);
    else {
        call.error = "assert-event knows begun, level, completed and pending, not '" + field + "'";
        return ScriptStep::Failed;
    }
    if (value == call.args[1]) return ScriptStep::Done;
    call.error = "the saved event record's " + field + " is '" + value + "', not '" + call.args[1] + "'";
    return ScriptStep::Failed;
}

// Shared body of the commands that make one call on the hub. The name is passed in so that an
// argument error names the command the script used. Done means the call was made, not that a
// certain state has been reached.
ScriptStep CallHub(ScriptCall& call, engine::Container& project, const char* name,
                   const std::function<void(States::GameEventStateManagerProxy&)>& report) {
    if (!TakesNothing(call, name)) return ScriptStep::Failed;
    auto* hub = project.TryResolve<States::GameEventStateManagerProxy>();
    if (!hub) {
        call.error = "no event state hub is bound";
        return ScriptStep::Failed;
    }
    report(*hub);
    return ScriptStep::Done;
}

// event-review: what the review offer does once its video was watched: "OnReview", the review taken (the next
// sub-level start keeps the shown level), then the fail state's replay through the hub.
ScriptStep Review(ScriptCall& call, engine::Container& project) {
    if (!TakesNothing(call, "event-review")) return ScriptStep::Failed;
    auto* model = project.TryResolve<Data::GameEventDataModel>();
    auto* hub = project.TryResolve<States::GameEventStateManagerProxy>();
    auto* bus = project.TryResolve<engine::SignalBus>();
    // All three are checked before the signal is fired, so an absent binding fails the command
    // with nothing half done.
    if (!model || !hub || !bus) {
        call.error = "the event's data model, hub or the signal bus is not bound";
        return ScriptStep::Failed;
    }
    bus->Fire<int>(::Levels::Signals::kOnReview, 0);
    // Set before the restart, so the flag is already up when the hub starts the replay.
    model->WasReviewReset = true;
    hub->OnLevelRestart();
    return ScriptStep::Done;
}

// Handles "none" itself, since that asks for the absence of a state, and leaves other waits to the
// shared WaitForState helper.
ScriptStep WaitEventState(ScriptCall& call, engine::Container& project) {
    auto* hub = project.TryResolve<States::GameEventStateManagerProxy>();
    // The hub must be bound for "none" to succeed: no hub is not taken to mean no active state.
    if (!call.args.empty() && call.args[0] == "none" && hub && !hub->CurrentState()) return ScriptStep::Done;
    return Korvo::GameCore::WaitForState(call, "wait-event-state", "event state", hub != nullptr,
                                         hub ? hub->CurrentState() : nullptr);
}

}  // namespace

// The commands keep a pointer to the container, so it must outlive their registration in the
// runner.
void RegisterEventScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    engine::Container* container = &project;
    runner.RegisterCommand("event-enter",
                           {"", "begins the current event window when it has not begun and shows the event module"},
                           [container](ScriptCall& call) { return EnterEvent(call, *container); });
    runner.RegisterCommand("event-end-window", {"", "the current event window's time is up"},
                           [container](ScriptCall& call) { return EndWindow(call, *container); });
    runner.RegisterCommand("event-start-window",
                           {"", "the countdown to the current event window is over: the next menu show begins it"},
                           [container](ScriptCall& call) { return StartWindow(call, *container); });
    runner.RegisterCommand("assert-event",
                           {"begun|level|completed|pending VALUE", "fails unless the saved event record reads VALUE"},
                           [container](ScriptCall& call) { return AssertEvent(call, *container); });
    runner.RegisterCommand("event-play", {"", "the event map's play: the event's state hub completes the step"},
                           [container](ScriptCall& call) {
                               // The generic lambda receives a GameEventStateManagerProxy, the
                               // type fixed by the std::function parameter of CallHub.
                               return CallHub(call, *container, "event-play", [](auto& hub) { hub.OnStateComplete(); });
                           });
    runner.RegisterCommand("event-to-map", {"", "the event's state hub returns to the map"},
                           [container](ScriptCall& call) {
                               return CallHub(call, *container, "event-to-map", [](auto& hub) { hub.OnReturnToMap(); });
                           });
    runner.RegisterCommand("event-restart", {"", "the event's state hub replays the level"},
                           [container](ScriptCall& call) {
                               return CallHub(call, *container, "event-restart", [](auto& hub) { hub.OnLevelRestart(); });
                           });
    runner.RegisterCommand("event-review",
                           {"", "the review offer's watched video: \"OnReview\", the review taken, the sub-level replayed"},
                           [container](ScriptCall& call) { return Review(call, *container); });
    runner.RegisterCommand("wait-event-state",
                           {"STATE [MAX_FRAMES]",
                            "waits until the active event state is of class STATE (full or simple name, e.g. "
                            "GameEventMapState; none: no event state is active)"},
                           [container](ScriptCall& call) { return WaitEventState(call, *container); });
}

}  // namespace Korvo::Modules::GameEvent
