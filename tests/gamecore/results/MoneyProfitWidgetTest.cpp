// The game's coin-profit widget on the game's result panel, in the running flow: the offer, the pay-out plain and
// multiplied (with the declined-offer count), the fly-in, the curtain and the result panel's hide; rewarded
// videos go through the game's ads to the scripted host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ResultsTestSupport.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gamecore/results/LevelMultipliersConfig.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/ui/panels/CoinsPanel.h"

namespace gamecore_test::results {
namespace {

using Korvo::ResultScreen::UI::Panels::ResultPanel;
using Korvo::ResultScreen::UI::Widgets::CustomMoneyProfitWidget;
using Korvo::TransactScreen::UI::Panels::TransactPanel;
using CoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CoinsPanel;
using Strings = std::vector<std::string>;

/// The first test level (120 coins) won or lost, with the offer `multipliers` for level index 0.
class CoinProfit : public ::testing::Test {
protected:
    // Sets up the offer, plays the level and returns with the result panel shown. The members
    // lostCoins and videoReady are read in here, so a test must set them before the call. The
    // listeners are added after the level starts but before it ends, so they catch what the win or
    // loss sends.
    void Play(bool win, std::vector<int> multipliers = {3, 2}) {
        auto* asset = dynamic_cast<engine::ConfigAsset*>(rig.Catalogue().LoadNow(*rig.Catalogue().Find("GameCore/LevelMultipliersConfig")));
        // Replaces the whole list in the loaded asset with one entry for level index 0, the level
        // these tests play.
        asset->As<Korvo::ResultScreen::Configs::LevelMultipliersConfig>()->m_levelMultipliersItems = {{0, multipliers}};
        rig.Config().Restarts = 0;
        // Together with zero restarts this sends a loss straight to the result panel, where the
        // widget lives, past the restart and lose panels.
        rig.Config().m_showLosePanelOnLose = false;
        rig.ready["double_mfzs"] = videoReady;
        rig.StartToLevel();
        // Pay-outs are checked against this balance, so the tests do not depend on what the
        // profile starts with.
        startCoins = rig.User().CoinsCount();
        auto& bus = *rig.Project().Resolve<engine::SignalBus>();
        // After the level's own filling: a lost level earns coins here too, as a fight level may.
        m_tokens.push_back(bus.Subscribe<GC::Gameplay::SessionArgsPtr>([this](const GC::Gameplay::SessionArgsPtr& a) {
            // At the default of 0 the record is left alone, and a lost level then has nothing to
            // offer.
            if (lostCoins > 0) {
                a->GetOrCreateWidgetArgs<Korvo::ResultScreen::UI::Widgets::MoneyProfitData>()->SoftMoneyProfit = lostCoins;
            }
        }));
        m_tokens.push_back(bus.Subscribe<::Modules::Core::Modules::Scripts::Signals::CoinsAwaiter>(
            [this](const ::Modules::Core::Modules::Scripts::Signals::CoinsAwaiter& a) {
                // Notes the coins announced and the balance at that moment. A x2 pay-out of the
                // 120 coins on a balance of 0 gives "awaiter 240 at 0", which proves the signal
                // came before the coins were added.
                events.push_back("awaiter " + std::to_string(static_cast<int>(a.PreparedCoins())) + " at " +
                                 std::to_string(static_cast<int>(rig.User().CoinsCount())));
            }));
        if (win) {
            rig.Win();
        } else {
            rig.Lose();
        }
        // The widget's show comes with the panel's, before the panel's show animation ends.
        ASSERT_TRUE(rig.rt.StepUntil([&] {
            // Until the panel is up the object is missing, so the predicate has to accept null and
            // try again on the next frame.
            engine::SceneObject* o = rig.rt.World().Find("CurrencyPendulumWidget");
            widget = o ? o->GetComponent<CustomMoneyProfitWidget>() : nullptr;
            return widget != nullptr;
        }, 120));
        // The no-thanks delay counts from here, while the panel's show animation is still running.
        shownAt = rig.rt.Time().Time();
        ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<ResultPanel>(); }, 120));
        // The counter the coins fly into is up a few frames after the offer, long before a player can choose.
        if (widget->IsShowed().Value()) {
            // Waited for only when there is an offer; without one the counter does not come up and
            // the wait would fail.
            ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<CoinsPanel>(); }, 60));
        }
        if (TransactPanel* curtain = rig.Ui().TryGetPanel<TransactPanel>())
            m_curtain = curtain->EventCloseAnimationFinished().Subscribe([this](TransactPanel* const&) {
                // Goes into the same list as the coin signal and the panel's hide, so one
                // comparison can check the order of all three.
                events.push_back("curtain closed");
            });
        rig.Ui().EventPanelHide.AddListener([this](Korvo::Core::UI::UIPanel* p) {
            // The event reports the hides of other panels too; the cast keeps just the result
            // panel's.
            if (dynamic_cast<ResultPanel*>(p)) events.push_back("result hidden");
        });
    }

    // Null stands for a button that is not up, which is how the tests check that one is not
    // offered yet. Look it up again after stepping, as a null result may have changed.
    engine::Button* Button(const std::string& name) {
        engine::SceneObject* o = rig.rt.World().Find(name);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    std::string TextOf(const std::string& path) {
        auto* t = rig.rt.World().Find("CurrencyPendulumWidget")->GetTransform().Find(path);
        // A wrong path comes back as readable text, so the failed comparison names the path
        // instead of crashing on null.
        return t ? t->Object().GetComponent<engine::Text>()->GetText() : "<missing " + path + ">";
    }
    int TryIndex() { return rig.ResultData().Data()->ProfitMultiplierTryIndex; }
    /// The coins in the saved profile (a fresh load).
    double SavedCoins() {
        // A second user object loads from the store, so coins that were added in memory but not
        // saved do not show up here, unlike in rig.User().
        UserT stored;
        rig.Project().Inject(stored);
        stored.Load();
        return stored.CoinsCount();
    }
    std::size_t Popups(const std::string& event) {
        std::size_t n = 0;
        // The comparison adds 1 or 0, so events of the same name from other popups are not
        // counted.
        for (const SentEvent& e : rig.analytics.Named(event)) n += e.Param("popup_name") == "after_result_screen";
        return n;
    }
    // Counts the finish reports in the log; the tests expect one for a paid level and none while
    // the offer is still open.
    std::size_t FinishReports() {
        std::size_t n = 0;
        for (const auto& e : rig.rt.Log().Entries()) n += e.text.find("FinishLevel--------") != std::string::npos;
        return n;
    }

    ResultsRig rig;
    CustomMoneyProfitWidget* widget = nullptr;
    double startCoins = 0;
    double lostCoins = 0;
    bool videoReady = true;  ///< the host has the multiplier's video
    double shownAt = 0;      ///< scaled time of the widget's show
    Strings events;

private:
    std::vector<engine::SignalToken> m_tokens;
    engine::Disposable m_curtain;
};

