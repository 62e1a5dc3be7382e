// The tool's UI root from its template: its panels by class, the host's version text, the banner, the Back
// key with the host's exit dialog or the tool's exit panel, and the listener keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "publisher/PublisherTestSupport.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/tool/ZvUIManager.h"

namespace publisher_test {
namespace {

using ZORIDE::ExitPanel;
using ZORIDE::ZvUIManager;

struct ToolUI : ::testing::Test {
    Rig rig;
    ZvUIManager* ui = nullptr;
    // The host's answers and the content index come before StartZoRide, so they are there when the
    // root is made and started. The frame stepped at the end runs Start, after which the version
    // text and the banner can be checked.
    ToolUI() {
        rig.ready["exit_game"] = true;
        rig.host.SetAnswer("DebugVersions", std::string("<b>2.1</b>"));
        rig.Index("publisher");
        Publisher::LoadingUIPanel::StartZoRide(rig.Rt());
        ui = ZvUIManager::Inst(rig.Rt());
        rig.rt.Step();  // Start
    }
    ExitPanel* Exit() { return ui->Panel<ExitPanel>(); }
    // The key press is queued and takes effect in the next frame, so each call stands for one
    // separate press.
    void Back() {
        rig.Rt().Get<engine::Input>().PushBack();
        rig.rt.Step();
    }
    std::size_t Opened(const std::string& placement) { return rig.Calls("openAd", placement); }
};

TEST_F(ToolUI, RegistersItsPanelsAndShowsTheHostsVersionAsPlainTextWithTheBanner) {
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->TypeNames(), (std::vector<std::string>{"ZORIDE.ExitPanel", "ZORIDE.CoinAwardPanel"}));
    engine::Transform* version = ui->GetTransform().Find("Version");
    ASSERT_NE(version, nullptr);
    const engine::Text* text = version->Object().GetComponent<engine::Text>();
    // The tags stay visible as characters because rich text is off, so the host's string cannot
    // change the label's formatting.
    EXPECT_EQ(text->GetText(), "<b>2.1</b>");
    EXPECT_FALSE(text->RichText());
    EXPECT_EQ(Opened("banner"), 1u);
    EXPECT_EQ(rig.bridge.Journal().Calls("TJCustomEvent")[0]->call.args[0], engine::HostArg(std::string("app_home_show")));
    EXPECT_FALSE(Exit()->IsEnable());
}

TEST_F(ToolUI, BackOnAHostWithItsOwnExitDialogOpensThatDialogOnly) {
    // Set after the root has started, which shows that the host is asked when Back is pressed and
    // not once at start-up.
    rig.host.SetAnswer("isSupportExit", true);
    Back();
    EXPECT_EQ(rig.Calls("openExitGame"), 1u);
    EXPECT_FALSE(Exit()->IsEnable());
    EXPECT_FALSE(ui->IsQuit());
    EXPECT_EQ(Opened("exit_game"), 0u);
}

TEST_F(ToolUI, BackTwiceOpensTheExitPanelAndItsInterstitialOnceAndContinueGoesBack) {
    Back();
    // The panel is already open at the second press, so neither a second interstitial nor another
    // hide may follow.
    Back();
    EXPECT_TRUE(Exit()->IsEnable());
    EXPECT_TRUE(ui->IsQuit());
    EXPECT_EQ(Opened("exit_game"), 1u);
    auto* overlay = ZORIDE::YuansHTPanel::Instance(rig.Rt());
    EXPECT_TRUE(overlay->YuansState());
    // Opening the panel adds one hide to the overlay's starting 1. Continue takes that one away
    // again, so the counter returns to 1, not to zero, and the cross-promotion ad stays closed.
    EXPECT_EQ(overlay->HtNumber(), 2);
    EXPECT_EQ(Exit()->Object().GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);

    Exit()->GetTransform().Find("ExitWindow/ContinueButton")->Object().GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_FALSE(Exit()->IsEnable());
    EXPECT_FALSE(ui->IsQuit());
    EXPECT_FALSE(overlay->YuansState());
    EXPECT_EQ(overlay->HtNumber(), 1);
    EXPECT_TRUE(rig.rt.Log().Contains("继续游戏"));
    // The tool logs the frames' switches.
    for (const char* line : {"打开原生广告", "关闭原生广告", "关闭互推"})
        EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, line)) << line;

    // Back must work again after Continue, so the panel is reopened before its exit button is
    // tried.
    Back();
    Exit()->GetTransform().Find("ExitWindow/ExitButton")->Object().GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(rig.Calls("applicationExit"), 1u);
}

TEST_F(ToolUI, TheListenerKeysWorkOnlyWithTheHostsDebugMenu) {
    engine::Input& input = rig.Rt().Get<engine::Input>();
    // Press and release get a frame each, so that the input sees both changes of the key.
    auto release = [&](char key) {
        input.PushKey(key, true);
        rig.rt.Step();
        input.PushKey(key, false);
        rig.rt.Step();
    };
    release('n');
    EXPECT_FALSE(rig.Audio().ListenerPause());
    // The same key did nothing a moment ago; changing only this answer shows that the host is
    // asked at the time of the key, not at start.
    rig.host.SetAnswer("ISDEBGMENU", true);
    release('n');
    EXPECT_TRUE(rig.Audio().ListenerPause());
    // The two keys are not toggles of one another's state by repetition: 'n' pauses the listener
    // and 'b' lets it run again.
    release('b');
    EXPECT_FALSE(rig.Audio().ListenerPause());
    EXPECT_TRUE(rig.rt.Log().Contains("<<:True"));
}

}  // namespace
}  // namespace publisher_test
