/*
 * Satisfies the analytics contract without sending anything. Both CustomEvent overloads ignore
 * their arguments, so a null parameter dictionary or any combination of back ends is acceptable. A
 * consent change is written to the log and not stored.
 */
#include "framework/analytics/KorvoAnalitycsDummy.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsStatusExtension.h"

namespace Modules::Core::Scripts {

using Korvo::Core::Platform::Analytics::AnalyticsEvent;
using Korvo::Core::Platform::Analytics::AnalyticsParameters;
using Korvo::Core::Platform::Analytics::AnalyticsStatus;
using Korvo::Core::Platform::Analytics::AnalyticsType;

void KorvoAnalitycsDummy::CustomEvent(const std::string&, const AnalyticsParameters*, AnalyticsType, bool) {}

void KorvoAnalitycsDummy::CustomEvent(const AnalyticsEvent&, AnalyticsType, bool) {}

void KorvoAnalitycsDummy::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    // Awaiting counts as enabled in IsEnabled, so the status text is logged beside it to tell it
    // from Enabled.
    engine::log::Info(engine::Format("{0}. OnShareAnalyticsDataValueSet: {1} (IsEnabled={2})",
                                     engine::TypeOf<KorvoAnalitycsDummy>().FullName(),
                                     Korvo::Core::Platform::Analytics::ToString(status),
                                     Korvo::Core::Analytics::AnalyticsStatusExtension::IsEnabled(status)));
}

}  // namespace Modules::Core::Scripts