TEST_F(CoinProfit, AWonLevelOffersTheMultipleAndTheNoThanksButtonAfterItsDelay) {
    Play(true);
    EXPECT_TRUE(widget->IsShowed().Value());
    EXPECT_TRUE(rig.Ui().IsShow<CoinsPanel>()) << "the coin counter comes up with the offer";
    EXPECT_NE(rig.rt.World().Find("OfferGroup"), nullptr);
    EXPECT_EQ(rig.rt.World().Find("PlainGroup"), nullptr);
    ASSERT_NE(Button("YesButton"), nullptr) << "the video is ready";
    EXPECT_TRUE(Button("YesButton")->IsInteractable());
    EXPECT_EQ(TextOf("Visual/Card/ProfitRow/Profit"), "120");
    // The game's result panel offers the multiple under the pendulum's arrow, not the data's x3.
    const int multiple = widget->Multiplier();
    // No frame may pass between reading the multiple and these texts, because the arrow moves.
    // With a multiple of 2 they read "x2" and "240".
    EXPECT_EQ(TextOf("Visual/Card/OfferGroup/YesButton/Label"), "x" + std::to_string(multiple));
    EXPECT_EQ(TextOf("Visual/Card/OfferGroup/YesButton/Multiplied"), std::to_string(120 * multiple));
    EXPECT_EQ(TextOf("Visual/Card/NoThanksButton/Label"), "Take 120");
    EXPECT_EQ(Popups("offer_show_popup"), 1u);
    // The gold coin stands in its 3D holder beside the profit, fitted to it.
    auto* holder = rig.rt.World().Find("CurrencyPendulumWidget")->GetTransform().Find("Visual/Card/ProfitRow/Coin");
    ASSERT_NE(holder, nullptr);
    // The coin arrives in its holder some frames after the show, so the child is waited for before
    // it is read.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return holder->ChildCount() == 1; }, 10));
    EXPECT_EQ(holder->Children()[0]->Object().Name(), "SmallGoldCoin");

    EXPECT_EQ(Button("NoThanksButton"), nullptr);
    // Measured from the show, since Play has already used up part of the delay. The checks fall at
    // about 2.4 s and 2.6 s, on either side of 2.5 s.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.rt.Time().Time() >= shownAt + 2.4; }, 300));
    EXPECT_EQ(Button("NoThanksButton"), nullptr) << "not before its 2.5 s";
    rig.rt.StepSeconds(0.2);
    EXPECT_NE(Button("NoThanksButton"), nullptr);
    EXPECT_EQ(SavedCoins(), startCoins) << "nothing is paid before a choice";
}

