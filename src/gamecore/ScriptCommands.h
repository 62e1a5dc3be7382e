#pragma once
// Script commands of the game flow.
namespace engine {
class Container;
class ScriptRunner;
}  // namespace engine

namespace Korvo::GameCore {

/// Adds (replacing commands of the same name):
///   wait-game-state STATE [MAX_FRAMES]   until the active game state is of class STATE (its full name or its
///                                        simple name, e.g. CustomMenuState)
///   level-win                            the shown test level reports its sub-level won
///   level-lose                           the shown test level reports its sub-level lost
/// The state hub and the level loader are resolved from `project` (the project container) when a command runs.
void RegisterGameCoreScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

/// Every script command the game executable knows: the framework's, the platform's, the publisher's and the
/// game flow's.
void RegisterGameScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

}  // namespace Korvo::GameCore
