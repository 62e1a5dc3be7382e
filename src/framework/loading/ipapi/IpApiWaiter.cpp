/*
 * Runs the country look-up as one start-up step. Execute checks the injected services, the network
 * and the address in turn, and a failed check completes the waiter at once. Otherwise it creates
 * m_request and starts Lookup, which waits for the request, copies an answer into the shared
 * GeoData and then completes the waiter.
 */
#include "framework/loading/ipapi/IpApiWaiter.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/time/Runtime.h"
#include "framework/loading/ipapi/DeviceNetwork.h"

namespace Korvo::Modules::Core::IpApi {

using ::Modules::Core::IpApi::Data::GeoData;

void IpApiWaiter::Describe(engine::TypeBuilder<IpApiWaiter>& t) {
    t.Name("Korvo.Modules.Core.IpApi.IpApiWaiter").Base<Korvo::Core::Platform::Waiters::AbstractWaiter>();
    t.Inject(&IpApiWaiter::m_config);
    t.Inject(&IpApiWaiter::m_geoData);
    t.Inject(&IpApiWaiter::m_runtime);
    t.Inject(&IpApiWaiter::m_http);
    t.Inject(&IpApiWaiter::m_network);
}

// The destructor body runs before m_request is destroyed and the base destructor only afterwards,
// so leaving this to the base would be too late.
IpApiWaiter::~IpApiWaiter() {
    // The look-up routine is bound to this waiter; it must read dead before the request goes.
    MarkDead();
}

// Text that does not parse as an HTTP address is refused. With https the host is not looked at;
// with http the host alone decides, so localhost passes and example.com does not.
bool IpApiWaiter::IsPermittedAddress(std::string_view url) {
    const auto parts = engine::ParseHttpUrl(url);
    if (!parts) return false;
    if (parts->scheme == "https") return true;
    return parts->scheme == "http" && engine::IsLoopbackHost(parts->host);
}

void IpApiWaiter::Execute() {
    // This check comes first because the steps below dereference these pointers.
    if (!m_config || !m_geoData || !m_runtime || !m_http || !m_network) {
        engine::log::Error("ERROR: IpApiWaiter: Execute: m_config, m_geoData, m_runtime, m_http or m_network is NULL! "
                           "The country look-up is skipped.");
        Complete(true);
        return;
    }
    if (m_network->Reachability() == Korvo::Core::Platform::NetworkReachability::NotReachable) {
        engine::log::Info("IpApiWaiter: the device reports no network; the country look-up is skipped.");
        Complete(true);
        return;
    }
    const std::string& url = m_config->GeoApiURL();
    if (url.empty()) {
        engine::log::Info("IpApiWaiter: no country service address is set; the country look-up is skipped.");
        Complete(true);
        return;
    }
    if (!IsPermittedAddress(url)) {
        engine::log::Warning("IpApiWaiter: the country service address '" + url +
                             "' is not https (plain http is only for a loopback host); the country look-up is skipped.");
        Complete(true);
        return;
    }
    // A setting of 0 or -5 becomes 3 for this request only; the config object keeps its value.
    int timeout = m_config->RequestTimeout();
    if (timeout <= 0) {
        engine::log::Warning(engine::Format("IpApiWaiter: a request timeout of {0} s is not usable; {1} s is used.",
                                            timeout, kDefaultRequestTimeout));
        timeout = kDefaultRequestTimeout;
    }
    // The request must exist before the routine starts, because Lookup dereferences m_request in
    // its first statement.
    m_request = std::make_unique<GeoRequest<GeoData>>(*m_runtime, *m_http, timeout, m_config->RequestTryCount(), url);
    m_runtime->Tasks().Start(Lookup(), this);
}

engine::Routine IpApiWaiter::Lookup() {
    co_await m_request->Request();
    // Without a record, GeoData keeps what it held before. The values are copied out before
    // m_request is reset, and Complete comes last so that code waiting for this step finds the
    // answer in place.
    if (const auto& record = m_request->Data()) {
        m_geoData->SetIsInited(record->IsInited());
        m_geoData->SetCountry(record->Country());
    }
    m_request.reset();
    Complete(true);
}

}  // namespace Korvo::Modules::Core::IpApi
