#pragma once
// The analytics sink the project binds: it drops every event.
#include <string>
#include <vector>

#include "framework/analytics/IAnalytics.h"

namespace Modules::Core::Scripts {

class KorvoAnalitycsDummy final : public Korvo::Core::Platform::Interfaces::IAnalytics {
public:
    using IAnalytics::ParametersFillerFunc;

    /// The list as appended to; the sink never calls the fillers.
    std::vector<ParametersFillerFunc>& ParametersFiller() override { return m_parametersFiller; }
    /// Does nothing.
    void CustomEvent(const std::string& eventName,
                     const Korvo::Core::Platform::Analytics::AnalyticsParameters* parameters = nullptr,
                     Korvo::Core::Platform::Analytics::AnalyticsType analyticsType =
                         Korvo::Core::Platform::Analytics::AnalyticsType::Default,
                     bool trackDefaultParams = true) override;
    /// Does nothing.
    void CustomEvent(const Korvo::Core::Platform::Analytics::AnalyticsEvent& analyticsEvent,
                     Korvo::Core::Platform::Analytics::AnalyticsType analyticsType =
                         Korvo::Core::Platform::Analytics::AnalyticsType::Default,
                     bool trackDefaultParams = true) override;
    /// Logs "{0}. OnShareAnalyticsDataValueSet: {1} (IsEnabled={2})" at info level.
    void OnShareAnalyticsDataValueSet(Korvo::Core::Platform::Analytics::AnalyticsStatus status) override;

    static void Describe(engine::TypeBuilder<KorvoAnalitycsDummy>& t) {
        t.Name("Modules.Core.Scripts.KorvoAnalitycsDummy").Interface<Korvo::Core::Platform::Interfaces::IAnalytics>();
    }

private:
    std::vector<ParametersFillerFunc> m_parametersFiller;
};

}  // namespace Modules::Core::Scripts
