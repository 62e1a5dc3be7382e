#pragma once
// The first start-up waiter: asks the country service where the device is and keeps the answer in the
// shared GeoData. It never holds start-up back on failure: every road ends in Complete(true).
#include <memory>
#include <string_view>

#include "engine/time/Routine.h"
#include "framework/loading/ipapi/GeoData.h"
#include "framework/loading/ipapi/GeoRequest.h"
#include "framework/loading/ipapi/IpApiConfig.h"
#include "framework/waiters/AbstractWaiter.h"

namespace engine {
class HttpClient;
class Runtime;
}
namespace Korvo::Core::Platform {
class DeviceNetwork;
}

namespace Korvo::Modules::Core::IpApi {

/// Made by the container, which injects the settings, the shared record and the runtime.
///
/// The look-up is skipped (with an info line, completing at once) when the device reports no network or the
/// address is empty, and skipped with a warning when the address is not permitted (see IsPermittedAddress).
class IpApiWaiter final : public Korvo::Core::Platform::Waiters::AbstractWaiter {
public:
    static constexpr int kOrder = -100;
    /// Used, with a warning, when the settings give a timeout of 0 or less.
    static constexpr int kDefaultRequestTimeout = 3;

    ~IpApiWaiter() override;

    int Order() const override { return kOrder; }

    /// The addresses the look-up sends to: any https address, and plain http only to a loopback host
    /// (127.0.0.0/8, localhost, [::1]), which is what local test servers use. The host is read the way the
    /// transport reads it, so "http://127.0.0.1@example.com/" counts as example.com.
    static bool IsPermittedAddress(std::string_view url);

    static void Describe(engine::TypeBuilder<IpApiWaiter>& t);

protected:
    void Execute() override;

private:
    engine::Routine Lookup();

    IpApiConfig* m_config = nullptr;
    ::Modules::Core::IpApi::Data::GeoData* m_geoData = nullptr;
    engine::Runtime* m_runtime = nullptr;
    engine::HttpClient* m_http = nullptr;
    Korvo::Core::Platform::DeviceNetwork* m_network = nullptr;
    std::unique_ptr<GeoRequest<::Modules::Core::IpApi::Data::GeoData>> m_request;
};

}  // namespace Korvo::Modules::Core::IpApi