TEST_F(CoinProfit, AnOfferThatIsNotReadyLeavesOnlyTheNoThanksButton) {
    videoReady = false;
    Play(true);
    EXPECT_NE(rig.rt.World().Find("OfferGroup"), nullptr);
    // The group itself is up; only the button inside it is held back when there is no video.
    EXPECT_EQ(Button("YesButton"), nullptr);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return Button("NoThanksButton") != nullptr; }, 300));
}

TEST_F(CoinProfit, YesWithASuccessfulVideoPaysTheMultipleThenFliesTheCoinsClosesTheCurtainAndHidesThePanel) {
    Play(true);
    // Starts above zero so that the reset by an accepted offer can be seen; a fresh count would be
    // 0 anyway.
    rig.ResultData().Data()->ProfitMultiplierTryIndex = 2;
    // Read right before the click with no frame between, so that the test and the widget use the
    // same multiple.
    const int multiple = widget->Multiplier();  // the arrow stops where the click finds it
    const int paid = 120 * multiple;
    Button("YesButton")->OnClick().Invoke();
    EXPECT_FALSE(Button("YesButton")->IsInteractable()) << "blocked until the video answers";
    EXPECT_EQ(Popups("offer_accept_popup"), 1u);
    EXPECT_EQ(rig.Calls("openAd", "double_mfzs"), 1u);
    // Exactly one openAd call may exist after this, so the blocked button must swallow the click.
    Button("YesButton")->OnClick().Invoke();
    EXPECT_EQ(rig.Calls("openAd", "double_mfzs"), 1u) << "a second click while blocked asks for nothing";

    rig.AnswerVideo("double_mfzs", 0);
    EXPECT_EQ(TryIndex(), 0);
    EXPECT_EQ(rig.User().CoinsCount(), startCoins + paid);
    EXPECT_EQ(SavedCoins(), startCoins + paid) << "the profile is saved with the coins";
    EXPECT_EQ(FinishReports(), 1u);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "awaiter " + std::to_string(paid) + " at " + std::to_string(static_cast<int>(startCoins))) << "announced before they are added";

    // Paid: neither button pays again.
    widget->OnMultiplierYesButtonClicked();
    // Calling the handlers directly goes around the buttons' blocked state: the widget itself must
    // remember that it has paid.
    widget->OnMultiplierNoButtonClicked();
    widget->OnNoMultiplierContinueClicked();
    EXPECT_EQ(rig.User().CoinsCount(), startCoins + paid);
    EXPECT_EQ(TryIndex(), 0);

    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().TryGetPanel<ResultPanel>() == nullptr; }, 600));
    // The text of events[0] was checked above, so it may stand for itself here. What is compared
    // is the order, and that there was just one coin announcement.
    EXPECT_EQ(events, (Strings{events[0], "curtain closed", "result hidden"})) << "fly-in, curtain, then the panel";
}

