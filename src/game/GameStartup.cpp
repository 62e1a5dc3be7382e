/*
 * Hooks the game's own steps into engine start-up. One hook runs before the first scene loads and
 * appends the game's panel table to the list held by the project container; the other runs after
 * the scene has loaded and creates the debug console view. The container is looked up when the
 * hook fires, not when it is registered.
 */
#include "game/GameStartup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/time/Runtime.h"
#include "engine/time/StartupHooks.h"
#include "screens/debug/DebugConsoleView.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "game/UIPanels.h"

namespace Game {

void AddGamePanelTable(engine::Container& project) {
    auto* tables = project.TryResolve<Korvo::Core::UI::UIPanelsGuidProviders>();
    if (!tables) {
        engine::log::Error("Game start-up: the framework's services are not bound; the game's panel table is not added.");
        return;
    }
    const auto& providers = tables->Providers();
    // The address of the static map is the table's identity, so a repeated call finds it in the
    // list and adds nothing.
    if (std::any_of(providers.begin(), providers.end(), [](const auto& p) { return p.panels == &::UIPanels::Panels; }))
        return;
    tables->Add<::UIPanels>("UIPanels");
}

void RegisterGameStartupHooks(engine::Runtime& runtime) {
    runtime.Get<engine::StartupHooks>().Add(engine::StartupStage::BeforeSceneLoad, "Game.UIPanels",
                                            [](engine::Runtime& r) {
                                                AddGamePanelTable(r.Get<engine::ProjectContext>().GetContainer());
                                            });
    // The console's panel sits idle until the console has started (it may start later, with the first level).
    runtime.Get<engine::StartupHooks>().Add(engine::StartupStage::AfterSceneLoad, "Game.DebugConsoleView",
                                            &Screens::Debug::CreateDebugConsoleView);
}

}  // namespace Game
