#include "game/installers/GameSceneInstaller.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "fighters/pose/DummyManager.h"
#include "gamecore/levels/LevelLoader.h"
#include "levels/cameras/CamerasManager.h"
#include "levels/fight/IFightSilhouettes.h"
#include "levels/lighting/DirectionLightManager.h"

namespace Installers {

void GameSceneInstaller::Describe(engine::TypeBuilder<GameSceneInstaller>& t) {
    t.Name("Installers.GameSceneInstaller").Base<engine::InstallerComponent>();
    t.Field("m_camerasManager", &GameSceneInstaller::m_camerasManager);
    t.Field("m_directionLightManager", &GameSceneInstaller::m_directionLightManager);
    t.Field("m_dummyManager", &GameSceneInstaller::m_dummyManager);
    t.Field("m_levelLoader", &GameSceneInstaller::m_levelLoader);
}

void GameSceneInstaller::InstallBindings(engine::Container& container) {
    // The scene's components that the project container's objects use (the player's fighter, the levels, the
    // panels) go into the first parent of the scene's container: the game cameras' manager, the directional
    // light's manager, then the touch driver.
    engine::Container* project = container.Parent() ? container.Parent() : &container;
    if (Managers::CamerasManager* cameras = m_camerasManager.Get()) {
        project->Rebind<Managers::CamerasManager>().FromInstance(cameras);
        // The levels reach the game camera through their own interface (they sit below the cameras' folder).
        project->Rebind<Mono::CustomLevels::IGameCameras>().FromInstance(cameras);
        project->Rebind<Mono::CustomLevels::IFightSilhouettes>().FromInstance(cameras);
    } else
        engine::log::Error("GameSceneInstaller on '" + Object().Name() + "': m_camerasManager is not set; none is bound.");
    if (Mono::Lighting::DirectionLightManager* light = m_directionLightManager.Get())
        project->Rebind<Mono::Lighting::DirectionLightManager>().FromInstance(light);
    else
        engine::log::Error("GameSceneInstaller on '" + Object().Name() +
                           "': m_directionLightManager is not set; none is bound.");
    if (Fighters::DummyManager* dummyManager = m_dummyManager.Get())
        project->Rebind<Fighters::DummyManager>().FromInstance(dummyManager);
    else
        engine::log::Error("GameSceneInstaller on '" + Object().Name() + "': m_dummyManager is not set; none is bound.");

    Korvo::GameCore::Gameplay::LevelLoader* loader = m_levelLoader.Get();
    if (!loader) {
        engine::log::Error("GameSceneInstaller on '" + Object().Name() + "': m_levelLoader is not set; none is bound.");
        return;
    }
    engine::Container* root = &container;
    while (root->Parent()) root = root->Parent();
    root->Rebind<Korvo::GameCore::Gameplay::LevelLoader>().FromInstance(loader);
}

}  // namespace Installers
