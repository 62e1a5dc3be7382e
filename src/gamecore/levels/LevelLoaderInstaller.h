#pragma once
// A scene installer of the game scene: binds the scene's level loader in the root container above the scene,
// so every container of the run (the game states, the level objects, the project's services) resolves it.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"

namespace Korvo::GameCore::Gameplay {

class LevelLoader;

class LevelLoaderInstaller final : public engine::InstallerComponent {
public:
    /// A missing loader is an error in the log and binds nothing.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<LevelLoaderInstaller>& t);

private:
    engine::Handle<LevelLoader> m_levelLoader;
};

}  // namespace Korvo::GameCore::Gameplay
