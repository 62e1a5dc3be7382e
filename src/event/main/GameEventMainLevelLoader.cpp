/*
 * Takes the main game's level off screen while the event module is open. While enabled it listens
 * to the module controller's shows and hides and reacts only to a GameEventModule. On hide it
 * works out the target sub-level afresh from the user and the game configuration; it does not
 * remember which level it hid.
 */
#include "event/main/GameEventMainLevelLoader.h"

#include "event/main/GameEventModule.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/UserExtension.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/user/User.h"

namespace Korvo::Modules::GameEvent::Main {

void GameEventMainLevelLoader::Describe(engine::TypeBuilder<GameEventMainLevelLoader>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.GameEventMainLevelLoader").Base<engine::Component>();
    t.Inject(&GameEventMainLevelLoader::LevelLoader);
    t.Inject(&GameEventMainLevelLoader::ModulesController);
    t.Inject(&GameEventMainLevelLoader::User);
    t.Inject(&GameEventMainLevelLoader::GameCoreConfig);
}

void GameEventMainLevelLoader::OnEnable() {
    // A token other than 0 means the listeners are in place; adding them again would overwrite the
    // tokens needed to remove the first pair.
    if (!ModulesController || m_shownToken) return;
    m_shownToken = ModulesController->OnModuleShowEvent.AddListener(
        [this](::Modules::Core::Modules::Scripts::Base::Module* module) { OnModuleShow(module); }, this);
    m_hiddenToken = ModulesController->OnModuleHideEvent.AddListener(
        [this](::Modules::Core::Modules::Scripts::Base::Module* module) { OnModuleHide(module); }, this);
}

void GameEventMainLevelLoader::OnDisable() {
    if (!ModulesController) return;
    ModulesController->OnModuleShowEvent.RemoveListener(m_shownToken);
    ModulesController->OnModuleHideEvent.RemoveListener(m_hiddenToken);
    // Back to 0, or the guard in OnEnable would return early and a re-enabled component would stay
    // deaf.
    m_shownToken = m_hiddenToken = 0;
}

void GameEventMainLevelLoader::OnModuleShow(::Modules::Core::Modules::Scripts::Base::Module* module) {
    // The cast gives null for other modules, and for a null pointer too.
    if (!dynamic_cast<GameEventModule*>(module)) return;
    if (auto* loader = LevelLoader.Get()) loader->TryHideCurrentLevel();
}

void GameEventMainLevelLoader::OnModuleHide(::Modules::Core::Modules::Scripts::Base::Module* module) {
    if (!dynamic_cast<GameEventModule*>(module)) return;
    auto* loader = LevelLoader.Get();
    if (!loader || !User || !GameCoreConfig) return;
    loader->Show(Korvo::GameCore::Extensions::UserExtension::GetTargetLevelId(*User, *GameCoreConfig));
}

}  // namespace Korvo::Modules::GameEvent::Main
