#pragma once
// The game scene's installer: hands the scene's components up to the containers above the scene, so that what
// the project container makes later (the game states, the level objects, the panels) gets them injected.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace Korvo::GameCore::Gameplay {
class LevelLoader;
}
namespace Managers {
class CamerasManager;
}
namespace Fighters {
class DummyManager;
}
namespace Mono::Lighting {
class DirectionLightManager;
}

namespace Installers {

class GameSceneInstaller final : public engine::InstallerComponent {
public:
    /// In this order: the game cameras' manager, the directional light's manager, then the pose touch driver into the first parent of the scene's
    /// container (the project container), then the level loader into the top container of the chain. A game
    /// scene loaded again replaces the bindings of the one before. A missing reference is an error in the log and
    /// binds nothing of it.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<GameSceneInstaller>& t);

    engine::Handle<Managers::CamerasManager> m_camerasManager;
    engine::Handle<Mono::Lighting::DirectionLightManager> m_directionLightManager;
    engine::Handle<Fighters::DummyManager> m_dummyManager;
    engine::Handle<Korvo::GameCore::Gameplay::LevelLoader> m_levelLoader;
};

}  // namespace Installers
