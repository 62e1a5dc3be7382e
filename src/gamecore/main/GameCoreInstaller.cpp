/*
 * Both installers make the same bindings and differ in one type, the result-screen sequence passed
 * to BindGameCore as a template argument. Each InstallBindings runs the base installer first and
 * then that shared template on the same container, so a binding added to the template reaches both
 * variants. The signal bus is resolved while the bindings are being made, so it has to be bound
 * before this step.
 */
#include "gamecore/main/GameCoreInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "gamecore/gameplay/AudioListenerVolume.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/levels/LevelResourceLoader.h"
#include "gamecore/results/ResultScreenController.h"
#include "gamecore/results/ResultScreenData.h"
#include "gamecore/results/ResultScreenSessionFiller.h"

namespace Korvo::GameCore::Main {

namespace {

using ::Modules::Core::Modules::Scripts::Model::Common::DataModel;

// The bindings both installers make after the base step; `Controller` is the result-screen sequence.
template <class Controller>
void BindGameCore(engine::Container& container) {
    DataModel<>::BindData<Main::DataModel>(container);
    container.BindFactory<Gameplay::LevelResourceLoader, std::string>();
    container.BindInterfacesAndSelfTo<Gameplay::StateManagerProxy>().AsSingle();
    // The states that wait for an interstitial mute the listener while they wait.
    container.BindInterfacesAndSelfTo<Gameplay::AudioListenerVolume>().AsSingle();
    // Without a bus only the signal declaration is left out; the error is logged and the remaining
    // bindings are still made.
    if (auto* bus = container.Resolve<engine::SignalBus>()) bus->DeclareSignal<Gameplay::SessionArgsPtr>().OptionalSubscribers();
    else engine::log::Error("GameCoreInstaller: no signal bus is bound; the SessionArgs signal is not declared.");
    // Bound by its interfaces and not as itself, so a user asks for the interface and works with
    // whichever sequence the installer chose.
    container.BindInterfacesTo<Controller>().AsCached();
    // Made with the container, so its subscription comes before any level's.
    container.Bind<Korvo::ResultScreen::ResultScreenSessionFiller>().AsSingle().NonLazy();
    DataModel<>::BindData<Korvo::ResultScreen::DataModel::ResultScreenData>(container);
}

}  // namespace

void CustomGameCoreInstaller::Describe(engine::TypeBuilder<CustomGameCoreInstaller>& t) {
    t.Name("Korvo.GameCore.Main.CustomGameCoreInstaller").Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void CustomGameCoreInstaller::InstallBindings(engine::Container& container) {
    // The base step comes before the module's own bindings.
    ScriptableModuleInstaller::InstallBindings(container);
    BindGameCore<Korvo::ResultScreen::CustomResultScreenController>(container);
}

void Installer::Describe(engine::TypeBuilder<Installer>& t) {
    t.Name("Korvo.GameCore.Main.Installer").Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void Installer::InstallBindings(engine::Container& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    BindGameCore<Korvo::ResultScreen::ResultScreenController>(container);
}

}  // namespace Korvo::GameCore::Main
