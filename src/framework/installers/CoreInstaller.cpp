/*
 * Fills the container with the core services in a single pass, and then already uses it. Bindings
 * come first: signal bus, command factories, storage, ads and analytics. After them the bus is
 * resolved to declare a signal on it, and engine services that may be absent are looked up to
 * start the debug console.
 */
#include "framework/installers/CoreInstaller.h"

#include <memory>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/platform/DebugConsole.h"
#include "engine/time/Runtime.h"
#include "framework/ads/IAds.h"
#include "framework/ads/signals/AdsInitedSignal.h"
#include "framework/ads/simulator/KorvoAdsSimulationConfig.h"
#include "framework/ads/simulator/KorvoAdsSimulator.h"
#include "framework/ads/state/AdsStateChecker.h"
#include "framework/analytics/KorvoAnalitycsDummy.h"
#include "framework/commands/ActionCommand.h"
#include "framework/commands/CustomMacroCommandsFactory.h"
#include "framework/commands/MacroCommandsFactory.h"
#include "framework/commands/ParallelCommand.h"
#include "framework/commands/SequenceCommand.h"
#include "framework/storage/Storage.h"

namespace Korvo::Core::Installers {

namespace Commands = Platform::Commands;

void CoreInstaller::InstallBindings(engine::Container& container) {
    // Has to precede the Resolve of the SignalBus further down, which needs this binding.
    engine::SignalBusInstaller::Install(container);

    container.Bind<Commands::CustomMacroCommandsFactory>().AsCached();
    container.Bind<Commands::MacroCommandsFactory>().AsCached();
    container.BindFactory<Commands::SequenceCommand>();
    container.BindFactory<Commands::ParallelCommand>();

    // A ready object with default values: the container hands out this instance instead of
    // constructing one.
    container.BindInstance(std::make_shared<::Modules::Core::Scripts::KorvoAdsSimulationConfig>()).AsCached();
    container.Bind<Storage::IStorage>().To<Storage::Storage>().AsSingle();
    container.BindFactory<Commands::ActionCommand, Commands::ActionCommand::Action>();
    container.Bind<Platform::Interfaces::IAds>().To<::Modules::Core::Scripts::KorvoAdsSimulator>().AsCached();
    container.Bind<Ads::State::IAdsStateChecker>().To<Ads::State::AdsStateChecker>().AsSingle();
    container.Bind<Platform::Interfaces::IAnalytics>().To<::Modules::Core::Scripts::KorvoAnalitycsDummy>().AsCached();

    // Resolved while still installing, so the signal is declared before this method returns; with
    // no bus the declaration is skipped.
    if (auto* bus = container.Resolve<engine::SignalBus>())
        bus->DeclareSignal<Ads::Signals::AdsInitedSignal>().OptionalSubscribers();

    auto* runtime = container.TryResolve<engine::Runtime>();
    auto* catalogue = container.TryResolve<engine::AssetCatalogue>();
    if (auto* console = container.TryResolve<engine::DebugConsole>(); runtime && catalogue && console) {
        // Without its configuration (a bare test catalogue) the console simply stays off.
        const std::string address =
            std::string(engine::Resources::kAddressPrefix) + engine::DebugConsole::kConfigResource;
        // Find runs first so that Load is attempted only for an entry the catalogue knows. Find
        // takes the prefixed address, Load the bare resource name.
        const engine::DebugConsoleConfig* config =
            catalogue->Find(address)
                ? engine::Resources::Load<engine::DebugConsoleConfig>(*runtime, engine::DebugConsole::kConfigResource)
                : nullptr;
        // Also reached with a null config, so Init has to accept one.
        console->Init(config);
    }
}

}  // namespace Korvo::Core::Installers
