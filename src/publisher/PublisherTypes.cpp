/*
 * Names the publisher's classes to the type registry, one TypeOf call each, and drops the results
 * because the calls are made for their effect. A new class that content files name needs its
 * header included here and a line in the list. Some headers declare several of these classes, so
 * the list is longer than the includes.
 */
#include "publisher/PublisherTypes.h"

#include "engine/core/TypeRegistry.h"
#include "publisher/ads/ADNAME.h"
#include "publisher/ads/CallBackADS.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/autointerstitial/AutoInterstitial.h"
#include "publisher/bridge/ADManager.h"
#include "publisher/bridge/AndroidBridge.h"
#include "publisher/bridge/CoreManager.h"
#include "publisher/bridge/TjManager.h"
#include "publisher/host/DebugActive.h"
#include "publisher/host/HttpConfig.h"
#include "publisher/host/ZoRideInject.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/tool/UIBase.h"
#include "publisher/tool/ZvUIManager.h"

namespace Publisher {

void RegisterPublisherTypes() {
    using engine::TypeOf;
    // The leading colons start the lookup in the global namespace, so a namespace of the same name
    // inside Publisher could not be picked up instead.
    TypeOf<::AutoInterstitial::Configs::AutoInterstitialConfig>();
    TypeOf<::AutoInterstitial::AutoInterstitialPlayerInactivityManager>();
    TypeOf<::AutoInterstitial::AutoInterstitialPlayerNotSeenAdsManager>();
    TypeOf<Zv::ADManager>();
    TypeOf<Zv::AndroidBridge>();
    TypeOf<Zv::TjManager>();
    TypeOf<Zv::CoreManager>();
    TypeOf<Zv::PayManager>();
    TypeOf<Zv::ToolManager>();
    TypeOf<ZORIDE::BackCoin>();
    TypeOf<ZORIDE::CallBackAdAward>();
    TypeOf<ZORIDE::YuansHTPanel>();
    TypeOf<ZORIDE::UIBase>();
    TypeOf<ZORIDE::CoinAwardPanel>();
    TypeOf<ZORIDE::ExitPanel>();
    TypeOf<ZORIDE::ZvUIManager>();
    TypeOf<ZORIDE::AudioItem>();
    TypeOf<ZORIDE::AudioManager>();
    TypeOf<CallBackADS>();
    TypeOf<MonoYuans>();
    TypeOf<OpenIsHT>();
    TypeOf<IsReadyVideo>();
    TypeOf<HttpConfig>();
    TypeOf<ZoRideInject>();
    TypeOf<DebugActive>();
    TypeOf<FPS>();
    TypeOf<MonoAudio>();
    TypeOf<StartUI>();
}

}  // namespace Publisher
