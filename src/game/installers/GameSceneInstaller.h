#pragma once
// The game scene's installer: hands the scene's cameras and level loader to the containers above the scene, so
// that what the project container makes later (the game states, the level objects, the panels) gets them injected.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace Korvo::GameCore::Gameplay {
class LevelLoader;
}
namespace Managers {
class CamerasManager;
}

namespace Installers {

class GameSceneInstaller final : public engine::InstallerComponent {
public:
    /// Binds the cameras in the scene container's parent and the level loader in the top container of the chain;
    /// a game scene loaded again replaces those of the one before. A missing reference is an error in the log
    /// and binds nothing for it.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<GameSceneInstaller>& t);

    engine::Handle<Managers::CamerasManager> m_camerasManager;
    engine::Handle<Korvo::GameCore::Gameplay::LevelLoader> m_levelLoader;
};

}  // namespace Installers
