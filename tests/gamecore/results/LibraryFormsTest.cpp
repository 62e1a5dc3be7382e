// The library forms the game replaces with its own: the lose panel with its revive by rewarded video under the
// countdown, and the coin-profit widget with its fixed delays, short money texts and no curtain. Both are
// built here from parts and injected from the game flow's project, whose ads double answers the videos.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsTestSupport.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/results/panels/LosePanel.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/TimerWidget.h"
#include "modules/ui/panels/CoinsPanel.h"

namespace gamecore_test::results {
namespace {

namespace Panels = Korvo::ResultScreen::UI::Panels;
namespace Widgets = Korvo::ResultScreen::UI::Widgets;
using CoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CoinsPanel;

/// The flow's project, started, with parts made under one switched-off root that Wake() injects and switches on.
class Parts : public ::testing::Test {
protected:
    // The root is switched off before parts are added, so they do not wake while their fields are
    // still empty. A test makes its parts, sets their fields, and only then calls Wake().
    void SetUp() override {
        rig.StartToLevel();
        root = rig.rt.Create("Parts");
        root->SetActive(false);
    }
    // Gives each component an object of its own under the root, so one button can be shown or
    // hidden without touching the others.
    template <class C>
    C* Make(const std::string& name) {
        return rig.rt.Create(name, &root->GetTransform())->AddComponent<C>();
    }
    engine::Button* MakeButton(const std::string& name) { return Make<engine::Button>(name); }
    // Injection comes before activation, so the parts already have their dependencies when they
    // switch on.
    void Wake() {
        rig.Project().InjectTree(*root);
        root->SetActive(true);
    }
    std::size_t Events(const std::string& name, const std::string& popup) {
        std::size_t n = 0;
        // The comparison adds 1 for each event whose popup_name matches, and 0 for the others.
        for (const SentEvent& e : rig.analytics.Named(name)) n += e.Param("popup_name") == popup;
        return n;
    }

    ResultsRig rig;
    // Created in SetUp() by the rig's runtime, so the fixture only points to it and does not
    // delete it.
    engine::SceneObject* root = nullptr;
};

class LibraryLosePanel : public Parts {
protected:
    // Builds the panel on the root and its parts below it, then wires, wakes, initializes and
    // shows it in that order. The return-to-menu callback only counts, so a test can tell how
    // often the panel handed over.
    void Show() {
        panel = root->AddComponent<Panels::LosePanel>();
        timer = Make<Widgets::TimerWidget>("Timer");
        revive = MakeButton("Revive");
        small = MakeButton("ReviveSmall");
        decline = MakeButton("Decline");
        SetField(*panel, "m_timerWidget", engine::Handle<Widgets::TimerWidget>(timer));
        SetField(*panel, "m_reviveDefaultButton", engine::Handle<engine::Button>(revive));
        SetField(*panel, "m_reviveSmallButton", engine::Handle<engine::Button>(small));
        SetField(*panel, "m_declineButton", engine::Handle<engine::Button>(decline));
        Wake();
        auto data = std::make_shared<Panels::LosePanelData>();
        data->EventReturnToMenu = [this] { ++returns; };
        panel->Initialize(data);
        panel->ShowPanel(false);
    }

