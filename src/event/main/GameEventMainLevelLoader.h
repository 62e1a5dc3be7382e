#pragma once
// In the game's scene: hides the main game's level while the event module is shown and brings the main
// game's target sub-level back when it hides.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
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

class GameEventMainLevelLoader final : public engine::Component {
public:
    /// Listens to the module controller's shows and hides while enabled.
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