TEST_F(CoinProfit, NoThanksPaysThePlainCoinsAndCountsTheDeclineOnce) {
    Play(true);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return Button("NoThanksButton") != nullptr; }, 300));
    Button("NoThanksButton")->OnClick().Invoke();
    EXPECT_EQ(TryIndex(), 1);
    const auto saved = nlohmann::json::parse(rig.Prefs().GetString("Korvo.ResultScreen.DataModel.ResultScreenData"),
                                             nullptr, false);
    // The default of -1 tells a missing key from a stored 0, so the check also proves that the key
    // is written.
    EXPECT_EQ(saved.value("ProfitMultiplierTryIndex", -1), 0) << "the count lives for the run: it is never saved";
    EXPECT_EQ(SavedCoins(), startCoins + 120);
    EXPECT_EQ(Popups("offer_skip_popup"), 1u);
    EXPECT_EQ(FinishReports(), 1u);
    // After the decline both handlers are tried: the first must not count or pay again, the second
    // must not open a video.
    widget->OnMultiplierNoButtonClicked();
    widget->OnMultiplierYesButtonClicked();
    EXPECT_EQ(TryIndex(), 1);
    EXPECT_EQ(rig.User().CoinsCount(), startCoins + 120);
    EXPECT_EQ(rig.Calls("openAd", "double_mfzs"), 0u);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().TryGetPanel<ResultPanel>() == nullptr; }, 600));
    EXPECT_EQ(events.back(), "result hidden");
}

TEST_F(CoinProfit, AVideosSuccessAfterNoThanksPaysNothingMore) {
    Play(true);
    Button("YesButton")->OnClick().Invoke();
    ASSERT_EQ(rig.Calls("openAd", "double_mfzs"), 1u);
    // While the video plays the no-thanks button comes up, and the player takes the plain coins.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return Button("NoThanksButton") != nullptr; }, 300));
    Button("NoThanksButton")->OnClick().Invoke();
    ASSERT_EQ(rig.User().CoinsCount(), startCoins + 120);

    // The late success must find the level already paid. Otherwise the multiple would come on top
    // of the 120 coins.
    rig.AnswerVideo("double_mfzs", 0);
    EXPECT_EQ(rig.User().CoinsCount(), startCoins + 120) << "paid once";
    EXPECT_EQ(SavedCoins(), startCoins + 120);
    // A success that pays sets this count to 0, so the 1 shows that the late answer was dropped as
    // a whole and not just its coins.
    EXPECT_EQ(TryIndex(), 1) << "the decline stands";
    EXPECT_EQ(FinishReports(), 1u);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().TryGetPanel<ResultPanel>() == nullptr; }, 600));
}

TEST_F(CoinProfit, AFailedVideoPaysNothingAndLeavesTheOfferOpen) {
    Play(true);
    Button("YesButton")->OnClick().Invoke();
    // Result 1 is the failure. It must undo the block that the click put on the button, and
    // nothing else.
    rig.AnswerVideo("double_mfzs", 1);
    EXPECT_TRUE(Button("YesButton")->IsInteractable()) << "the player may try again";
    EXPECT_EQ(rig.User().CoinsCount(), startCoins);
    EXPECT_EQ(TryIndex(), 0);
    EXPECT_EQ(FinishReports(), 0u);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return Button("NoThanksButton") != nullptr; }, 300));
    Button("NoThanksButton")->OnClick().Invoke();
    // The failed try does not use up the pay-out: the plain 120 can still be taken, once.
    EXPECT_EQ(rig.User().CoinsCount(), startCoins + 120);
}

