#pragma once
// The game scene's installer: hands the scene's level loader to the containers above the scene, so that what
// the project container makes later (the game states, the level objects, the panels) gets it injected.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace Korvo::GameCore::Gameplay {
class LevelLoader;
}

namespace Installers {

class GameSceneInstaller final : public engine::InstallerComponent {
public:
    /// Binds the level loader in the top container of the chain; a game scene loaded again replaces the loader
    /// of the one before. A missing loader is an error in the log and binds nothing.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<GameSceneInstaller>& t);

    engine::Handle<Korvo::GameCore::Gameplay::LevelLoader> m_levelLoader;
};

}  // namespace Installers
