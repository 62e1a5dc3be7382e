#pragma once
// A settings asset listing ad-network identifiers for app-install attribution; nothing in the game reads it.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::Ads {

class SkAdNetworkIdentifiers {
public:
    /// Empty when created.
    const std::vector<std::string>& Identifiers() const { return m_skAdNetworkIdentifiers; }

    static void Describe(engine::TypeBuilder<SkAdNetworkIdentifiers>& t) {
        t.Name("Korvo.Core.Ads.SkAdNetworkIdentifiers");
        t.Field("m_skAdNetworkIdentifiers", &SkAdNetworkIdentifiers::m_skAdNetworkIdentifiers);
    }

private:
    std::vector<std::string> m_skAdNetworkIdentifiers;
};

}  // namespace Korvo::Core::Ads
