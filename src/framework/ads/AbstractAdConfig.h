#pragma once
// The settings of an ad-network integration built on AbstractAdManager.
#include "engine/core/TypeRegistry.h"
#include "framework/remote/RemoteConfig.h"

namespace Korvo::Core::Ads {

enum class BannerPosition { Top = 1, Bottom = 2 };

class AbstractAdConfig : public RemoteConfigs::RemoteConfig {
public:
    /// Seconds of real time after an interstitial or rewarded video closes before the next interstitial.
    float InterstitialTimeout() const { return m_interstitialTimeout; }
    /// Seconds an integration waits for an interstitial to load.
    float AdsInterLoadTimeout() const { return m_adsInterLoadTimeout; }
    /// Seconds an integration waits for a banner to load.
    float AdsBannerLoadTimeout() const { return m_adsBannerLoadTimeout; }
    /// Seconds between a failed interstitial load and the next try.
    int InterstitialReloadTimeoutSec() const { return m_interstitialReloadTimeoutSec; }
    /// Failed interstitial loads in a row after which no further reload is scheduled.
    int IntersitialReloadMaxAttempts() const { return m_interstitialReloadMaxAttempts; }
    bool EnableBannerOnStart() const { return m_enableBannerOnStart; }
    Ads::BannerPosition BannerPosition() const { return m_bannerPosition; }

    static void Describe(engine::TypeBuilder<AbstractAdConfig>& t);

private:
    float m_interstitialTimeout = 30.0f;
    float m_adsInterLoadTimeout = 10.0f;
    float m_adsBannerLoadTimeout = 10.0f;
    int m_interstitialReloadTimeoutSec = 5;
    int m_interstitialReloadMaxAttempts = 100;
    bool m_enableBannerOnStart = false;
    Ads::BannerPosition m_bannerPosition = Ads::BannerPosition::Bottom;
};

}  // namespace Korvo::Core::Ads
