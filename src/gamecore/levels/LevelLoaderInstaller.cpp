/*
 * Publishes the scene's level loader at the top of the container tree, where containers further
 * down can resolve it. When no loader is set, an existing binding stays untouched.
 */
#include "gamecore/levels/LevelLoaderInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "gamecore/levels/LevelLoader.h"

namespace Korvo::GameCore::Gameplay {

void LevelLoaderInstaller::Describe(engine::TypeBuilder<LevelLoaderInstaller>& t) {
    t.Name("Korvo.GameCore.Gameplay.LevelLoaderInstaller").Base<engine::InstallerComponent>();
    t.Field("m_levelLoader", &LevelLoaderInstaller::m_levelLoader);
}

void LevelLoaderInstaller::InstallBindings(engine::Container& container) {
    LevelLoader* loader = m_levelLoader.Get();
    if (!loader) {
        engine::log::Error("LevelLoaderInstaller on '" + Object().Name() + "': no level loader is set; none is bound.");
        return;
    }
    // The climb stops at the container without a parent, which is the given one itself when it has
    // none.
    engine::Container* root = &container;
    while (root->Parent()) root = root->Parent();
    // A game scene loaded again replaces the loader of the one before.
    root->Rebind<LevelLoader>().FromInstance(loader);
}

}  // namespace Korvo::GameCore::Gameplay
