/*
 * Turns a consent status into its text and into a yes-or-no answer.
 */
#include "framework/analytics/AnalyticsStatusExtension.h"

#include <string>

namespace Korvo::Core::Platform::Analytics {

std::string ToString(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Enabled: return "Enabled";
        case AnalyticsStatus::Disabled: return "Disabled";
        case AnalyticsStatus::Awaiting: return "Awaiting";
    }
    // Reached only by values outside the enumeration: 7 gives "7".
    return std::to_string(static_cast<int>(status));
}

}  // namespace Korvo::Core::Platform::Analytics

namespace Korvo::Core::Analytics {

// Awaiting counts as enabled; Disabled and values outside the enumeration do not.
bool AnalyticsStatusExtension::IsEnabled(Platform::Analytics::AnalyticsStatus status) {
    return status == Platform::Analytics::AnalyticsStatus::Enabled ||
           status == Platform::Analytics::AnalyticsStatus::Awaiting;
}

}  // namespace Korvo::Core::Analytics
