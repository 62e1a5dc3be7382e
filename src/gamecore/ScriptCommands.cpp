#include "gamecore/ScriptCommands.h"

#include <string>
#include <typeindex>

#include "engine/core/Format.h"
#include "engine/core/TypeRegistry.h"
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
    return WaitForState(call, "wait-game-state", "game state", hub != nullptr, hub ? hub->CurrentState() : nullptr);
}

ScriptStep ReportLevel(ScriptCall& call, engine::Container& project, bool win) {
    const char* name = win ? "level-win" : "level-lose";
    if (!call.args.empty()) {
        call.error = std::string(name) + " takes nothing";
        return ScriptStep::Failed;
    }
    auto* loader = project.TryResolve<Gameplay::LevelLoader>();
    auto* level = loader && loader->IsLevelShowed() ? dynamic_cast<Gameplay::ScriptedLevelInfo*>(loader->CurrentLevel())
                                                    : nullptr;
    // The main loader's level may be hidden while another loader (a side mode's) shows a test level of its own.
    if (!level)
        for (auto* shown : call.runtime.Get<engine::SceneWorld>().FindObjectsOfType<Gameplay::ScriptedLevelInfo>())
            if (shown->IsInitialized()) {
                level = shown;
                break;
            }
    if (!level) {
        call.error = loader ? "no test level is shown" : "no level loader is bound";
        return ScriptStep::Failed;
    }
    if (!(win ? level->Win() : level->Lose())) {
        call.error = "the test level cannot report (it was never injected)";
        return ScriptStep::Failed;
    }
    return ScriptStep::Done;
}

}  // namespace

std::string StateClassName(const engine::TrackedObject* state, bool full) {
    if (!state) return "none";
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(std::type_index(typeid(*state)));
    if (!type) return "?";
    return full ? type->FullName() : ::Modules::Core::Modules::Scripts::Base::BaseModule::SimpleName(*type);
}

engine::ScriptStep WaitForState(engine::ScriptCall& call, const char* command, const char* what, bool hubBound,
                                const engine::TrackedObject* state) {
    int maxFrames = kDefaultWaitFrames;
    if (call.args.empty() || call.args.size() > 2 || (call.args.size() == 2 && !engine::ParseInt(call.args[1], maxFrames))) {
        call.error = std::string(command) + " takes STATE [MAX_FRAMES]";
        return ScriptStep::Failed;
    }
    if (state && (StateClassName(state, false) == call.args[0] || StateClassName(state, true) == call.args[0]))
        return ScriptStep::Done;
    if (call.frame >= maxFrames) {
        call.error = engine::Format("the {0} is {1}, not {2}, after {3} frame(s)", what,
                                    hubBound ? StateClassName(state, false) : std::string("unknown (no state hub is bound)"),
                                    call.args[0], maxFrames);
        return ScriptStep::Failed;
    }
    return ScriptStep::Continue;
}

void RegisterGameCoreScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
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
}

void RegisterGameScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    Korvo::Core::RegisterFrameworkScriptCommands(runner, project);
    engine::RegisterPlatformScriptCommands(runner);
    Publisher::RegisterPublisherScriptCommands(runner, project);
    RegisterGameCoreScriptCommands(runner, project);
}

}  // namespace Korvo::GameCore
