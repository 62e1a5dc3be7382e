#pragma once
// Where the start-up country look-up asks, and how patiently.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace Korvo::Modules::Core::IpApi {

/// A config asset. An empty address (the shipped default) turns the look-up off.
class IpApiConfig {
public:
    /// The country service's address: https, or plain http to a loopback host (local test servers).
    const std::string& GeoApiURL() const { return geoApi_url; }
    /// Whole seconds allowed for one request; 3 by default.
    int RequestTimeout() const { return m_requestTimeout; }
    /// Requests to try, one after another; 3 by default. At least one is always made.
    int RequestTryCount() const { return m_requestTryCount; }

    static void Describe(engine::TypeBuilder<IpApiConfig>& t) {
        t.Name("Korvo.Modules.Core.IpApi.IpApiConfig");
        t.Field("geoApi_url", &IpApiConfig::geoApi_url);
        t.Field("m_requestTimeout", &IpApiConfig::m_requestTimeout);
        t.Field("m_requestTryCount", &IpApiConfig::m_requestTryCount);
    }

private:
    std::string geoApi_url;
    int m_requestTimeout = 3;
    int m_requestTryCount = 3;
};

}  // namespace Korvo::Modules::Core::IpApi
