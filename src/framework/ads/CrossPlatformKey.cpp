/*
 * Exposes both key strings to the type registry and settles by preprocessor branch which one
 * GetKey returns, so the choice is fixed when the build is compiled.
 */
#include "framework/ads/CrossPlatformKey.h"

#include <utility>

namespace Korvo::Core::Ads {

void CrossPlatformKey::Describe(engine::TypeBuilder<CrossPlatformKey>& t) {
    t.Name("Korvo.Core.Ads.CrossPlatformKey");
    t.Field("m_androidKey", &CrossPlatformKey::m_androidKey);
    t.Field("m_iosKey", &CrossPlatformKey::m_iosKey);
}

CrossPlatformKey::CrossPlatformKey(std::string android, std::string ios)
    : m_androidKey(std::move(android)), m_iosKey(std::move(ios)) {}

// The reference points into this object, so it must not outlive it.
const std::string& CrossPlatformKey::GetKey() const {
#if defined(__ANDROID__)
    return m_androidKey;
#else
    return m_iosKey;
#endif
}

void CrossPlatformKey::Check(const std::string&, const std::string&) const {}

void CrossPlatformKey::CheckKey(const std::string&, const std::string&, const std::string&) {}

}  // namespace Korvo::Core::Ads
