// The settings module as the game loads it: the panel comes with the module, shows the host's e-mail as plain
// text and the more-games button only when the host has such a page; its three switches write the profile and
// the publisher's music switch, apply them to the sound player, the audio listener and the haptics, and are
// read back after a restart; the close button hides the module once; the pages go through the host.
#include "screens/settings/SettingsPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "modules/audio/IAudioManager.h"
#include "modules/settings/SettingsPanelModule.h"
#include "publisher/audio/AudioManager.h"
#include "screens/ScreensTestSupport.h"
#include "screens/settings/LinkButton.h"

namespace screens_test {
namespace {

using SettingsPanel = Korvo::Modules::SettingsPanel::UI::Panels::SettingsPanel;
using IAudioManager = ::Modules::Core::Modules::Scripts::Audio::IAudioManager;
constexpr const char* kModule = "SettingsPanelModule";
constexpr const char* kSettingsKey = "Korvo.Modules.SettingsPanel.Model.DataModel";

struct SettingsRig : ScreensRig {
    using ScreensRig::ScreensRig;

    /// Opens the module and steps until its panel has shown; the panel.
    SettingsPanel* Open() {
        EXPECT_NE(Modules().TryShowModule(kModule), nullptr);
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow<SettingsPanel>(); }, 120)) << "the settings did not show";
        return Ui().TryGetPanel<SettingsPanel>();
    }
    /// Closes it through its close button and steps until module and panel are gone.
    void Close() {
        EXPECT_TRUE(Click("SettingsCloseButton"));
        EXPECT_TRUE(rt.StepUntil([&] { return !Ui().TryGetPanel<SettingsPanel>() && !Modules().Container().TryGetModule(kModule); },
                                 120))
            << "the settings did not close";
    }
    engine::Toggle* Switch(const std::string& name) {
        engine::SceneObject* o = Object(name + "Toggle");
        return o ? o->GetComponent<engine::Toggle>() : nullptr;
    }
    bool On(const std::string& name) { return Switch(name) && Switch(name)->IsOn(); }
    bool GroupShowsOn(const std::string& name) {
        return Object(name + "Toggle")->GetTransform().Find("On")->Object().ActiveSelf() &&
               !Object(name + "Toggle")->GetTransform().Find("Off")->Object().ActiveSelf();
    }
    IAudioManager& Sounds() { return *Project().Resolve<IAudioManager>(); }
    bool ListenerPaused() { return Audio().ListenerPause(); }
    int HostCalls(const std::string& method) {
        return static_cast<int>(rt.Rt().Get<engine::HostBridge>().Journal().Calls(method).size());
    }
};

TEST(SettingsModule, OpensWithItsPanelShowingTheHostsEmailAsPlainTextAndAnEmptySavedModel) {
    SettingsRig rig;
    rig.Host().SetAnswer("GETEMIAL", std::string("<b>help</b>@example.com"));
    rig.Start();
    EXPECT_EQ(rig.Prefs().GetString(kSettingsKey, "missing"), "{}") << "the module's model is saved empty";
    rig.Open();
    auto* email = rig.Object("Email")->GetComponent<engine::Text>();
    EXPECT_EQ(email->GetText(), "<b>help</b>@example.com");
    EXPECT_FALSE(email->RichText()) << "the host's text is shown as it is written";
    EXPECT_TRUE(rig.Overlay().YuansState()) << "the native-ad frame is open while the settings show";
    EXPECT_TRUE(rig.On("Sound") && rig.On("Music") && rig.On("Vibration"));
}

struct MoreGamesCase {
    const char* name;
    bool hostHasPage;
};
void PrintTo(const MoreGamesCase& c, std::ostream* os) { *os << c.name; }
class MoreGames : public ::testing::TestWithParam<MoreGamesCase> {};

TEST_P(MoreGames, TheButtonShowsAndListensOnlyWhenTheHostHasThePage) {
    SettingsRig rig;
    rig.Host().SetAnswer("isMoreGameBtn", GetParam().hostHasPage);
    rig.Start();
    rig.Open();
    engine::SceneObject* more = rig.rt.Rt().Get<engine::SceneWorld>().Find("MoreGamesButton");
    if (!GetParam().hostHasPage) {
        EXPECT_EQ(more, nullptr) << "hidden";
        return;
    }
    ASSERT_NE(more, nullptr);
    rig.Click("MoreGamesButton");
    EXPECT_EQ(rig.HostCalls("openMoreGame"), 1);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "点击更多精彩"));
}

