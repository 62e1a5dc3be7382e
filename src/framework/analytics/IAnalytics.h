#pragma once
// The analytics contract of the game: events by name with parameters, addressed to a set of back ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/AnalyticsStatus.h"
#include "framework/analytics/AnalyticsType.h"

namespace Korvo::Core::Platform::Interfaces {

class IAnalytics {
public:
    /// Takes a parameter dictionary and returns it enriched with default parameters.
    using ParametersFillerFunc = std::function<Analytics::AnalyticsParameters(Analytics::AnalyticsParameters)>;

    virtual ~IAnalytics() = default;

    /// The filler functions; modules append theirs when they initialise.
    virtual std::vector<ParametersFillerFunc>& ParametersFiller() = 0;
    /// `parameters` may be null (no parameters).
    virtual void CustomEvent(const std::string& eventName, const Analytics::AnalyticsParameters* parameters = nullptr,
                             Analytics::AnalyticsType analyticsType = Analytics::AnalyticsType::Default,
                             bool trackDefaultParams = true) = 0;
    virtual void CustomEvent(const Analytics::AnalyticsEvent& analyticsEvent,
                             Analytics::AnalyticsType analyticsType = Analytics::AnalyticsType::Default,
                             bool trackDefaultParams = true) = 0;
    /// The user's consent changed.
    virtual void OnShareAnalyticsDataValueSet(Analytics::AnalyticsStatus status) = 0;

    static void Describe(engine::TypeBuilder<IAnalytics>& t) { t.Name("Korvo.Core.Platform.Interfaces.IAnalytics"); }
};

}  // namespace Korvo::Core::Platform::Interfaces
