#include "gamecore/main/GameCoreInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "gamecore/gameplay/AudioListenerVolume.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/levels/LevelResourceLoader.h"

namespace Korvo::GameCore::Main {

namespace {

using ::Modules::Core::Modules::Scripts::Model::Common::DataModel;

// The bindings both installers make after the base step. The result-screen sequence, its data filler and
// its data model come with the result screens.
void BindGameCore(engine::Container& container) {
    DataModel<>::BindData<Main::DataModel>(container);
    container.BindFactory<Gameplay::LevelResourceLoader, std::string>();
    container.BindInterfacesAndSelfTo<Gameplay::StateManagerProxy>().AsSingle();
    // The states that wait for an interstitial mute the listener while they wait.
    container.BindInterfacesAndSelfTo<Gameplay::AudioListenerVolume>().AsSingle();
    if (auto* bus = container.Resolve<engine::SignalBus>()) bus->DeclareSignal<Gameplay::SessionArgsPtr>().OptionalSubscribers();
    else engine::log::Error("GameCoreInstaller: no signal bus is bound; the SessionArgs signal is not declared.");
}

}  // namespace

void CustomGameCoreInstaller::Describe(engine::TypeBuilder<CustomGameCoreInstaller>& t) {
    t.Name("Korvo.GameCore.Main.CustomGameCoreInstaller").Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void CustomGameCoreInstaller::InstallBindings(engine::Container& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    BindGameCore(container);
}

void Installer::Describe(engine::TypeBuilder<Installer>& t) {
    t.Name("Korvo.GameCore.Main.Installer").Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void Installer::InstallBindings(engine::Container& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    BindGameCore(container);
}

}  // namespace Korvo::GameCore::Main