INSTANTIATE_TEST_SUITE_P(SettingsModule, MoreGames,
                         ::testing::Values(MoreGamesCase{"NoPage", false}, MoreGamesCase{"APage", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each switch turned off, then the game started again on the same data: the profile and the "BGM" preference
// hold what was set, the sound player, the audio listener and the haptics follow it, and the switches show it.
TEST(SettingsModule, TheThreeSwitchesAreSavedAppliedAndReadBackAfterARestart) {
    modules_test::TempFolder data;
    {
        SettingsRig rig(data.Path());
        rig.Start();
        rig.Open();
        rig.Click("SoundToggle");
        EXPECT_FALSE(rig.Profile().SoundEnabled);
        EXPECT_FALSE(rig.Sounds().IsSoundActive());
        EXPECT_FALSE(rig.Sounds().IsMusicActive());
        EXPECT_FALSE(rig.Sounds().CanPlay());
        EXPECT_FALSE(rig.GroupShowsOn("Sound"));
        const int clicks = rig.Played("Click");
        rig.Click("MusicToggle");
        EXPECT_EQ(rig.Prefs().GetInt("BGM", -1), 1);
        EXPECT_TRUE(rig.ListenerPaused()) << "music off pauses every sound";
        EXPECT_EQ(rig.Played("Click"), clicks + 1) << "the switch clicks first";
        rig.Click("VibrationToggle");
        EXPECT_FALSE(rig.Profile().VibrationEnabled);
        EXPECT_FALSE(rig.Haptics().Enabled());
        rig.Close();
        // What was saved, read back from the store.
        rig.User().Load();
        EXPECT_FALSE(rig.Profile().SoundEnabled);
        EXPECT_FALSE(rig.Profile().VibrationEnabled);
    }
    SettingsRig again(data.Path());
    again.Start();
    EXPECT_TRUE(again.ListenerPaused()) << "the sound player applies the music switch when it starts";
    EXPECT_EQ(again.Prefs().GetInt("BGM", -1), 1);
    again.Open();
    EXPECT_FALSE(again.On("Sound"));
    EXPECT_FALSE(again.On("Music"));
    EXPECT_FALSE(again.On("Vibration"));
    EXPECT_FALSE(again.GroupShowsOn("Music"));
    EXPECT_FALSE(again.Haptics().Enabled()) << "the module's UI applies the saved vibration switch";
    EXPECT_FALSE(again.Sounds().CanPlay());

    // And back on: music resumes the listener and writes 0; vibration confirms with one light haptic.
    again.Haptics().ClearRecords();
    again.Click("MusicToggle");
    EXPECT_EQ(again.Prefs().GetInt("BGM", -1), 0);
    EXPECT_FALSE(again.ListenerPaused());
    again.Click("VibrationToggle");
    EXPECT_TRUE(again.Profile().VibrationEnabled);
    EXPECT_EQ(again.Haptics().Count(engine::HapticImpact::Light), 1);
    again.Click("SoundToggle");
    EXPECT_TRUE(again.Profile().SoundEnabled);
    EXPECT_TRUE(again.Sounds().CanPlay());
}

TEST(SettingsModule, SoundOffSilencesOnlyTheFrameworksSoundsNotThePublishersPlayer) {
    SettingsRig rig;
    rig.Start();
    rig.Open();
    rig.Click("SoundToggle");
    const int before = rig.Played("Click");
    ZORIDE::AudioManager::Play(*rig.Project().Resolve<Publisher::StaticInstances>(), ZORIDE::AudioType::CLICK_BTN);
    EXPECT_EQ(rig.Played("Click"), before + 1);
    EXPECT_FALSE(rig.ListenerPaused());
}

TEST(SettingsModule, SettingASwitchToTheStateItHasChangesNothing) {
    SettingsRig rig;
    rig.Start();
    rig.Open();
    const int clicks = rig.Played("Click");
    const int bgmWrites = rig.Prefs().HasKey("BGM") ? 1 : 0;
    rig.Switch("Music")->SetIsOn(true);
    rig.Switch("Vibration")->SetIsOn(true);
    EXPECT_EQ(rig.Played("Click"), clicks);
    EXPECT_EQ(rig.Prefs().HasKey("BGM") ? 1 : 0, bgmWrites);
    EXPECT_EQ(rig.Haptics().Count(engine::HapticImpact::Light), 0);
}

TEST(SettingsModule, TheCloseButtonHidesTheModuleOnceAndReleasesOneHideOfTheCrossPromotion) {
    SettingsRig rig;
    rig.Start();
    rig.Overlay().SetHTState(false);
    const int hides = rig.Overlay().HtNumber();
    rig.Open();
    const int clicks = rig.Played("Click");
    rig.Click("SettingsCloseButton");
    rig.Click("SettingsCloseButton");
    EXPECT_EQ(rig.Overlay().HtNumber(), hides - 1);
    EXPECT_EQ(rig.Played("Click"), clicks + 1);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return !rig.Ui().TryGetPanel<SettingsPanel>(); }, 120));
    EXPECT_EQ(rig.Modules().Container().TryGetModule(kModule), nullptr) << "unloaded with its hide";
    EXPECT_FALSE(rig.Overlay().YuansState());
    rig.Open();  // a second opening starts from the template again
    rig.Close();
}

TEST(SettingsModule, ThePolicyPagesAndTheLinkGoThroughTheHost) {
    SettingsRig rig;
    rig.Start();
    rig.Open();
    rig.Click("PrivacyButton");
    rig.Click("UserButton");
    rig.Click("SupportButton");
    EXPECT_EQ(rig.HostCalls("openPrivacyPolicy"), 1);
    EXPECT_EQ(rig.HostCalls("openUserAgreementByWeb"), 1);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "隐私政策"));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "用户协议"));
    const auto urls = rig.rt.Rt().Get<engine::HostBridge>().Journal().Calls("openURL");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(*urls.front()->call.Arg<std::string>(0), "https://example.com/posefight/support");
}

}  // namespace
}  // namespace screens_test
