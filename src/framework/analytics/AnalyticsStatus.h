#pragma once
// The user's consent to sharing analytics data.
#include <string>

namespace Korvo::Core::Platform::Analytics {

enum class AnalyticsStatus : int { Enabled = 0, Disabled = 1, Awaiting = 2 };

/// The value's name ("Enabled", "Disabled", "Awaiting"); the number as text for any other value.
std::string ToString(AnalyticsStatus status);

}  // namespace Korvo::Core::Platform::Analytics
