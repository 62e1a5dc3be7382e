#pragma once
// How the ads simulator plays a rewarded video: which ending, and after how long.
#include "engine/core/TypeRegistry.h"

namespace Modules::Core::Scripts {

class KorvoAdsSimulationConfig {
public:
    enum class AdsRewardCase { None = 0, RewardWatched = 1, CloseReward = 2, NoInternet = 3 };

    /// The ending of every simulated rewarded video; RewardWatched by default.
    AdsRewardCase RewardCase() const { return m_rewardCase; }
    void SetRewardCase(AdsRewardCase value) { m_rewardCase = value; }
    /// Real seconds from the start of a simulated video to its end; 0.3 by default.
    float DelayToEndAds() const { return m_delayToEndAds; }

    static void Describe(engine::TypeBuilder<KorvoAdsSimulationConfig>& t) {
        t.Name("Modules.Core.Scripts.KorvoAdsSimulationConfig");
        t.Field("m_rewardCase", &KorvoAdsSimulationConfig::m_rewardCase);
        t.Field("m_delayToEndAds", &KorvoAdsSimulationConfig::m_delayToEndAds);
    }

private:
    AdsRewardCase m_rewardCase = AdsRewardCase::RewardWatched;
    float m_delayToEndAds = 0.3f;
};

}  // namespace Modules::Core::Scripts
