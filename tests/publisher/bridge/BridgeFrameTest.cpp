// The bridge library's frame: managers on persistent objects named after their class with their Android
// platform, their teardown, and the Java bridge's routing and failures.
#include <gtest/gtest.h>

#include "engine/scene/SceneWorld.h"
#include "publisher/PublisherTestSupport.h"
#include "publisher/bridge/ADManager.h"
#include "publisher/bridge/AndroidBridge.h"
#include "publisher/bridge/TjManager.h"

namespace publisher_test {
namespace {

using Zv::ADManager;
using Zv::AndroidBridge;
using Zv::TjManager;

// Instance creates the object on its first call and returns the same pointer on the next, so
// callers may ask for it each time. The cast checks the platform's real type, not just that one is
// present.
TEST(BridgeFrame, TheFirstUseMakesAPersistentObjectNamedAfterTheManagerWithItsAndroidPlatform) {
    Rig rig;
    ADManager* manager = ADManager::Instance(rig.Rt());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Object().Name(), "ADManager");
    EXPECT_TRUE(manager->Object().IsKeptAcrossSceneChanges());
    EXPECT_EQ(manager->Tag(), "AD");
    EXPECT_NE(dynamic_cast<Zv::ADAndroid*>(manager->Platform()), nullptr);
    EXPECT_EQ(ADManager::Instance(rig.Rt()), manager);
    EXPECT_TRUE(rig.rt.Log().Contains("Instance Name: ADManager"));
    EXPECT_TRUE(rig.rt.Log().Contains("AssemblyCreate platform=ANDROID"));
}

// An object found under the manager's name is given the component. The count of one root shows
// that no second object was made beside it.
TEST(BridgeFrame, AnObjectOfTheManagersNameGetsTheComponentRatherThanASecondObject) {
    Rig rig;
    engine::SceneObject* existing = rig.rt.Create("TjManager");
    TjManager* manager = TjManager::Instance(rig.Rt());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->Object(), existing);
    EXPECT_EQ(rig.rt.World().Roots().size(), 1u);
}

// A manager added by hand registers itself, so Instance returns it although its object is called
// `Ads`. The later one logs an error and does not take over, which keeps pointers to the first one
// valid.
TEST(BridgeFrame, AManagerStandingInASceneGetsItsPlatformAndPersistenceAndASecondOneIsAnError) {
    Rig rig;
    auto* placed = rig.rt.Create("Ads")->AddComponent<ADManager>();
    rig.rt.Create("MoreAds")->AddComponent<ADManager>();
    EXPECT_EQ(ADManager::Instance(rig.Rt()), placed);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "More than 1!"));
    EXPECT_NE(placed->Platform(), nullptr);
    EXPECT_EQ(placed->Tag(), "AD");
    EXPECT_TRUE(placed->Object().IsKeptAcrossSceneChanges());
}

// Destroy takes effect by the end of the step, hence the step before the checks. From then on
// Instance returns null instead of building a new manager, so callers must be ready for null
// during teardown. It is asked twice to show that the first null answer does not reset anything,
// and Find confirms that no object came back.
TEST(BridgeFrame, AfterItsObjectIsTornDownTheManagerAnswersNothingForGood) {
    Rig rig;
    ADManager* manager = ADManager::Instance(rig.Rt());
    engine::Destroy(&manager->Object());
    rig.rt.Step();
    EXPECT_TRUE(rig.rt.Log().Contains("OnDestroy~~~~~~~"));
    EXPECT_EQ(ADManager::Instance(rig.Rt()), nullptr);
    EXPECT_EQ(ADManager::Instance(rig.Rt()), nullptr);
    EXPECT_EQ(rig.rt.World().Find("ADManager"), nullptr);
}

// A missing bridge class costs a warning but not the call. The method name and arguments stay the
// same and only the route changes to the Activity, so the host's true still comes back.
TEST(BridgeFrame, WithoutTheBridgeClassStaticCallsGoToTheActivityMethodOfTheSameName) {
    Rig rig;
    rig.host.SetHasBridgeClass(false);
    rig.ready["skin"] = true;
    EXPECT_TRUE(AndroidBridge::Call<bool>(rig.Rt(), "isAdReady", {std::string("skin")}));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning,
                                      "AndroidBridge:OnsingletonInit can't find 'androidx.appcompat.app.nat.vm.AB'"));
    const auto calls = rig.bridge.Journal().Calls("isAdReady");
    ASSERT_EQ(calls.size(), 1u);
    // The result alone cannot tell the two routes apart; the journal entry can.
    EXPECT_EQ(calls[0]->call.route, engine::HostRoute::Activity);
}

// Each failed call returns the empty value of its type, false or an empty string, and logs an
// error of its own, so two calls give two errors. The failure is not remembered: once the activity
// is there, the same call gets through.
TEST(BridgeFrame, WithoutAnActivityEveryCallAnswersItsDefaultAndTheNextCallTriesAgain) {
    Rig rig;
    rig.host.SetHasActivity(false);
    // The answer is set before the calls, so the empty string below can only come from the missing
    // activity and not from a host without an answer.
    rig.host.SetAnswer("GETEMIAL", std::string("a@example.com"));
    EXPECT_FALSE(AndroidBridge::CallActivity<bool>(rig.Rt(), "ISDEBGMENU"));
    EXPECT_EQ(AndroidBridge::CallActivity<std::string>(rig.Rt(), "GETEMIAL"), "");
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 2u);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, "AndroidManger curActivity is null !"));
    EXPECT_EQ(rig.bridge.Journal().Entries().size(), 0u);  // nothing reached the host
    rig.host.SetHasActivity(true);
    EXPECT_EQ(AndroidBridge::CallActivity<std::string>(rig.Rt(), "GETEMIAL"), "a@example.com");
}

}  // namespace
}  // namespace publisher_test
