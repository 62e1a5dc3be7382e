#pragma once
// The base of the tuning config assets. A field opts into a remote-config key in its class's Describe:
// `t.Field("m_interstitialTimeout", &AbstractAdConfig::m_interstitialTimeout).RemoteKey("interstitial_timeout");`
// Nothing in the game fetches or applies remote values, so every config keeps its asset values.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::RemoteConfigs {

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    /// For each remote field in field order: the key, " - ", the field's compact JSON value and " \n".
    std::string GetConfigJson() const;
    /// Parses `value` for every field whose remote key is `fieldName` (despite the name, the remote key) and
    /// stores it when it parses; see RemoteConfigExtensions::SetJson.
    void SetJsonToConfig(const std::string& fieldName, const std::string& value);

    static void Describe(engine::TypeBuilder<RemoteConfig>& t) { t.Name("Korvo.Core.RemoteConfigs.RemoteConfig"); }
};

}  // namespace Korvo::Core::RemoteConfigs
