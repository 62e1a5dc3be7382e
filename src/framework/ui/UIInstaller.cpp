/*
 * Puts into a container what the panel system runs on. The config and the loading awaiter are made
 * at once, while UIManager is instantiated from its template when first resolved; by then the
 * command factories and the signal bus that it has injected must be bound. A missing asset is
 * logged and the installation goes on.
 */
#include "framework/ui/UIInstaller.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/SceneWorld.h"
#include "framework/installers/TemplateInstaller.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/loading/UILoadingAwaiter.h"
#include "framework/ui/signals/PanelSignals.h"

namespace Korvo::Core::UI::Main {

namespace Commands = Korvo::Modules::Core::Ui::Scripts::Commands;
namespace Signals = Korvo::Modules::Core::Ui::Scripts::Signals;

namespace {

// Takes a Factory type apart into its product and creation arguments, so these are listed once, in
// a command's own Factory type, and not again in the binding. The primary template has no
// definition, so a type that is not an engine::Factory fails to compile.
template <class F>
struct FactoryBinding;
template <class T, class... Args>
struct FactoryBinding<engine::Factory<T, Args...>> {
    static void Bind(engine::Container& container) { container.BindFactory<T, Args...>(); }
};

}  // namespace

void Installer::Describe(engine::TypeBuilder<Installer>& t) {
    t.Name("Korvo.Core.UI.Main.Installer").Base<engine::InstallerComponent>();
    t.Field("_uiManagerTemplate", &Installer::_uiManagerTemplate);
    t.Field("m_coreUIConfig", &Installer::m_coreUIConfig);
}

void Installer::InstallBindings(engine::Container& container) {
    // The asset is bound by raw pointer. The fallback is owned through a shared pointer and brings
    // the default NotificationLifeTimeSeconds of 2.
    if (CoreUIConfig* config = m_coreUIConfig.Get()) {
        container.BindInstance(config).NonLazy();
    } else {
        engine::log::Error("ERROR: Korvo.Core.UI.Main.Installer: m_coreUIConfig is NULL! A default CoreUIConfig is bound");
        container.BindInstance(std::make_shared<CoreUIConfig>()).NonLazy();
    }

    const engine::TemplateAsset* managerTemplate = _uiManagerTemplate.Get();
    if (!managerTemplate)
        engine::log::Error("ERROR: Korvo.Core.UI.Main.Installer: _uiManagerTemplate is NULL! UIManager cannot be made");
    // The lambda copies the template pointer and the key and does not capture `this`, so a first
    // use much later does not reach back into the installer. Without a template the binding still
    // exists, but its factory gives null.
    container.BindInterfacesAndSelfTo<UIManager>()
        .FromComponentFactory([managerTemplate, key = _uiManagerTemplate.Key()](
                                  engine::Container& c) -> engine::Component* {
            if (!managerTemplate) return nullptr;
            return Korvo::Core::Installers::TemplateInstaller<>::InstantiateKept<UIManager>(*managerTemplate, c, key);
        })
        .AsSingle();

    container.Bind<::Modules::Core::UI::UILoadingAwaiter>().AsSingle().NonLazy();
    BindPanelCommandFactories(container);
    DeclarePanelSignals(container);
}

void Installer::BindPanelCommandFactories(engine::Container& container) {
    FactoryBinding<Commands::LoadPanelCommand::Factory>::Bind(container);
    FactoryBinding<Commands::ShowPanelCommand::Factory>::Bind(container);
    FactoryBinding<Commands::HidePanelCommand::Factory>::Bind(container);
    FactoryBinding<Commands::UnloadPanelCommand::Factory>::Bind(container);
    FactoryBinding<Commands::ChangePanelCommand::Factory>::Bind(container);
    FactoryBinding<Commands::UpdatePanelCommand::Factory>::Bind(container);
}

void Installer::DeclarePanelSignals(engine::Container& container) {
    // Signals are declared on an existing bus, so one is installed first if need be. UIManager has
    // the bus injected as well and fires StartHidePanelSignal on it.
    auto* bus = container.TryResolve<engine::SignalBus>();
    if (!bus) {
        engine::log::Warning("Korvo.Core.UI.Main.Installer: no signal bus is installed yet; installing one");
        engine::SignalBusInstaller::Install(container);
        bus = container.Resolve<engine::SignalBus>();
    }
    if (!bus) return;
    bus->DeclareSignal<Signals::ShowPanelSignal>().OptionalSubscribers();
    bus->DeclareSignal<Signals::HidePanelSignal>().OptionalSubscribers();
    bus->DeclareSignal<Signals::StartHidePanelSignal>().OptionalSubscribers();
}

}  // namespace Korvo::Core::UI::Main
