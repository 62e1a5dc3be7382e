#pragma once
// The event's own level loader in the event module's scene: it shows and hides the event's levels beside the
// main game's loader, each with its own level root and its own resource loaders, so neither lets go of what
// the other shows.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Installer.h"
#include "gamecore/levels/LevelLoader.h"


namespace Korvo::Modules::GameEvent::Main {

/// No members or behaviour of its own: the event states know it by its class.
class GameEventLevelLoader final : public Korvo::GameCore::Gameplay::LevelLoader {
public:
    static void Describe(engine::TypeBuilder<GameEventLevelLoader>& t);
};

/// On the root of the event module's template: binds the module's GameEventLevelLoader (as its class only,
/// so the main game's LevelLoader binding stays what it is) into the module's container, where the event
/// states are injected.
class GameEventLevelLoaderInstaller final : public engine::InstallerComponent {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<GameEventLevelLoaderInstaller>& t);

private:
    engine::Handle<GameEventLevelLoader> m_levelLoader;
};

}  // namespace Korvo::Modules::GameEvent::Main
