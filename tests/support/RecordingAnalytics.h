#pragma once
// The analytics of a test rig: every event is recorded with its own parameters (fillers are not run).
#include <string>
#include <vector>

#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"

namespace test_support {

/// One analytics event as sent: its name and its own parameters.
struct SentEvent {
    std::string name;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    /// The parameter's text; "" when absent.
    std::string Param(const std::string& key) const {
        const Korvo::Core::Platform::Analytics::AnalyticsValue* value = parameters.Find(key);
        return value ? value->ToString() : std::string();
    }
};

class RecordingAnalytics final : public Korvo::Core::Platform::Interfaces::IAnalytics {
public:
    using AnalyticsParameters = Korvo::Core::Platform::Analytics::AnalyticsParameters;

    std::vector<SentEvent> events;
    std::vector<ParametersFillerFunc>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                     Korvo::Core::Platform::Analytics::AnalyticsType, bool) override {
        events.push_back({eventName, parameters ? *parameters : AnalyticsParameters()});
    }
    void CustomEvent(const Korvo::Core::Platform::Analytics::AnalyticsEvent& e,
                     Korvo::Core::Platform::Analytics::AnalyticsType, bool) override {
        events.push_back({e.Name(), e.Parameters()});
    }
    void OnShareAnalyticsDataValueSet(Korvo::Core::Platform::Analytics::AnalyticsStatus) override {}

    /// The events of that name, in order.
    std::vector<SentEvent> Named(const std::string& name) const {
        std::vector<SentEvent> out;
        for (const SentEvent& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }

private:
    std::vector<ParametersFillerFunc> m_fillers;
};

}  // namespace test_support
