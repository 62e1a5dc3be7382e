/*
 * Fills the project container with one shared object for each piece of framework state, then hands
 * the UI animation properties to the engine runtime if there is one. The first binding doubles as
 * the mark that the work is done, so a repeated call leaves the container as it is.
 */
#include "framework/FrameworkServices.h"

#include "engine/di/BindOver.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/platform/HttpClient.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "framework/loading/ipapi/DeviceNetwork.h"
#include "framework/platform/DeviceScreen.h"
#include "framework/platform/HttpGet.h"
#include "framework/platform/PrimaryPointer.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "framework/ui/UIAnimProperties.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "framework/utils/DeviceChange.h"
#include "framework/utils/NetworkExtension.h"
#include "framework/utils/RootSingletonManager.h"

namespace Korvo::Core {

void BindFrameworkServices(engine::Container& project) {
    // RootSingletons stands for the whole set: if it is bound already, by this function or by
    // other code, none of the bindings below are made.
    if (project.HasBinding<Utils::RootSingletons>()) return;
    project.Bind<Utils::RootSingletons>().AsSingle();
    project.Bind<Utils::NetworkCheckSettings>().AsSingle();
    project.Bind<Utils::DeviceChangeState>().AsSingle();
    project.Bind<UI::UIPanelsGuidProviders>().AsSingle();
    project.Bind<UI::AnimatorControllerSource::Cache>().AsSingle();
    project.Bind<DevTools::Common::AssetReferenceExtension::Table>().AsSingle();
    project.Bind<Platform::DeviceNetwork>().AsSingle();
    engine::BindOver<Platform::DeviceScreen, engine::UiSystem>(project);
    engine::BindOver<Platform::HttpGet, engine::HttpClient>(project);
    engine::BindOver<Platform::PrimaryPointer, engine::Input>(project);
    // A container without a Runtime still gets the bindings. A second call after a Runtime is
    // added would return at the guard above and never reach this line.
    if (auto* runtime = project.TryResolve<engine::Runtime>()) UI::RegisterUIAnimProperties(*runtime);
}

}  // namespace Korvo::Core
