#pragma once
// The game's part of start-up: its panel table joins the framework's list of panel tables.

namespace engine {
class Container;
class Runtime;
}

namespace Game {

/// Appends the game's panel table (UIPanels) to the panel tables of `project` (bound by
/// Korvo::Core::BindFrameworkServices); a table already there is not added twice. Logs an error and does nothing
/// when the framework's services are not bound. Call before the panel manager initialises.
void AddGamePanelTable(engine::Container& project);

/// Registers the game's start-up hook with `runtime`: before the first scene loads, AddGamePanelTable on the
/// project container. Idempotent.
void RegisterGameStartupHooks(engine::Runtime& runtime);

}  // namespace Game