    Panels::LosePanel* panel = nullptr;
    Widgets::TimerWidget* timer = nullptr;
    engine::Button *revive = nullptr, *small = nullptr, *decline = nullptr;
    int returns = 0;
};

TEST_F(LibraryLosePanel, TheReviveAsksForTheVideoAndItsSuccessRestarts) {
    Show();
    EXPECT_TRUE(revive->Object().ActiveSelf());
    EXPECT_FALSE(small->Object().ActiveSelf()) << "the default button unless the panel asks for the small one";
    EXPECT_EQ(Events("offer_show_popup", "level_revive"), 1u);
    EXPECT_TRUE(timer->IsCounting());
    revive->OnClick().Invoke();
    EXPECT_EQ(Events("offer_accept_popup", "level_revive"), 1u);
    // The ads double only notes the placement and keeps the success callback; the test plays the
    // video's end by calling it. Until then no restart may happen.
    ASSERT_EQ(rig.ads.rewarded, (std::vector<std::string>{"level_revive"}));
    EXPECT_EQ(rig.CountOf("restart"), 0u) << "nothing before the video's success";
    rig.ads.rewardedSuccess();
    EXPECT_EQ(rig.CountOf("restart"), 1u);
    // A revive must not also count as a decline, so the return-to-menu callback stays unused.
    EXPECT_EQ(returns, 0);
}

TEST_F(LibraryLosePanel, TheCountdownsEndIsADeclineWithItsSkipEvent) {
    Show();
    // The two steps bracket the 5 s limit: nothing at 4.9 s, the decline by 5.1 s.
    rig.rt.StepSeconds(4.9);
    EXPECT_EQ(returns, 0);
    rig.rt.StepSeconds(0.2);
    EXPECT_EQ(returns, 1) << "the game-core config's 5 s";
    EXPECT_EQ(Events("offer_skip_popup", "level_revive"), 1u);
    // The panel has not been hidden yet, so the button still answers and raises the count from 1
    // to 2.
    decline->OnClick().Invoke();
    EXPECT_EQ(returns, 2) << "the decline button hands over the same way";
    // Hiding has to stop the countdown too, or it could end later and decline for a panel that is
    // no longer shown.
    panel->HidePanel(false);
    EXPECT_FALSE(timer->IsCounting());
}

class LibraryMoneyProfit : public Parts {
protected:
    // Builds and wires the widget, then shows it and waits for the coin counter to appear, so the
    // tests start from a settled screen. The arguments become the widget's data: outcome, plain
    // coins and multiplier.
    void Show(bool win, double coins, int multiplier) {
        widget = root->AddComponent<Widgets::MoneyProfitWidget>();
        profit = Make<engine::Text>("Profit");
        multiplied = Make<engine::Text>("Multiplied");
        yes = MakeButton("Yes");
        no = MakeButton("No");
        SetField(*widget, "m_moneyProfitText", engine::Handle<engine::Text>(profit));
        SetField(*widget, "m_multiplierProfitText", engine::Handle<engine::Text>(multiplied));
        SetField(*widget, "m_multiplierYesButton", engine::Handle<engine::Button>(yes));
        SetField(*widget, "m_NoThanksButton", engine::Handle<engine::Button>(no));
        Wake();
        auto data = std::make_shared<Widgets::MoneyProfitData>();
        data->IsWin = win;
        data->SoftMoneyProfit = coins;
        data->Multiplier = multiplier;
        // Read before the widget is shown, so that payments can be checked as a difference
        // whatever the user's starting balance.
        startCoins = rig.User().CoinsCount();
        widget->ShowWidget(data, false);
        ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<CoinsPanel>(); }, 60));
        shownAt = rig.rt.Time().Time();
    }

    Widgets::MoneyProfitWidget* widget = nullptr;
    engine::Text *profit = nullptr, *multiplied = nullptr;
    engine::Button *yes = nullptr, *no = nullptr;
    double startCoins = 0;
    double shownAt = 0;
};

TEST_F(LibraryMoneyProfit, AWinOffersTheShortMultipleAtOnceAndTheVideosSuccessPaysItWithoutACurtain) {
    Show(true, 1500, 3);
    EXPECT_EQ(profit->GetText(), "1.50 k") << "the short money format";
    // 1500 coins times 3 is 4500, shown as "4.50 k".
    EXPECT_EQ(multiplied->GetText(), "4.50 k");
    EXPECT_TRUE(yes->Object().ActiveSelf()) << "always on: no readiness asked";
    EXPECT_FALSE(no->Object().ActiveSelf());
    EXPECT_EQ(Events("offer_show_popup", "result_screen_multi_coins"), 1u);
    // Just over the 2.5 s delay, counted from after the coin counter appeared.
    rig.rt.StepSeconds(2.6);
    EXPECT_TRUE(no->Object().ActiveSelf()) << "a fixed 2.5 s";

    // Set to a value other than 0, so that the check below proves that accepting the offer resets
    // the count of declined offers.
    rig.ResultData().Data()->ProfitMultiplierTryIndex = 4;
    yes->OnClick().Invoke();
    ASSERT_EQ(rig.ads.rewarded, (std::vector<std::string>{"result_screen_multi_coins"}));
    rig.ads.rewardedSuccess();
    EXPECT_EQ(rig.ResultData().Data()->ProfitMultiplierTryIndex, 0);
    // The multiplied sum replaces the plain coins: 4500 in total, not 1500 plus 4500.
    EXPECT_EQ(rig.User().CoinsCount(), startCoins + 4500);
    // The fly-in ends the widget's work: it hides the coin counter itself, with no curtain on the way.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return !rig.Ui().IsShow<CoinsPanel>(); }, 600));
    // Both buttons are pressed again after the payout, and neither may add to the balance.
    yes->OnClick().Invoke();
    no->OnClick().Invoke();
    EXPECT_EQ(rig.User().CoinsCount(), startCoins + 4500) << "paid once";
}

TEST_F(LibraryMoneyProfit, ALossOffersNoThanksAtOnceAndItPaysThePlainCoins) {
    Show(false, 80, 2);
    EXPECT_TRUE(no->Object().ActiveSelf());
    no->OnClick().Invoke();
    // Declining pays the plain 80 coins, not the offered 160.
    EXPECT_EQ(rig.User().CoinsCount(), startCoins + 80);
    // One decline moves the index from 0 to 1, the position LevelMultipliersConfig uses to choose
    // an entry from a level's multiplier list.
    EXPECT_EQ(rig.ResultData().Data()->ProfitMultiplierTryIndex, 1);
    EXPECT_EQ(Events("offer_skip_popup", "result_screen_multi_coins"), 1u);
}

}  // namespace
}  // namespace gamecore_test::results
