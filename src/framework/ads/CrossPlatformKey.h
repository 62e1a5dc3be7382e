#pragma once
// An ad-network key with one value per mobile platform.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::Ads {

class CrossPlatformKey {
public:
    CrossPlatformKey() = default;
    CrossPlatformKey(std::string android, std::string ios);

    /// The Android key on Android, the iOS key on every other platform (the desktop included).
    const std::string& GetKey() const;
    /// Has no effect.
    void Check(const std::string& android, const std::string& ios) const;
    /// Has no effect.
    static void CheckKey(const std::string& configKey, const std::string& checkWithKey, const std::string& name);

    static void Describe(engine::TypeBuilder<CrossPlatformKey>& t);

private:
    std::string m_androidKey;
    std::string m_iosKey;
};

}  // namespace Korvo::Core::Ads