TEST_F(CoinProfit, WithoutTheCoinCounterThePaymentStillCountsAndTheFlowGoesOnAtOnce) {
    Play(true);
    rig.Ui().HidePanel<CoinsPanel>();
    // Gives the counter's hide time to finish, so that the widget finds no counter when it pays.
    rig.rt.Step(30);
    ASSERT_FALSE(rig.Ui().IsShow<CoinsPanel>());
    // Called directly because the no-thanks button may not be up yet at this point.
    widget->OnMultiplierNoButtonClicked();
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning,
                                      "SoftMoney must be filled! Or may be not need show MoneyProfitWidget"));
    EXPECT_EQ(SavedCoins(), startCoins + 120);
    // The saved coins above show the payment went through; the empty list shows that only the
    // fly-in and its signal were left out.
    EXPECT_EQ(events.size(), 0u) << "no fly-in announced";
    ASSERT_TRUE(rig.rt.StepUntil([&] { return !rig.Ui().IsShow<ResultPanel>(); }, 120));
}

// A case without an offer; win also decides which button the test looks for afterwards.
struct NoOfferCase {
    const char* name;
    std::vector<int> multipliers;
    bool win;
};
void PrintTo(const NoOfferCase& c, std::ostream* os) { *os << c.name; }

class CoinProfitWithoutOffer : public CoinProfit, public ::testing::WithParamInterface<NoOfferCase> {};

TEST_P(CoinProfitWithoutOffer, HidesAtOnceAndPaysNothing) {
    // The wait for the coin counter inside Play is skipped here, because the widget has already
    // given up its turn.
    Play(GetParam().win, GetParam().multipliers);
    EXPECT_FALSE(widget->IsShowed().Value());
    EXPECT_FALSE(rig.Ui().IsShow<CoinsPanel>());
    // The next button after a win, the again button after a loss.
    const char* button = GetParam().win ? "ResultNextButton" : "ResultAgainButton";
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.rt.World().Find(button) != nullptr; }, 30))
        << "the queue goes on to the next-or-again widget";
    EXPECT_EQ(rig.User().CoinsCount(), startCoins);
    EXPECT_EQ(Popups("offer_show_popup"), 0u);
}

// The first case wins 120 coins but has only a multiplier of 1, which adds nothing; the second has
// a x3 offer but a loss that earned no coins.
INSTANTIATE_TEST_SUITE_P(Cases, CoinProfitWithoutOffer,
                         ::testing::Values(NoOfferCase{"MultiplierOne", {1}, true},
                                           NoOfferCase{"NoCoins", {3}, false}));

TEST_F(CoinProfit, ALostLevelWithCoinsOffersThePlainPayOutAndAReplayThatRestartsWithoutPaying) {
    // Must be set before Play, whose listener writes it into the lost level's record as the
    // profit.
    lostCoins = 50;
    Play(false);
    EXPECT_TRUE(widget->IsShowed().Value());
    EXPECT_EQ(rig.rt.World().Find("OfferGroup"), nullptr);
    EXPECT_NE(rig.rt.World().Find("PlainGroup"), nullptr);
    EXPECT_EQ(Button("ContinueButton"), nullptr);
    ASSERT_NE(Button("ReplayButton"), nullptr);
    EXPECT_EQ(Button("NoThanksButton"), nullptr);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return Button("NoThanksButton") != nullptr; }, 300)) << "after the delay";

    Button("ReplayButton")->OnClick().Invoke();
    // The restart is counted within the click itself, with no wait behind the curtain.
    EXPECT_EQ(rig.CountOf("restart"), 1u);
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    // Replaying gives up the 50 coins: they are paid by the no-thanks choice, not by leaving the
    // level.
    EXPECT_EQ(rig.User().CoinsCount(), startCoins);
    EXPECT_EQ(rig.CountOf("menu"), 0u);
}

}  // namespace
}  // namespace gamecore_test::results
