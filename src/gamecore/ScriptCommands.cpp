/*
 * Adds script commands that wait for a game state, force a test level's result and check the saved
 * profile. Each handler gets a ScriptCall and returns Done, Failed with call.error set, or, for a
 * wait, Continue to be asked again on a later frame. WaitForState and StateClassName are exported
 * so that other state machines can offer the same kind of wait. Services are looked up while a
 * command runs, not at registration, so the commands can be registered before the game flow is
 * bound.
 */
#include "gamecore/ScriptCommands.h"

#include <cmath>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "engine/script/PlatformScriptCommands.h"
#include "engine/script/ScriptRunner.h"
#include "framework/ui/ScriptCommands.h"
#include "gamecore/gameplay/BaseGameState.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/levels/LevelLoader.h"
#include "gamecore/ScriptedLevelInfo.h"
#include "publisher/ScriptCommands.h"
#include "modules/base/BaseModule.h"

namespace Korvo::GameCore {

namespace {

using engine::ScriptCall;
using engine::ScriptStep;

// Frames a wait gives up after unless the script says otherwise (10 s at 60 frames a second).
constexpr int kDefaultWaitFrames = 600;

ScriptStep WaitGameState(ScriptCall& call, engine::Container& project) {
    auto* hub = project.TryResolve<Gameplay::Interfaces::IGameState>();
    // Without a hub the state is passed as null, so the wait goes on instead of failing at once.
    // The hub is looked up again on each call, so one bound later is still found before the frames
    // run out.
    return WaitForState(call, "wait-game-state", "game state", hub != nullptr, hub ? hub->CurrentState() : nullptr);
}

ScriptStep ReportLevel(ScriptCall& call, engine::Container& project, bool win) {
    const char* name = win ? "level-win" : "level-lose";
    if (!call.args.empty()) {
        call.error = std::string(name) + " takes nothing";
        return ScriptStep::Failed;
    }
    auto* loader = project.TryResolve<Gameplay::LevelLoader>();
    // Null when the loader shows a level of another class, because the dynamic_cast then fails;
    // the search below takes over in that case too.
    auto* level = loader && loader->IsLevelShowed() ? dynamic_cast<Gameplay::ScriptedLevelInfo*>(loader->CurrentLevel())
                                                    : nullptr;
    // The main loader's level may be hidden while another loader (a side mode's) shows a test level of its own.
    if (!level)
        for (auto* shown : call.runtime.Get<engine::SceneWorld>().FindObjectsOfType<Gameplay::ScriptedLevelInfo>())
            if (shown->IsInitialized()) {
                // The first initialized test level found wins; hidden or finished ones are skipped
                // because DeInitialize clears their flag.
                level = shown;
                break;
            }
    if (!level) {
        // A missing loader is an error at this point but not earlier, since the scene search can
        // find a level without one.
        call.error = loader ? "no test level is shown" : "no level loader is bound";
        return ScriptStep::Failed;
    }
    // False comes back when the level is not initialized or its Report has nobody to hand the
    // result to.
    if (!(win ? level->Win() : level->Lose())) {
        call.error = "the test level cannot report (it was never injected)";
        return ScriptStep::Failed;
    }
    return ScriptStep::Done;
}

// The saved profile's value named by `field`, as text: the level and attempt counters, the coins (the coins
// entry's value) and the skin (the equipped skin's id); empty when the record or the value is not there.
std::string SavedUserValue(const nlohmann::json& user, const std::string& field) {
    // Takes a bare number or an object that wraps one: 3 and {"Value": 3} both give "3". Other
    // shapes give an empty string, which the caller treats as a missing field.
    auto number = [](const nlohmann::json& v) -> std::string {
        if (v.is_object() && v.contains("Value")) return v["Value"].is_number() ? v["Value"].dump() : std::string();
        return v.is_number() ? v.dump() : std::string();
    };
    // These two are not top-level numbers but entries of a list, so they need a search instead of
    // a direct lookup.
    if (field == "Coins" || field == "Skin") {
        const char* list = field == "Coins" ? "Items" : "EquippedItems";
        if (!user.contains(list) || !user[list].is_array()) return {};
        for (const auto& item : user[list]) {
            const std::string type = item.value("$type", std::string());
            const std::string id = item.value("Id", std::string());
            if (field == "Coins" && id == "Coins" && item.contains("Value") && item["Value"].is_number()) {
                const double value = item["Value"].get<double>();
                // A whole amount is written without a fraction: a saved 150.0 gives "150", where
                // dump() would give "150.0" and fail the text comparison with a script's 150.
                return value == std::floor(value) ? std::to_string(static_cast<long long>(value)) : item["Value"].dump();
            }
            // rfind with position 0 is a starts-with test, so the type may carry more text after
            // the class name.
            if (field == "Skin" && type.rfind("PersonSkinItem", 0) == 0) return id;
        }
        return {};
    }
    return user.contains(field) ? number(user[field]) : std::string();
}

// assert-saved-user FIELD VALUE: the profile as saved (not as held in memory) has VALUE under FIELD; a VALUE
// of ">=N" asks for at least N.
ScriptStep AssertSavedUser(ScriptCall& call) {
    static const char* kUsage =
        "assert-saved-user takes FIELD VALUE (CurrentLevelIndex, CurrentSubLevel, CurrentLevelNumber, AttemptsLevel, "
        "AttemptsCount, Coins or Skin; VALUE may be >=N)";
    if (call.args.size() != 2) {
        call.error = kUsage;
        return ScriptStep::Failed;
    }
    const engine::Preferences& prefs = call.runtime.Get<engine::PreferencesService>().Store();
    const std::string text = prefs.GetString("Modules.Core.Modules.Scripts.Model.User.User", "");
    // With exceptions turned off, bad JSON yields a discarded value, which the next check reports
    // as a missing profile.
    const nlohmann::json user = nlohmann::json::parse(text, nullptr, false);
    if (text.empty() || user.is_discarded() || !user.is_object()) {
        call.error = "no saved profile";
        return ScriptStep::Failed;
    }
    const std::string& field = call.args[0];
    const std::string& want = call.args[1];
    const std::string have = SavedUserValue(user, field);
    if (have.empty()) {
        call.error = "the saved profile has no " + field;
        return ScriptStep::Failed;
    }
    // The ">=" form compares as numbers, the plain form as text. With 5 saved, ">=3" passes, "5"
    // passes and "5.0" fails. A skin id that is not a number ends in the usage error under ">=".
    if (want.rfind(">=", 0) == 0) {
        float bound = 0.0f, value = 0.0f;
        if (!engine::ParseFloat(want.substr(2), bound) || !engine::ParseFloat(have, value)) {
            call.error = kUsage;
            return ScriptStep::Failed;
        }
        if (value < bound) {
            call.error = "the saved " + field + " is " + have + ", expected at least " + want.substr(2);
            return ScriptStep::Failed;
        }
    } else if (have != want) {
        call.error = "the saved " + field + " is " + have + ", expected " + want;
        return ScriptStep::Failed;
    }
    engine::log::Info("Script: saved " + field + " is " + have);
    return ScriptStep::Done;
}

}  // namespace

std::string StateClassName(const engine::TrackedObject* state, bool full) {
    if (!state) return "none";
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(std::type_index(typeid(*state)));
    // The registry knows described classes only; callers get "?" instead of a failure.
    if (!type) return "?";
    return full ? type->FullName() : ::Modules::Core::Modules::Scripts::Base::BaseModule::SimpleName(*type);
}

engine::ScriptStep WaitForState(engine::ScriptCall& call, const char* command, const char* what, bool hubBound,
                                const engine::TrackedObject* state) {
    int maxFrames = kDefaultWaitFrames;
    // Runs on every call of the wait, and ParseInt overwrites the default limit when a second
    // argument is given.
    if (call.args.empty() || call.args.size() > 2 || (call.args.size() == 2 && !engine::ParseInt(call.args[1], maxFrames))) {
        call.error = std::string(command) + " takes STATE [MAX_FRAMES]";
        return ScriptStep::Failed;
    }
    // Tested before the frame limit, so a state reached on the last frame still counts, and a
    // MAX_FRAMES of 0 checks exactly once.
    if (state && (StateClassName(state, false) == call.args[0] || StateClassName(state, true) == call.args[0]))
        return ScriptStep::Done;
    // With the default limit this fails once call.frame reaches 600.
    if (call.frame >= maxFrames) {
        call.error = engine::Format("the {0} is {1}, not {2}, after {3} frame(s)", what,
                                    hubBound ? StateClassName(state, false) : std::string("unknown (no state hub is bound)"),
                                    call.args[0], maxFrames);
        return ScriptStep::Failed;
    }
    return ScriptStep::Continue;
}

void RegisterGameCoreScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    // The handlers copy this pointer, so the container must outlive their registration in the
    // runner.
    engine::Container* container = &project;
    runner.RegisterCommand("wait-game-state",
                           {"STATE [MAX_FRAMES]",
                            "waits until the active game state is of class STATE (full or simple name, e.g. "
                            "CustomMenuState)"},
                           [container](ScriptCall& call) { return WaitGameState(call, *container); });
    runner.RegisterCommand("level-win", {"", "the shown test level reports its sub-level won"},
                           [container](ScriptCall& call) { return ReportLevel(call, *container, true); });
    runner.RegisterCommand("level-lose", {"", "the shown test level reports its sub-level lost"},
                           [container](ScriptCall& call) { return ReportLevel(call, *container, false); });
    // Needs no container: the handler reaches the preferences through call.runtime.
    runner.RegisterCommand("assert-saved-user",
                           {"FIELD VALUE",
                            "fails unless the saved profile's CurrentLevelIndex, CurrentSubLevel, CurrentLevelNumber, "
                            "AttemptsLevel, AttemptsCount, Coins or Skin reads VALUE (>=N: at least N)"},
                           AssertSavedUser);
}

// The order matters if two groups share a command name: the game flow's commands go in last and
// replace earlier ones.
void RegisterGameScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    Korvo::Core::RegisterFrameworkScriptCommands(runner, project);
    engine::RegisterPlatformScriptCommands(runner);
    Publisher::RegisterPublisherScriptCommands(runner, project);
    RegisterGameCoreScriptCommands(runner, project);
}

}  // namespace Korvo::GameCore
