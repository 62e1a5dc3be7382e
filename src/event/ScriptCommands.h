#pragma once
// Script commands of the game event: the test hooks that enter the event and end its window, stand-ins for the
// map's play and the event panels' buttons, and the wait for an event state.
namespace engine {
class Container;
class ScriptRunner;
}  // namespace engine

namespace Korvo::Modules::GameEvent {

/// Adds (replacing commands of the same name):
///   event-enter                           begins the current window (as the menu's event button does, when it
///                                         has not begun) and shows "GameEventModule"
///   event-end-window                      the current window's time is up (its finish moves to now)
///   event-play                            the map's play (the hub's state complete)
///   event-to-map                          back to the map (the hub's return to the map)
///   event-restart                         replays the level (the hub's level restart)
///   wait-event-state STATE [MAX_FRAMES]   until the active event state is of class STATE ("none" when none)
/// What they use is resolved from `project` (the project container) when a command runs.
void RegisterEventScriptCommands(engine::ScriptRunner& runner, engine::Container& project);

}  // namespace Korvo::Modules::GameEvent
