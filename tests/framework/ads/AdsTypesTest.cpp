/*
 * Checks the small value types of the ads module by building them and reading them back, then asks
 * the type registry about its larger classes through TypeOf. The registry checks compare literal
 * strings and create none of the queried types. A changed full name, base type or field name
 * therefore fails here even when all the C++ code still compiles.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/ads/AbstractAdManager.h"
#include "framework/ads/CrossPlatformKey.h"
#include "framework/ads/SkAdNetworkIdentifiers.h"
#include "framework/ads/signals/AdsInitedSignal.h"
#include "framework/ads/simulator/KorvoAdsSimulator.h"
#include "framework/ads/state/AdsStateChecker.h"

namespace AdsTesting {
namespace {

using Korvo::Core::Ads::CrossPlatformKey;
using Korvo::Core::Ads::SkAdNetworkIdentifiers;

// Holds only in a build that picks the iOS key; on Android the first expectation would fail. The
// checks get arguments unlike both stored keys, so a check that altered the key would show up in
// the second read.
TEST(CrossPlatformKey, OffAndroidTheIosKeyIsUsed) {
    const CrossPlatformKey key("android-key", "ios-key");
    EXPECT_EQ(key.GetKey(), "ios-key");
    key.Check("a", "b");
    CrossPlatformKey::CheckKey("a", "b", "name");
    EXPECT_EQ(key.GetKey(), "ios-key") << "the checks have no effect";
    EXPECT_EQ(CrossPlatformKey().GetKey(), "");
}

TEST(SkAdNetworkIdentifiers, StartsEmpty) { EXPECT_TRUE(SkAdNetworkIdentifiers().Identifiers().empty()); }

TEST(AdsInitedSignal, CarriesTheNetworkName) {
    const Korvo::Core::Ads::Signals::AdsInitedSignal signal("FakeNet");
    EXPECT_EQ(signal.AdName(), "FakeNet");
}

// Names that content and saved data use, and what each class is.
TEST(AdsTypes, AreRegisteredUnderTheirFullNames) {
    using engine::TypeOf;
    // Written out as text rather than derived from the C++ type: moving a class to another
    // namespace must not silently change the name it is registered under.
    EXPECT_EQ(TypeOf<Korvo::Core::Platform::Interfaces::IAds>().FullName(), "Korvo.Core.Platform.Interfaces.IAds");
    EXPECT_EQ(TypeOf<Korvo::Core::Ads::State::IAdsStateChecker>().FullName(), "Korvo.Core.Ads.State.IAdsStateChecker");
    EXPECT_EQ(TypeOf<Korvo::Core::Ads::State::AdsStateChecker>().FullName(), "Korvo.Core.Ads.State.AdsStateChecker");
    EXPECT_EQ(TypeOf<Modules::Core::Scripts::KorvoAdsSimulator>().FullName(), "Modules.Core.Scripts.KorvoAdsSimulator");
    EXPECT_EQ(TypeOf<Modules::Core::Scripts::KorvoAdsSimulationConfig>().FullName(),
              "Modules.Core.Scripts.KorvoAdsSimulationConfig");
    EXPECT_EQ(TypeOf<Korvo::Core::Ads::AbstractAdManager>().FullName(), "Korvo.Core.Ads.AbstractAdManager");
    EXPECT_EQ(TypeOf<Korvo::Core::Ads::AbstractAdConfig>().FullName(), "Korvo.Core.Ads.AbstractAdConfig");
    EXPECT_EQ(TypeOf<CrossPlatformKey>().FullName(), "Korvo.Core.Ads.CrossPlatformKey");
    EXPECT_EQ(TypeOf<SkAdNetworkIdentifiers>().FullName(), "Korvo.Core.Ads.SkAdNetworkIdentifiers");

    EXPECT_TRUE(TypeOf<Modules::Core::Scripts::KorvoAdsSimulator>().IsA(TypeOf<Korvo::Core::Platform::Interfaces::IAds>()));
    EXPECT_TRUE(TypeOf<Korvo::Core::Ads::AbstractAdManager>().IsA(TypeOf<Korvo::Core::Platform::Interfaces::IAds>()));
    // The manager is registered so that it can be found by name and serve as a base, but the
    // registry must refuse to create one.
    EXPECT_FALSE(TypeOf<Korvo::Core::Ads::AbstractAdManager>().CanCreate());
    // Fields are looked up by their registered string. The name is streamed into the message
    // because both loop passes fail on the same line.
    for (const char* field : {"m_androidKey", "m_iosKey"})
        EXPECT_NE(TypeOf<CrossPlatformKey>().FindField(field), nullptr) << field;
    EXPECT_NE(TypeOf<SkAdNetworkIdentifiers>().FindField("m_skAdNetworkIdentifiers"), nullptr);
    for (const char* field : {"m_rewardCase", "m_delayToEndAds"})
        EXPECT_NE(TypeOf<Modules::Core::Scripts::KorvoAdsSimulationConfig>().FindField(field), nullptr) << field;
}

}  // namespace
}  // namespace AdsTesting
