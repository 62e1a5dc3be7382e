/*
 * Feeds two start-up tables: the type registry, through one TypeOf call per class, and the
 * runtime's start-up hooks, through function pointers with a stage and a name. The two functions
 * share no state. Types have to be registered before content that names them is read, and hooks
 * have to be added before the first scene loads.
 */
#include "framework/FrameworkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/time/Runtime.h"
#include "engine/time/StartupHooks.h"
#include "framework/commands/ActionCommand.h"
#include "framework/commands/ParallelCommand.h"
#include "framework/commands/SequenceCommand.h"
#include "framework/ads/CrossPlatformKey.h"
#include "framework/ads/SkAdNetworkIdentifiers.h"
#include "framework/ads/simulator/KorvoAdsSimulationConfig.h"
#include "framework/ads/simulator/KorvoAdsSimulator.h"
#include "framework/ads/state/AdsStateChecker.h"
#include "framework/analytics/KorvoAnalitycsDummy.h"
#include "framework/gift/GiftAnimatorEventListener.h"
#include "framework/catalogue/CoreAssetsInstaller.h"
#include "framework/loading/AppSubLoadersController.h"
#include "framework/loading/CoreLoader.h"
#include "framework/loading/CoreLoaderConfigs.h"
#include "framework/loading/CoreLoadingInstaller.h"
#include "framework/loading/LoadingLogoConfig.h"
#include "framework/loading/LoadingScreenController.h"
#include "framework/loading/SplashScreenController.h"
#include "framework/loading/WaitersController.h"
#include "framework/loading/ipapi/IpApiConfig.h"
#include "framework/loading/ipapi/IpApiInstaller.h"
#include "framework/loading/ipapi/IpApiWaiter.h"
#include "framework/pools/ImagePool.h"
#include "framework/pools/TransformPool.h"
#include "framework/storage/Storage.h"
#include "framework/ui/PanelTypes.h"
#include "framework/ui/UiKitTypes.h"
#include "framework/utils/DeviceChange.h"
#include "framework/utils/PersistentSceneObject.h"

namespace Korvo::Core {

// The results of the TypeOf calls are dropped, because the calls are made only for their effect on
// the registry. A new framework class that content or saves can name needs a line here, or a place
// in one of the two UI functions called at the end.
void RegisterFrameworkTypes() {
    using engine::TypeOf;
    TypeOf<Platform::Commands::ActionCommand>();
    TypeOf<Platform::Commands::SequenceCommand>();
    TypeOf<Platform::Commands::ParallelCommand>();
    TypeOf<Modules::Gift::GiftAnimatorEventListener>();
    TypeOf<Dizo::Core::Pool::ImagePool>();
    TypeOf<Dizo::Core::Pool::TransformPool>();
    TypeOf<Utils::DeviceChange>();
    // The leading :: starts the lookup at the global namespace. Without it, a name written inside
    // Korvo::Core is searched from the inside out and stops at the nearest enclosing namespace
    // that has a Modules, which can be a different one.
    TypeOf<::Modules::Core::Scripts::Utils::PersistentSceneObject>();
    TypeOf<Storage::Storage>();
    TypeOf<::Modules::Core::Scripts::KorvoAnalitycsDummy>();
    TypeOf<Modules::Core::IpApi::IpApiConfig>();
    TypeOf<Modules::Core::IpApi::IpApiInstaller>();
    TypeOf<Modules::Core::IpApi::IpApiWaiter>();
    TypeOf<::Modules::Core::Scripts::KorvoAdsSimulationConfig>();
    TypeOf<::Modules::Core::Scripts::KorvoAdsSimulator>();
    TypeOf<Ads::State::AdsStateChecker>();
    TypeOf<Ads::CrossPlatformKey>();
    TypeOf<Ads::SkAdNetworkIdentifiers>();
    TypeOf<Modules::Core::Loading::CoreLoaderConfigs>();
    TypeOf<Modules::Core::Loading::CoreLoader>();
    TypeOf<Modules::Core::Loading::LoadingScreenController>();
    TypeOf<Modules::Core::Loading::SplashScreenController>();
    TypeOf<Modules::Core::Loading::AppSubLoadersController>();
    TypeOf<::Modules::Core::Loading::Scripts::Configs::LoadingLogoConfig>();
    TypeOf<Loading::Waiting::WaitersController>();
    // Panel and UI kit classes are listed in their own functions, so add a new one there and not
    // in the list above.
    UI::RegisterPanelTypes();
    UI::RegisterUiKitTypes();
}

void RegisterFrameworkStartupHooks(engine::Runtime& runtime) {
    using engine::StartupStage;
    // Get yields a reference that is used without a test, so the runtime must be able to supply
    // StartupHooks when this is called.
    auto& hooks = runtime.Get<engine::StartupHooks>();
    // Only the function's address is passed, so no installer object is made here. Both hooks use
    // the BeforeSceneLoad stage, and the loading installer is added ahead of the assets installer.
    hooks.Add(StartupStage::BeforeSceneLoad, "Korvo.Core.Loading.Installers.CoreLoadingInstaller",
              &Loading::Installers::CoreLoadingInstaller::ProjectScopeRegistration);
    hooks.Add(StartupStage::BeforeSceneLoad, "Modules.Core.Catalogue.Scripts.Installers.CoreAssetsInstaller",
              &::Modules::Core::Catalogue::Scripts::Installers::CoreAssetsInstaller::ProjectScopeRegistration);
}

}  // namespace Korvo::Core
