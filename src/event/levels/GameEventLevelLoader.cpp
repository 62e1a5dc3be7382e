/*
 * Registers the event's level loader and its installer, and hands the loader set on the installer
 * to the container.
 */
#include "event/levels/GameEventLevelLoader.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::Modules::GameEvent::Main {

void GameEventLevelLoader::Describe(engine::TypeBuilder<GameEventLevelLoader>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.GameEventLevelLoader").Base<Korvo::GameCore::Gameplay::LevelLoader>();
}

void GameEventLevelLoaderInstaller::Describe(engine::TypeBuilder<GameEventLevelLoaderInstaller>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.GameEventLevelLoaderInstaller").Base<engine::InstallerComponent>();
    // The string is the name the field has in the type registry, so renaming the member alone does
    // not change it.
    t.Field("m_levelLoader", &GameEventLevelLoaderInstaller::m_levelLoader);
}

void GameEventLevelLoaderInstaller::InstallBindings(engine::Container& container) {
    GameEventLevelLoader* loader = m_levelLoader.Get();
    if (!loader) {
        engine::log::Error("GameEventLevelLoaderInstaller on '" + Object().Name() +
                           "': m_levelLoader is not set; the event states get no level loader.");
        return;
    }
    // Binds the object that already exists in the scene, so the container does not make a second
    // loader.
    container.Bind<GameEventLevelLoader>().FromInstance(loader);
}

}  // namespace Korvo::Modules::GameEvent::Main
