#pragma once
#include "framework/analytics/AnalyticsStatus.h"

namespace Korvo::Core::Analytics {

class AnalyticsStatusExtension {
public:
    /// True for Enabled and Awaiting, false for Disabled.
    static bool IsEnabled(Platform::Analytics::AnalyticsStatus status);
};

}  // namespace Korvo::Core::Analytics
