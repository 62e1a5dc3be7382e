/*
 * Sets up the country look-up's bindings, so that the waiter gets its settings and the record it
 * fills from the container. Both branches bind an IpApiConfig, so IpApiWaiter can be wired the
 * same way with or without an asset.
 */
#include "framework/loading/ipapi/IpApiInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "framework/interfaces/IWaiter.h"
#include "framework/loading/ipapi/GeoData.h"
#include "framework/loading/ipapi/IpApiWaiter.h"

namespace Korvo::Modules::Core::IpApi {

void IpApiInstaller::Describe(engine::TypeBuilder<IpApiInstaller>& t) {
    t.Name("Korvo.Modules.Core.IpApi.IpApiInstaller").Base<engine::InstallerComponent>();
    t.Field("m_ipApiConfig", &IpApiInstaller::m_ipApiConfig);
}

void IpApiInstaller::InstallBindings(engine::Container& container) {
    if (IpApiConfig* config = m_ipApiConfig.Get()) {
        container.BindInterfacesAndSelfTo<IpApiConfig>().FromInstance(config);
        container.QueueForInject(*config);
    } else {
        engine::log::Error("ERROR: IpApiInstaller: InstallBindings: m_ipApiConfig is NULL! The country look-up is "
                           "skipped.");
        // The default settings have an empty address, so IpApiWaiter::Execute stops at its
        // empty-address check and completes without sending a request.
        container.BindInterfacesAndSelfTo<IpApiConfig>().FromInstance(std::make_shared<IpApiConfig>());
    }
    container.Bind<::Modules::Core::IpApi::Data::GeoData>().AsSingle();
    container.Bind<Korvo::Core::Platform::Interfaces::IWaiter>().To<IpApiWaiter>().AsCached();
}

}  // namespace Korvo::Modules::Core::IpApi
