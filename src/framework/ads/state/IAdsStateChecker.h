#pragma once
// The rewarded-video gate: whether a rewarded video may start now.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::Ads::State {

class IAdsStateChecker {
public:
    virtual ~IAdsStateChecker() = default;

    /// The showing side marks a rewarded video as being shown.
    virtual void SetIsUnderShowing(bool value) = 0;
    /// True when a rewarded video for `placement` may start now.
    virtual bool IsAdsAvailable(const std::string& placement) = 0;
    /// Every end of a rewarded show calls this: the gate is released and its pause starts.
    virtual void RewardVideoCallback() = 0;

    static void Describe(engine::TypeBuilder<IAdsStateChecker>& t) { t.Name("Korvo.Core.Ads.State.IAdsStateChecker"); }
};

}  // namespace Korvo::Core::Ads::State
