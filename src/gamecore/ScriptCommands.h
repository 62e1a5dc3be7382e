#pragma once
// Script commands of the game flow.
#include <string>

#include "engine/core/Handle.h"
#include "engine/script/ScriptRunner.h"

namespace engine {
class Container;
}  // namespace engine

namespace Korvo::GameCore {

/// Adds (replacing commands of the same name):
///   wait-game-state STATE [MAX_FRAMES]   until the active game state is of class STATE (its full name or its
///                                        simple name, e.g. CustomMenuState)
///   level-win                            the shown test level reports its sub-level won
///   level-lose                           the shown test level reports its sub-level lost
/// The state hub and the level loader are resolved from `project` (the project container) when a command runs.
void RegisterGameCoreScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

/// The simple (or with `full`, the full) class name of a state; "none" for null, "?" for a class not described.
std::string StateClassName(const engine::TrackedObject* state, bool full);
/// One frame of a wait-for-state command `command` (arguments STATE [MAX_FRAMES]): Done when `state`'s class
/// is STATE (simple or full name), Failed after MAX_FRAMES frames (600 by default) naming what `what` is now.
/// `hubBound` false says that no hub could be asked.
engine::ScriptStep WaitForState(engine::ScriptCall& call, const char* command, const char* what, bool hubBound,
                                const engine::TrackedObject* state);

/// Every script command the game executable knows: the framework's, the platform's, the publisher's and the
/// game flow's.
void RegisterGameScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

}  // namespace Korvo::GameCore
