#pragma once
// The analytics back ends an event is addressed to, as a flag set.
#include <cstdint>

namespace Korvo::Core::Platform::Analytics {

enum class AnalyticsType : int {
    Facebook = 1,
    AppMetrica = 2,
    Firebase = 4,
    Appsflyer = 8,
    Amplitude = 16,
    UA = 12,       ///< Firebase and Appsflyer
    Default = 18,  ///< AppMetrica and Amplitude
    All = 30,      ///< every back end except Facebook
};

constexpr AnalyticsType operator|(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AnalyticsType operator&(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<int>(a) & static_cast<int>(b));
}

}  // namespace Korvo::Core::Platform::Analytics
