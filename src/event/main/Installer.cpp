#include "event/main/Installer.h"

#include "engine/di/Container.h"
#include "event/data/GameEventDataModel.h"
#include "event/main/GameEventWaiter.h"
#include "framework/interfaces/IWaiter.h"

namespace Korvo::Modules::GameEvent::Main {

void Installer::Describe(engine::TypeBuilder<Installer>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.Installer").Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void Installer::InstallBindings(engine::Container& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    BindData<Data::GameEventDataModel>();
    container.Bind<Korvo::Core::Platform::Interfaces::IWaiter>().To<GameEventWaiter>().AsCached();
}

}  // namespace Korvo::Modules::GameEvent::Main
