#pragma once
// The event's level loaders. GameEventLevelLoader is a level loader of its own in the event module's scene:
// it shows and hides the event's levels beside the main game's loader, each with its own level root and its
// own resource loaders, so neither lets go of what the other shows. GameEventMainLevelLoader, in the game's
// scene, hides the main game's level while the event module is shown and brings it back when it hides.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"
#include "gamecore/levels/LevelLoader.h"

namespace Modules::Core::Modules::Scripts::Base {
class Module;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}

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

class GameEventMainLevelLoader final : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<GameEventMainLevelLoader>& t);

private:
    void OnModuleShow(::Modules::Core::Modules::Scripts::Base::Module* module);
    void OnModuleHide(::Modules::Core::Modules::Scripts::Base::Module* module);

    engine::Handle<Korvo::GameCore::Gameplay::LevelLoader> LevelLoader;                 // injected: the main game's
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* ModulesController = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;                // injected
    Korvo::GameCore::Model::GameCoreConfig* GameCoreConfig = nullptr;                    // injected
    engine::ListenerToken m_shownToken = 0;
    engine::ListenerToken m_hiddenToken = 0;
};

}  // namespace Korvo::Modules::GameEvent::Main
