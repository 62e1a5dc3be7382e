/*
 * Sets up what the event needs for the whole run: its saved record, its state hub and its start-up
 * waiter.
 */
#include "event/main/Installer.h"

#include "engine/di/Container.h"
#include "event/data/GameEventDataModel.h"
#include "event/main/GameEventWaiter.h"
#include "event/states/GameEventStateManagerProxy.h"
#include "framework/interfaces/IWaiter.h"

namespace Korvo::Modules::GameEvent::Main {

void Installer::Describe(engine::TypeBuilder<Installer>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.Installer").Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void Installer::InstallBindings(engine::Container& container) {
    // Comes first, as BindData below is inherited and is not handed the container.
    ScriptableModuleInstaller::InstallBindings(container);
    BindData<Data::GameEventDataModel>();
    // One hub for the whole run, across every opening of the module.
    container.BindInterfacesAndSelfTo<States::GameEventStateManagerProxy>().AsSingle();
    // Registered under the interface alone, so it is reached as one of the IWaiter bindings and
    // not by its own class.
    container.Bind<Korvo::Core::Platform::Interfaces::IWaiter>().To<GameEventWaiter>().AsCached();
}

}  // namespace Korvo::Modules::GameEvent::Main
