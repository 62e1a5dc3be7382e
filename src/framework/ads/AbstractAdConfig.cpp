/*
 * Describes the ad settings to the type registry, so that each value can be reached by its field
 * name and the three timeouts by a remote key too.
 */
#include "framework/ads/AbstractAdConfig.h"

namespace Korvo::Core::Ads {

void AbstractAdConfig::Describe(engine::TypeBuilder<AbstractAdConfig>& t) {
    t.Name("Korvo.Core.Ads.AbstractAdConfig").Base<RemoteConfigs::RemoteConfig>();
    t.Field("m_interstitialTimeout", &AbstractAdConfig::m_interstitialTimeout).RemoteKey("interstitial_timeout");
    t.Field("m_adsInterLoadTimeout", &AbstractAdConfig::m_adsInterLoadTimeout).RemoteKey("ads_inter_load_timeout");
    t.Field("m_adsBannerLoadTimeout", &AbstractAdConfig::m_adsBannerLoadTimeout).RemoteKey("ads_banner_load_timeout");
    // The fields from here on are described without a RemoteKey. Their defaults in the class, such
    // as 5 seconds and 100 attempts for reloads, hold until something sets the field.
    t.Field("m_interstitialReloadTimeoutSec", &AbstractAdConfig::m_interstitialReloadTimeoutSec);
    t.Field("m_interstitialReloadMaxAttempts", &AbstractAdConfig::m_interstitialReloadMaxAttempts);
    t.Field("m_enableBannerOnStart", &AbstractAdConfig::m_enableBannerOnStart);
    t.Field("m_bannerPosition", &AbstractAdConfig::m_bannerPosition);
}

}  // namespace Korvo::Core::Ads
