#pragma once
// Helpers shared by the ads tests: a journal of every event of an ads contract, an analytics sink that
// keeps what it is sent, and a way to set a described field by its stored name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"

namespace AdsTesting {

using Korvo::Core::Platform::Analytics::AnalyticsEvent;
using Korvo::Core::Platform::Analytics::AnalyticsParameters;
using Korvo::Core::Platform::Analytics::AnalyticsStatus;
using Korvo::Core::Platform::Analytics::AnalyticsType;
using Korvo::Core::Platform::Interfaces::IAds;
using Korvo::Core::Platform::Interfaces::IAnalytics;

/// Appends one line per raised event ("closed", "availability:true", ...) to `journal`.
inline void RecordEvents(IAds& ads, std::vector<std::string>& journal) {
    auto* j = &journal;
    ads.EventRewardedVideoAvailabilityChanged().AddListener(
        [j](bool available) { j->push_back(available ? "availability:true" : "availability:false"); });
    ads.EventRewardedVideoAdShowFailed().AddListener([j] { j->push_back("show-failed"); });
    ads.EventRewardedVideoAdRequested().AddListener([j] { j->push_back("requested"); });
    ads.EventRewardedVideoAdStarted().AddListener([j] { j->push_back("started"); });
    ads.EventRewardedVideoAdRewarded().AddListener([j] { j->push_back("rewarded"); });
    ads.EventRewardedVideoAdClicked().AddListener([j] { j->push_back("clicked"); });
    ads.EventRewardedVideoAdCanceled().AddListener([j] { j->push_back("canceled"); });
    ads.EventRewardedVideoAdClosed().AddListener([j] { j->push_back("closed"); });
    ads.EventInterstitialAdRequested().AddListener([j] { j->push_back("inter-requested"); });
    ads.EventInterstitialAdClicked().AddListener([j] { j->push_back("inter-clicked"); });
    ads.EventInterstitialAdClosed().AddListener([j] { j->push_back("inter-closed"); });
    ads.EventInterstitialAdShowFailed().AddListener([j] { j->push_back("inter-show-failed"); });
    ads.EventBannerAdClicked().AddListener([j] { j->push_back("banner-clicked"); });
}

/// Keeps every event as "name(p1=v1, p2=v2)", with the back ends and default-parameter flag it came with.
class RecordingAnalytics final : public IAnalytics {
public:
    struct Sent {
        std::string text;
        AnalyticsType type;
        bool trackDefaultParams;
    };

    std::vector<ParametersFillerFunc>& ParametersFiller() override { return m_fillers; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType analyticsType,
                     bool trackDefaultParams) override {
        std::string text = eventName + "(";
        bool first = true;
        if (parameters)
            for (const auto& [name, value] : *parameters) {
                text += (first ? "" : ", ") + name + "=" + value.ToString();
                first = false;
            }
        sent.push_back({text + ")", analyticsType, trackDefaultParams});
    }
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType, bool trackDefaultParams) override {
        CustomEvent(analyticsEvent.Name(), &analyticsEvent.Parameters(), analyticsType, trackDefaultParams);
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus) override {}

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.text);
        return out;
    }

    static void Describe(engine::TypeBuilder<RecordingAnalytics>& t) {
        t.Name("Tests.Ads.RecordingAnalytics").Interface<IAnalytics>();
    }

    std::vector<Sent> sent;

private:
    std::vector<ParametersFillerFunc> m_fillers;
};

/// Sets the field stored as `name` on `object` (settings objects have no setters; content fills them).
template <class V, class T>
void SetField(T& object, std::string_view name, V value) {
    const engine::FieldInfo* field = engine::TypeOf<T>().FindField(name);
    if (field) *static_cast<V*>(field->Address(&object)) = std::move(value);
    else ADD_FAILURE() << engine::TypeOf<T>().FullName() << " has no field " << name;
}

}  // namespace AdsTesting
