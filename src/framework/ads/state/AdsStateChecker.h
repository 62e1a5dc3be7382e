#pragma once
// The default rewarded-video gate: no show while one is showing, when none is available, or within 0.5 s
// of real time after the last one ended.
#include <chrono>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/ads/IAds.h"
#include "framework/ads/state/IAdsStateChecker.h"

namespace engine {
class Runtime;
}

namespace Korvo::Core::Ads::State {

/// Made by the container, which injects the ads contract and the runtime (for real time since start).
class AdsStateChecker : public IAdsStateChecker {
public:
    /// Why a rewarded video may not start now.
    enum class CantShowReason { None = 0, UnderShowing = 1, NotAvailable = 2, Timer = 3 };

    /// Real seconds after the end of a rewarded video during which the next one is refused.
    static constexpr float kShowPauseSeconds = 0.5f;

    AdsStateChecker();
    ~AdsStateChecker() override = default;

    /// A rewarded video is being shown; false at construction.
    bool IsUnderShowing() const { return m_isUnderShowing; }
    void SetIsUnderShowing(bool value) override { m_isUnderShowing = value; }
    /// Real seconds since start when the last rewarded video ended; -1 before the first.
    float LastShowingTime() const { return m_lastShowingTime; }

    /// True when GetCantShow() is None. When no video is available it first reports the failure through the
    /// bound contract when that is an AbstractAdManager ("ad_rewarded_fail"), then calls ShowErrorNotAvailable.
    bool IsAdsAvailable(const std::string& placement) override;
    /// Clears IsUnderShowing and stamps LastShowingTime with the real time now.
    void RewardVideoCallback() override;
    /// Called when a video was asked for and none is available; nothing here (the module framework's form
    /// shows a notice).
    virtual void ShowErrorNotAvailable() {}

    /// The first reason that holds, checked in the order of the enumeration; None when a video may start.
    CantShowReason GetCantShow() const;

    static void Describe(engine::TypeBuilder<AdsStateChecker>& t);

protected:
    Platform::Interfaces::IAds* m_ads = nullptr;

private:
    double RealTimeNow() const;

    engine::Runtime* m_runtime = nullptr;
    bool m_isUnderShowing = false;
    float m_lastShowingTime = -1.0f;
    std::chrono::steady_clock::time_point m_created;  // a stand-in clock when no runtime was injected
};

}  // namespace Korvo::Core::Ads::State
