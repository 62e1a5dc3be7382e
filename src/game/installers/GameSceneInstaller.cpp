#include "game/installers/GameSceneInstaller.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "gamecore/levels/LevelLoader.h"
#include "levels/cameras/CamerasManager.h"

namespace Installers {

void GameSceneInstaller::Describe(engine::TypeBuilder<GameSceneInstaller>& t) {
    t.Name("Installers.GameSceneInstaller").Base<engine::InstallerComponent>();
    t.Field("m_camerasManager", &GameSceneInstaller::m_camerasManager);
    t.Field("m_levelLoader", &GameSceneInstaller::m_levelLoader);
}

void GameSceneInstaller::InstallBindings(engine::Container& container) {
    engine::Container* above = container.Parent() ? container.Parent() : &container;
    if (Managers::CamerasManager* cameras = m_camerasManager.Get())
        above->Rebind<Managers::CamerasManager>().FromInstance(cameras);
    else
        engine::log::Error("GameSceneInstaller on '" + Object().Name() + "': m_camerasManager is not set; none is bound.");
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
