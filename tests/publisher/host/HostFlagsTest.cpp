// The host's flags, its configuration value "hthd", the tool's coin hook and its preferences cache.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/ApplicationState.h"
#include "modules/ModulesTestSupport.h"
#include "publisher/PublisherTestSupport.h"
#include "publisher/host/CallActivity.h"
#include "publisher/host/HttpConfig.h"
#include "publisher/host/ZoRideInject.h"
#include "publisher/host/ZvPrefs.h"

namespace publisher_test {
namespace {

using ZORIDE::CallActivity;

// One combination of the three switches with the expected result. `debugVideo` is the stored
// number, where 0 stands for a key that was never written.
struct DebugCase {
    std::string name;
    bool debugMenu;
    int debugVideo;
    bool pingCe;
    bool adDebug;
};
void PrintTo(const DebugCase& c, std::ostream* os) { *os << c.name; }

class AdDebug : public ::testing::TestWithParam<DebugCase> {};

// The rule is (menu and stored switch) or ping. With the ping flag alone IsAdDebug is true while
// GetDebug stays false, since GetDebug leaves the ping out; with the menu alone both are false.
TEST_P(AdDebug, IsTheDebugMenuWithTheStoredSwitchOrThePingFlag) {
    Rig rig;
    rig.host.SetAnswer("ISDEBGMENU", GetParam().debugMenu);
    rig.host.SetAnswer("IsPingCe", GetParam().pingCe);
    // For 0 the key is left out of the preferences, so those cases also cover a player who has no
    // stored value.
    if (GetParam().debugVideo) rig.Prefs().SetInt("DEBUGVIDEO", GetParam().debugVideo);
    EXPECT_EQ(CallActivity::IsAdDebug(rig.Rt()), GetParam().adDebug);
    EXPECT_EQ(CallActivity::GetDebug(rig.Rt()), GetParam().debugMenu && GetParam().debugVideo != 0);
    // Each read asks the host again: nothing is cached.
    EXPECT_EQ(rig.Calls("ISDEBGMENU"), 2u);
}

INSTANTIATE_TEST_SUITE_P(CallActivity, AdDebug,
                         ::testing::Values(DebugCase{"NothingOn", false, 0, false, false},
                                           DebugCase{"StoredSwitchWithoutTheMenu", false, 1, false, false},
                                           DebugCase{"MenuWithoutTheStoredSwitch", true, 0, false, false},
                                           DebugCase{"MenuAndStoredSwitch", true, 1, false, true},
                                           DebugCase{"PingAlone", false, 0, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST(CallActivity, TheHostsTextsAreAskedOfTheActivityAndTheEditorAnswersFixedValues) {
    Rig rig;
    rig.host.SetAnswer("DebugVersions", std::string("2.0"));
    rig.host.SetAnswer("GETEMIAL", std::string("help@example.com"));
    EXPECT_EQ(CallActivity::DebugVersions(rig.Rt()), "2.0");
    EXPECT_EQ(CallActivity::GetEmial(rig.Rt()), "help@example.com");
    // The host has been given no answer for this one, so false is the default on a device; the
    // editor below answers true.
    EXPECT_FALSE(CallActivity::GetDrivingAd(rig.Rt()));
    for (const auto& e : rig.bridge.Journal().Entries()) EXPECT_EQ(e.call.route, engine::HostRoute::Activity);

    rig.Rt().Get<engine::ApplicationState>().SetEditor(true);
    // The earlier device calls are cleared away, so the empty journal at the end proves that the
    // editor's values are given without asking the host.
    rig.bridge.Journal().Clear();
    EXPECT_EQ(CallActivity::DebugVersions(rig.Rt()), "1.1.1.1.1.1");
    EXPECT_EQ(CallActivity::GetEmial(rig.Rt()), CallActivity::kEditorEmail);
    EXPECT_TRUE(CallActivity::DebugMenu(rig.Rt()));
    EXPECT_TRUE(CallActivity::GetDrivingAd(rig.Rt()));
    EXPECT_FALSE(CallActivity::IsPingCe(rig.Rt()));
    EXPECT_TRUE(rig.bridge.Journal().Entries().empty());
}

// A payload for the configuration callback, the host's `hthd` text and the value that must result.
// An expected 5 is the value the component keeps when it takes nothing from the host.
struct ConfigCase {
    std::string name;
    std::string payload;
    std::string hthd;
    int expected;
};
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class HostConfiguration : public ::testing::TestWithParam<ConfigCase> {};

// The payload `0` means success. `abc` passes that test and is logged, but is no number, so 5
// remains; with payload `1` even the valid text 12 is not taken.
TEST_P(HostConfiguration, TakesHthdOnlyFromASuccessfulAnswerWithANumber) {
    Rig rig;
    rig.host.SetAnswer("getConfigValue", GetParam().hthd);
    // The handler posts its answer while `initGameConfig` is still being called. The post waits
    // for a later step, which is why two steps are needed before the value is read.
    rig.host.On("initGameConfig", [&](const engine::HostCall& c, std::string&) -> std::optional<engine::HostValue> {
        EXPECT_EQ(c.args, std::vector<engine::HostArg>{1});
        rig.host.Post("CoreManager", "GetGameConfigCallBack", GetParam().payload);
        return engine::HostValue{};
    });
    auto* config = rig.rt.Create("HttpConfig")->AddComponent<Publisher::HttpConfig>();
    EXPECT_EQ(Publisher::HttpConfig::Instance(rig.Rt()), config);
    rig.rt.Step(2);  // Start, then the answer
    EXPECT_EQ(config->Hthd(), GetParam().expected);
    EXPECT_TRUE(rig.rt.Log().Contains("CoreADManager,result: " + std::string(GetParam().payload == "0" ? "True" : "False") +
                                      ",hthd:" + GetParam().hthd));
    // A second answer finds no callback.
    rig.host.SetAnswer("getConfigValue", std::string("99"));
    // The callback was used up by the first answer. The host's value is now 99, so a callback left
    // in place would show as a changed number after a success payload.
    rig.host.Post("CoreManager", "GetGameConfigCallBack", "0");
    rig.rt.Step();
    EXPECT_EQ(config->Hthd(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(HttpConfig, HostConfiguration,
                         ::testing::Values(ConfigCase{"Number", "0", "12", 12}, ConfigCase{"NotANumber", "0", "abc", 5},
                                           ConfigCase{"Failure", "1", "12", 5}),
                         [](const auto& info) { return info.param.name; });

// Coins go through the injected user model, so the test reads them there and also looks in the
// stored text to see that SetCoin saved at once.
TEST(ZoRideInject, SetCoinAddsAndSavesAndTheTestKeyWorksOnlyWithTheDebugMenu) {
    Rig rig;
    modules_test::Models models(rig.Rt(), rig.folder.Path() / "models");
    auto* inject = rig.rt.Create("ZoRideInject")->AddComponent<Publisher::ZoRideInject>();
    // The component was made by the scene and not by the container, so its dependencies have to be
    // injected by hand before SetCoin is used.
    models.Container().Inject(*inject);
    EXPECT_EQ(Publisher::ZoRideInject::Instance(rig.Rt()), inject);
    inject->SetCoin(50);
    EXPECT_EQ(models.User().CoinsCount(), 50.0);
    EXPECT_NE(models.Prefs().GetString(modules_test::kUserKey).find("50"), std::string::npos);
    EXPECT_TRUE(rig.rt.Log().Contains("SetCoin：50"));

    engine::Input& input = rig.Rt().Get<engine::Input>();
    // Holds the key for one step and releases it for another. Without the release step the next
    // press would not be a fresh key-down, and the second call would do nothing.
    auto press = [&] {
        input.PushKey('f', true);
        rig.rt.Step();
        input.PushKey('f', false);
        rig.rt.Step();
    };
    // The first press happens with the menu off and leaves 50 coins; the second, with the menu on,
    // adds 20 and gives 70.
    press();
    EXPECT_EQ(models.User().CoinsCount(), 50.0);
    rig.host.SetAnswer("ISDEBGMENU", true);
    press();
    EXPECT_EQ(models.User().CoinsCount(), 70.0);
    EXPECT_EQ(rig.Calls("ISDEBGMENU"), 2u) << "asked when the key goes down, not every frame";
}

// The first read stores its result even when that is the default for a missing key: 3 is kept
// although the preferences then change to 8 behind the cache. Code that shares a key with this
// class must therefore write through it. SetInt updates the preferences themselves, as the 9
// shows.
TEST(ZvPrefs, AKeyReadOnceKeepsItsCachedValue) {
    Rig rig;
    EXPECT_EQ(Publisher::ZvPrefs::GetInt(rig.Rt(), "UPDATETIMEAPK", 3), 3);
    rig.Prefs().SetInt("UPDATETIMEAPK", 8);
    EXPECT_EQ(Publisher::ZvPrefs::GetInt(rig.Rt(), "UPDATETIMEAPK", 3), 3);
    Publisher::ZvPrefs::SetInt(rig.Rt(), "UPDATETIMEAPK", 9);
    EXPECT_EQ(rig.Prefs().GetInt("UPDATETIMEAPK"), 9);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "ZvPrefs ----Save"));
    // Writing fills the cache too, without a read before it: the later direct write of `w` is not
    // seen and `v` is returned.
    Publisher::ZvPrefs::SetStr(rig.Rt(), "k", "v");
    rig.Prefs().SetString("k", "w");
    EXPECT_EQ(Publisher::ZvPrefs::GetStr(rig.Rt(), "k", ""), "v");
}

}  // namespace
}  // namespace publisher_test
