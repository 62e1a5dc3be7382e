/*
 * Turns a config's remote fields into readable text and applies single remote values, leaving the
 * field work to RemoteConfigExtensions.
 */
#include "framework/remote/RemoteConfig.h"

#include "framework/remote/RemoteConfigExtensions.h"

namespace Korvo::Core::RemoteConfigs {

std::string RemoteConfig::GetConfigJson() const {
    std::string text;
    // Keys `a` and `b` holding 3 and true give "a - 3 \nb - true \n"; an unregistered class or a
    // repeated key gives an empty string.
    for (const auto& [key, json] : Extensions::RemoteConfigExtensions::GetRemappedData(*this)) {
        text += key;
        text += " - ";
        text += json;
        text += " \n";
    }
    return text;
}

void RemoteConfig::SetJsonToConfig(const std::string& fieldName, const std::string& value) {
    Extensions::RemoteConfigExtensions::SetJson(*this, fieldName, value);
}

}  // namespace Korvo::Core::RemoteConfigs
