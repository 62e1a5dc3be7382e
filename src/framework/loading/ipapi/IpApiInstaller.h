#pragma once
// The template-object installer of the start-up country look-up.
#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/di/Installer.h"
#include "framework/loading/ipapi/IpApiConfig.h"

namespace Korvo::Modules::Core::IpApi {

/// Binds its IpApiConfig asset (as itself and its interfaces, queued for injection), one shared GeoData,
/// and IWaiter to one IpApiWaiter made on first request. Without an asset it binds default settings (no
/// address, so the look-up is skipped) and logs an error.
class IpApiInstaller final : public engine::InstallerComponent {
public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<IpApiInstaller>& t);

private:
    engine::AssetRef<IpApiConfig> m_ipApiConfig;
};

}  // namespace Korvo::Modules::Core::IpApi
