// The game event's panels on their shipped templates: each way out of the review, lose and gift panels and the
// coin pendulum pays or restarts at most once, whatever the video answers after it; the result queues pass the
// turn on only when a shown widget hides; the countdown texts and their clamp; the map's play and close without a
// lighting scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/ui/Button.h"
#include "event/configs/GameEventConfig.h"
#include "event/data/GameEventDataModel.h"
#include "event/levels/GameEventSessionArgs.h"
#include "event/states/GameEventInterfaces.h"
#include "event/ui/GameEventPanelsData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"
#include "gameconfig/GameSignals.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "gamecore/results/widgets/MoneyProfitWidget.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "levels/lighting/LightningSceneLoader.h"
#include "meta/shop/WeaponSetSlots.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "screens/ScreensTestSupport.h"
#include "screens/event/GameEventCurrencyPendulumWidget.h"
#include "screens/event/GameEventLevelGiftPanel.h"
#include "screens/event/GameEventLosePanel.h"
#include "screens/event/GameEventMapPanel.h"
#include "screens/event/GameEventResultPanel.h"
#include "screens/event/GameEventReviewPanel.h"
#include "screens/event/GameEventStartPanel.h"
#include "screens/event/TimerController.h"
#include "screens/panels/CustomCoinsPanel.h"

namespace ScreensTests {

/// A result widget that counts its shows.
class CountingWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    int shows = 0;
    // Counts and then runs the real show, so the widget still goes through its shown and hidden
    // states, which are what the queue listens to.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override {
        ++shows;
        UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    }
    static void Describe(engine::TypeBuilder<CountingWidget>& t) {
        t.Name("ScreensTests.CountingWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    }
};

/// The event hub's map and hide calls, counted.
class MapHub final : public Korvo::Modules::GameEvent::States::Interfaces::IGameEventStateComplete,
                     public Korvo::Modules::GameEvent::States::Interfaces::IGameEventHide {
public:
    int completes = 0, hides = 0;
    // Both interfaces hand out the same event, and nothing here raises it; the tests read the two
    // counters.
    Korvo::GameCore::Gameplay::GameFlowEvent& OnStateCompleteEvent() override { return m_event; }
    void OnStateComplete() override { ++completes; }
    Korvo::GameCore::Gameplay::GameFlowEvent& EventGameEventHide() override { return m_event; }
    void OnGameEventHide() override { ++hides; }

private:
    Korvo::GameCore::Gameplay::GameFlowEvent m_event;
};

}  // namespace ScreensTests

namespace screens_test {
namespace {

namespace GE = Korvo::Modules::GameEvent;
using GE::UI::Panels::GameEventLevelGiftPanel;
using GE::UI::Panels::GameEventLevelGiftPanelData;
using GE::UI::Panels::GameEventLosePanel;
using GE::UI::Panels::GameEventLosePanelData;
using GE::UI::Panels::GameEventMapPanel;
using GE::UI::Panels::GameEventResultPanel;
using GE::UI::Panels::GameEventReviewPanel;
using GE::UI::Panels::GameEventReviewPanelData;
using GE::UI::Panels::GameEventStartPanel;
using GE::UI::Widgets::GameEventCurrencyPendulumWidget;
using GE::UI::Widgets::TimerController;
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
using framework::TimeSpan;

// Videos are watched at two levels: `ads.videos` holds those asked through the rig's ads, while
// Calls and AnswerVideo deal with those that reach the host bridge, as the coin pendulum's do.
struct EventRig : ScreensRig {
    // Resolved afresh on each call and dereferenced at once, so it is meant for use after Start.
    GE::Data::GameEventDataModel& Events() { return *Project().Resolve<GE::Data::GameEventDataModel>(); }
    double coinsBefore = 0.0;
    double Gained() { return User().CoinsCount() - coinsBefore; }
    /// Result panel objects in the scene, registered or not.
    std::size_t PanelsAlive() { return rt.Rt().Get<engine::SceneWorld>().FindObjectsOfType<GameEventResultPanel>().size(); }
    engine::HostBridge& Bridge() { return rt.Rt().Get<engine::HostBridge>(); }
    /// Host calls of `method` whose first argument is `placement`.
    int Calls(const std::string& method, const std::string& placement) {
        int n = 0;
        // A call whose first argument is absent or is not a string gives a null pointer here and
        // is passed over.
        for (const auto* e : Bridge().Journal().Calls(method))
            if (const std::string* first = e->call.Arg<std::string>(0); first && *first == placement) ++n;
        return n;
    }
    /// The host answers the publisher's video of `placement` (0 success); delivered on the next frame.
    void AnswerVideo(const std::string& placement, int adResult) {
        // For "double_mfzs" and 0 the text is
        // {"adName":"double_mfzs","adResult":0,"isPlayAgain":1}. The placement goes in as it is,
        // with no escaping, so it must not hold quotes or backslashes.
        Bridge().PostMessage("ADManager", "VideoCallBack",
                             R"({"adName":")" + placement + R"(","adResult":)" + std::to_string(adResult) +
                                 R"(,"isPlayAgain":1})");
        rt.Step();
    }
    int Sent(const std::string& name) const {
        return static_cast<int>(std::count_if(analytics.events.begin(), analytics.events.end(),
                                              [&](const SentEvent& e) { return e.name == name; }));
    }
    // Gives null for a key the catalogue does not know and for an asset that is not a ConfigAsset.
    // T has to be the type of the config stored under the key.
    template <class T>
    T* Config(const std::string& key) {
        const engine::AssetLocation* location = Catalogue().Find(key);
        auto* asset = location ? dynamic_cast<engine::ConfigAsset*>(Catalogue().LoadNow(*location)) : nullptr;
        return asset ? asset->As<T>() : nullptr;
    }
};

// ---- The result queues ----

struct QueueRig {
    // Declared first and therefore destroyed last: the widget pointers and the subscriptions below
    // refer to objects that live in this runtime.
    engine::TestRuntime rt;
    Korvo::Core::Utils::SubscribersContainer subscribers;
    std::vector<ScreensTests::CountingWidget*> widgets;
    std::vector<std::string> shown;

    explicit QueueRig(int count) {
        engine::TypeOf<ScreensTests::CountingWidget>();
        for (int i = 0; i < count; ++i) {
            // The loop index becomes a letter, so three widgets are named A, B and C and `shown`
            // reads as the order in which they had their turn.
            auto* widget = rt.Create(std::string(1, static_cast<char>('A' + i)))->AddComponent<ScreensTests::CountingWidget>();
            widgets.push_back(widget);
        }
    }
    void Start() {
        std::vector<engine::Handle<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>> items;
        for (auto* w : widgets) items.emplace_back(w);
        // The first callback supplies no data for any widget. The second shows the widget
        // immediately, so a turn is complete within the call and the tests need not step frames.
        Korvo::ResultScreen::UI::Panels::StartResultWidgetQueue(
            subscribers, items, [](const auto&) { return nullptr; }, [this](auto& w) {
                // The queue leaves waiting widgets inactive while it is set up, so each one has to
                // be switched on when its turn comes.
                w.Object().SetActive(true);
                w.ShowWidget(nullptr, true);
                shown.push_back(w.Object().Name());
            });
    }
};

// One hide hands on one turn: the start shows A, A's hide shows B, a repeated hide of A shows
// nothing, and B's hide shows C.
TEST(GameEventResultQueue, EachWidgetShowsOnlyWhenTheOneBeforeItHidesAfterBeingShown) {
    QueueRig rig(3);
    // B's predecessor was hidden before the queue started: the hidden flag handed to a new subscriber passes
    // no turn on.
    rig.Start();
    EXPECT_EQ(rig.shown, (std::vector<std::string>{"A"}));
    EXPECT_EQ(rig.widgets[1]->shows, 0) << "B is not shown (and put away again) while the queue is set up";
    EXPECT_FALSE(rig.widgets[1]->Object().ActiveSelf());
    rig.widgets[0]->HideWidget(true);
    EXPECT_EQ(rig.shown, (std::vector<std::string>{"A", "B"}));
    rig.widgets[0]->HideWidget(true);
    EXPECT_EQ(rig.shown, (std::vector<std::string>{"A", "B"})) << "a second hide of A passes nothing on";
    rig.widgets[1]->HideWidget(true);
    EXPECT_EQ(rig.shown, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(rig.widgets[2]->shows, 1);
}

// The panel is expected to go away by itself, so the test keeps no pointer to it and counts the
// panel objects in the scene instead.
TEST(GameEventResultPanel, ShownWithoutTheLevelsResultItClosesRatherThanWaitForEver) {
    EventRig rig;
    rig.Start();
    rig.Ui().ShowPanel<GameEventResultPanel>(nullptr);
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.PanelsAlive() == 0; }, 240));
}

// ---- The coin pendulum ----

struct PendulumRig : EventRig {
    GameEventResultPanel* panel = nullptr;
    GameEventCurrencyPendulumWidget* pendulum = nullptr;

    // Builds the arguments of a won level. The money data is created inside `args`, so the fields
    // set on it reach the panel with them, and the balance is read last, before anything can be
    // paid.
    void Open(int multiplier, double profit) {
        Host().SetAnswer("isAdBeOpenInLevel", true);  // every placement may open in every level
        Start();
        Show<CustomCoinsPanel>();
        auto args = std::make_shared<GE::Main::GameEventSessionArgs>();
        auto money = args->GetOrCreateWidgetArgs<Korvo::ResultScreen::UI::Widgets::MoneyProfitData>();
        money->IsWin = true;
        money->Multiplier = multiplier;
        money->SoftMoneyProfit = profit;
        coinsBefore = User().CoinsCount();
        panel = Show<GameEventResultPanel>(args);
        // Left null when the panel did not come up as well as when it has no pendulum, so a test
        // needs one assert for both.
        pendulum = panel ? panel->Object().GetComponentInChildren<GameEventCurrencyPendulumWidget>(true) : nullptr;
    }
};

// With a multiplier of 2 the decline still pays 100 and not 200, and two presses ask the host for
// a single "level_win" ad.
TEST(GameEventCurrencyPendulumWidget, ADeclinePaysThePlainProfitOnceAndOpensTheWinPlacementOnce) {
    PendulumRig rig;
    rig.Open(2, 100.0);
    ASSERT_NE(rig.pendulum, nullptr);
    rig.pendulum->OnMultiplierNoButtonClicked();
    rig.pendulum->OnMultiplierNoButtonClicked();
    EXPECT_EQ(rig.Calls("openAd", "level_win"), 1);
    ASSERT_TRUE(rig.StepUntilGone<GameEventResultPanel>());
    EXPECT_EQ(rig.Gained(), 100.0);
}

TEST(GameEventCurrencyPendulumWidget, AWatchedVideoPaysTheMultipliedProfitOnceAndItsCloseArmsNothing) {
    PendulumRig rig;
    rig.Open(2, 100.0);
    ASSERT_NE(rig.pendulum, nullptr);
    rig.pendulum->OnMultiplierYesButtonClicked();
    // Read from the widget after the press because the arrow decides it, not the 2 passed to Open.
    // The gain is checked against this value, so a multiple of 3 would mean 300 coins.
    const int multiple = rig.pendulum->Multiplier();  // the arrow stops where the press finds it
    // The game's own ads play the widget's videos (the publisher's "double_mfzs").
    EXPECT_EQ(rig.Calls("openAd", "double_mfzs"), 1);
    // The host reports success twice and then both buttons are pressed. Each of these would add to
    // the gain or open another video if the first success had not settled the matter.
    rig.AnswerVideo("double_mfzs", 0);
    rig.AnswerVideo("double_mfzs", 0);
    rig.pendulum->OnMultiplierYesButtonClicked();
    rig.pendulum->OnMultiplierNoButtonClicked();
    EXPECT_EQ(rig.Calls("openAd", "double_mfzs"), 1) << "no second video once paid";
    ASSERT_TRUE(rig.StepUntilGone<GameEventResultPanel>());
    EXPECT_EQ(rig.Gained(), 100.0 * multiple);
}

// A multiplier of 1 leaves nothing to multiply, so the continue button stands in for the pair of
// choices. Two presses still pay 80 once.
TEST(GameEventMoneyProfitWidget, WithoutAMultiplierTheContinueButtonPaysThePlainProfitAndClosesThePanel) {
    PendulumRig rig;
    rig.Open(1, 80.0);
    ASSERT_NE(rig.pendulum, nullptr);
    engine::Button* next = rig.pendulum->NoMultiplierContinue();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Object().ActiveInHierarchy()) << "the plain profit waits behind the continue button";
    rig.pendulum->OnNoMultiplierContinueClicked();
    rig.pendulum->OnNoMultiplierContinueClicked();
    ASSERT_TRUE(rig.StepUntilGone<GameEventResultPanel>());
    EXPECT_EQ(rig.Gained(), 80.0);
}

// The profit is never set, and a win with a multiplier of 3 must not keep the panel up. Open() is
// not used because it expects a panel that stays and sets a profit.
TEST(GameEventMoneyProfitWidget, WithoutProfitTheResultPanelClosesAtOnce) {
    PendulumRig rig;
    rig.Start();
    rig.coinsBefore = rig.User().CoinsCount();
    auto args = std::make_shared<GE::Main::GameEventSessionArgs>();
    auto money = args->GetOrCreateWidgetArgs<Korvo::ResultScreen::UI::Widgets::MoneyProfitData>();
    money->IsWin = true;
    money->Multiplier = 3;
    rig.Ui().ShowPanel<GameEventResultPanel>(args);
    rig.rt.Step(3);
    // Proves that the panel did appear. Without this check the wait below would also pass for a
    // panel that never came up.
    EXPECT_EQ(rig.PanelsAlive(), 1) << "it came in";
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.PanelsAlive() == 0; }, 240));
    EXPECT_EQ(rig.Gained(), 0.0);
}

// ---- The review panel ----

enum class Answer { Success, Closed, Error };
// One row for each way the revive video can end. In the three rows used here either the level
// restarts or the button works again, never both.
struct ReviewCase {
    const char* name;
    Answer answer;
    int restarts;    // the data's restart calls after the answer (and a later press)
    bool rearmed;    // a later press asks a second video
};
// gtest finds this by its name and prints the case's own name in a failure message instead of its
// raw bytes.
void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }
class ReviewPaths : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewPaths, TheReviveVideoRestartsInPlaceOnceOrGivesTheButtonsBack) {
    EventRig rig;
    rig.Start();
    int restarts = 0, reviews = 0;
    // Counts the review signal apart from the data's restart callback, so the test can check that
    // one goes with the other.
    rig.Bus().Subscribe<int>(::Levels::Signals::kOnReview, [&](const int&) { ++reviews; });
    auto data = std::make_shared<GameEventReviewPanelData>();
    data->EventLevelRestart = [&] { ++restarts; };
    GameEventReviewPanel* panel = rig.Show<GameEventReviewPanel>(data);
    ASSERT_NE(panel, nullptr);
    panel->OnAdsButtonClicked();
    ASSERT_EQ(rig.ads.videos.size(), 1u);
    EXPECT_EQ(rig.ads.videos.back().placement, "event_revive");
    switch (GetParam().answer) {
        // A paid video reports its reward and then its close. The close alone would give the
        // buttons back, so it must have no effect after the reward.
        case Answer::Success: rig.ads.Succeed(); rig.ads.Close(); break;
        case Answer::Closed: rig.ads.Close(); break;
        case Answer::Error: rig.ads.Fail("no fill"); break;
    }
    // This later press tells the cases apart: after a payment the number of videos stays at 1,
    // after a close or a failure a second one is asked and it becomes 2.
    rig.Click("ReviveButton");
    EXPECT_EQ(rig.ads.videos.size(), GetParam().rearmed ? 2u : 1u);
    // The second video is left unanswered, so any restart counted here comes from the first
    // answer.
    EXPECT_EQ(restarts, GetParam().restarts);
    EXPECT_EQ(reviews, GetParam().restarts) << "\"OnReview\" with each revive";
    // The flag marks a revive in place. The decline's full restart in the next test leaves it
    // false.
    EXPECT_EQ(rig.Events().WasReviewReset, GetParam().restarts == 1);
}

INSTANTIATE_TEST_SUITE_P(GameEventReviewPanel, ReviewPaths,
                         ::testing::Values(ReviewCase{"Success", Answer::Success, 1, false},
                                           ReviewCase{"Closed", Answer::Closed, 0, true},
                                           ReviewCase{"Error", Answer::Error, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the decline through its two waits: three seconds before the button can be seen, and one
// second between the press and the restart.
TEST(GameEventReviewPanel, TheDeclineShowsAfterThreeSecondsAndRestartsFullyOnceASecondLater) {
    EventRig rig;
    rig.Start();
    int restarts = 0;
    auto data = std::make_shared<GameEventReviewPanelData>();
    data->EventLevelRestart = [&] { ++restarts; };
    GameEventReviewPanel* panel = rig.Show<GameEventReviewPanel>(data);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->NoThanksButton()->Object().ActiveSelf());
    rig.rt.StepSeconds(3.1);
    EXPECT_TRUE(panel->NoThanksButton()->Object().ActiveSelf());
    panel->OnCloseButtonClick();
    panel->OnCloseButtonClick();
    rig.rt.StepSeconds(0.5);
    EXPECT_EQ(restarts, 0) << "the restart waits for the curtain";
    // 0.5 and 0.7 make 1.2 seconds since the press, past the one-second wait. The second press has
    // not added a restart of its own.
    rig.rt.StepSeconds(0.7);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(rig.Events().WasReviewReset);
}

// ---- The lose panel ----

TEST(GameEventLosePanel, TheAgainButtonRestartsTheEventLevelOnceBehindTheCurtain) {
    EventRig rig;
    rig.Start();
    int restarts = 0;
    auto data = std::make_shared<GameEventLosePanelData>();
    data->EventLevelRestart = [&] { ++restarts; };
    ASSERT_NE(rig.Show<GameEventLosePanel>(data), nullptr);
    rig.rt.StepSeconds(1.5);  // the again button waits for the host's driving-ad placement, when it has one
    ASSERT_TRUE(rig.Click("AgainButton"));
    // The result is ignored because the button may already refuse the press. The count is read
    // once the panel has gone, when a second restart would have had its chance.
    rig.Click("AgainButton");
    ASSERT_TRUE(rig.StepUntilGone<GameEventLosePanel>());
    EXPECT_EQ(restarts, 1);
}

// ---- The level gift panel ----

struct GiftRig : EventRig {
    GameEventLevelGiftPanel* panel = nullptr;
    WeaponSetShopItemConfig* set = nullptr;

    // `fromMap` picks the route: false offers the video and the decline, true offers the claim
    // button alone. `levelIndex` counts from 0, while the analytics report it from 1.
    void Open(bool fromMap, int levelIndex = 0) {
        Start();
        Show<CustomCoinsPanel>();
        coinsBefore = User().CoinsCount();
        set = Config<WeaponSetShopItemConfig>("Shop/WeaponSets/WeaponSetShopItemConfig_Nails_Mace-Pair");
        auto data = std::make_shared<GameEventLevelGiftPanelData>();
        data->FromMap = fromMap;
        data->ShopItemConfig = set;
        data->LevelIndex = levelIndex;
        panel = Show<GameEventLevelGiftPanel>(data);
    }
    // Returns the number of entries and not a yes or no, so a set listed twice shows up as 2.
    int Listed(const std::string& id) {
        const auto& order = GameData().Data()->ShopItemsOrderWeaponSets;
        return static_cast<int>(std::count(order.begin(), order.end(), id));
    }
};

// The gift has to reach the slot, the shop order and the analytics once each, while the coins stay
// as they were.
TEST(GameEventLevelGiftPanel, AWatchedVideoGrantsTheWeaponSetOnceIntoSlotZeroWhateverTheVideoSaysAfter) {
    GiftRig rig;
    rig.Open(false);
    ASSERT_NE(rig.panel, nullptr);
    ASSERT_NE(rig.set, nullptr);
    rig.panel->OnAdsButtonClicked();
    ASSERT_EQ(rig.ads.videos.size(), 1u);
    EXPECT_EQ(rig.ads.videos.back().placement, "event_result_get_item");
    rig.ads.Succeed();
    rig.ads.Close();
    // A second reward after the close, then a press on each button: none may grant again, and the
    // decline may not add its coins on top of the item.
    rig.ads.Succeed();
    rig.panel->OnAdsButtonClicked();
    rig.panel->OnNoThanksButtonClick();
    EXPECT_EQ(rig.ads.videos.size(), 1u) << "no second video once paid";
    ASSERT_TRUE(rig.StepUntilGone<GameEventLevelGiftPanel>());
    // Looks for the first item in slot 0, so the gift must be the set in that slot and not merely
    // be among the player's items.
    auto owned = Korvo::Modules::Shop::WeaponSetSlots::FirstInSlot(rig.User(), 0);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(*owned->Id(), rig.set->Id());
    EXPECT_EQ(rig.Listed(rig.set->Id()), 1);
    EXPECT_EQ(rig.Gained(), 0.0) << "an item gift gives no coins";
    EXPECT_EQ(rig.Sent("game_get_item"), 1);
    EXPECT_EQ(rig.Sent("event_get_item"), 0) << "only the map's route reports the event's item";
}

// Once declined, a second decline and a press for the video do nothing: 100 coins are paid, no
// video is asked and the weapon set is not listed.
TEST(GameEventLevelGiftPanel, TheDeclineComesAfterThreeSecondsAndGivesTheDefaultCoinsOnce) {
    GiftRig rig;
    rig.Open(false);
    ASSERT_NE(rig.panel, nullptr);
    engine::SceneObject* decline = rig.Object("NoThanksButton");
    EXPECT_EQ(decline, nullptr) << "hidden at first";
    rig.rt.StepSeconds(3.1);
    rig.panel->OnNoThanksButtonClick();
    rig.panel->OnNoThanksButtonClick();
    rig.panel->OnAdsButtonClicked();
    EXPECT_TRUE(rig.ads.videos.empty());
    ASSERT_TRUE(rig.StepUntilGone<GameEventLevelGiftPanel>());
    // The data names no amount, so this is the panel's own default.
    EXPECT_EQ(rig.Gained(), 100.0);
    EXPECT_EQ(rig.Listed(rig.set->Id()), 0);
}

// On the map's route the claim grants without a video. Two presses still make one grant and one
// report of each kind.
TEST(GameEventLevelGiftPanel, FromTheMapTheClaimGrantsWithTheMapsReportsAndClosesWithoutTheCurtain) {
    GiftRig rig;
    rig.Open(true, 1);
    ASSERT_NE(rig.panel, nullptr);
    EXPECT_EQ(rig.Object("AdsSkinButton"), nullptr) << "no video on the map's route";
    // Waits past the three seconds the decline takes on the other route, so finding no button
    // means it is not offered and not merely that it is late.
    rig.rt.StepSeconds(3.1);
    EXPECT_EQ(rig.Object("NoThanksButton"), nullptr) << "no decline either";
    rig.panel->OnClaimButtonClicked();
    rig.panel->OnClaimButtonClicked();
    ASSERT_TRUE(rig.StepUntilGone<GameEventLevelGiftPanel>());
    EXPECT_EQ(rig.Sent("game_get_item"), 1);
    ASSERT_EQ(rig.Sent("event_get_item"), 1);
    // Each of the two names was sent once, so each check below runs once.
    for (const auto& e : rig.analytics.events) {
        if (e.name == "game_get_item") {
            EXPECT_EQ(e.Param("placement"), "map");
        }
        if (e.name == "event_get_item") {
            // The level index passed to Open was 1, reported as 2 because the player's numbering
            // starts at 1.
            EXPECT_EQ(e.Param("event_level_number"), "2");
        }
    }
}

TEST(GameEventLevelGiftPanel, ASkinsWeaponSetsAreListedOnceEvenWhenTheyWereListedBefore) {
    GiftRig rig;
    // The skin's model is a fighter template, so these layers are named before the rig starts and
    // the skin is loaded.
    for (auto [index, name] : {std::pair{13, "Weapon"}, {14, "Voxel"}, {15, "Handle"}, {16, "Body"}, {18, "DamagingObject"}})
        rig.rt.World().SetLayerName(index, name);
    rig.Start();
    auto* skin = rig.Config<PersonSkinShopItemConfig>("Shop/Skins/PersonSkinShopItemConfig_girl_4");
    ASSERT_NE(skin, nullptr);
    const auto sets = skin->WeaponConfigs();
    // Both entries are used by index below, so a skin with another number of sets has to stop the
    // test here.
    ASSERT_EQ(sets.size(), 2u);
    // One set is listed beforehand and the other is not. A grant that appended without looking
    // would leave the first with two entries; the test expects one for each.
    rig.GameData().Data()->ShopItemsOrderWeaponSets.push_back(sets[0]->Id());
    auto data = std::make_shared<GameEventLevelGiftPanelData>();
    // Taking the map's route lets a single claim grant the skin, with no video to answer first.
    data->FromMap = true;
    data->ShopItemConfig = skin;
    rig.panel = rig.Show<GameEventLevelGiftPanel>(data);
    ASSERT_NE(rig.panel, nullptr);
    rig.panel->OnClaimButtonClicked();
    ASSERT_TRUE(rig.StepUntilGone<GameEventLevelGiftPanel>());
    EXPECT_EQ(rig.Listed(sets[0]->Id()), 1);
    EXPECT_EQ(rig.Listed(sets[1]->Id()), 1);
    // Of two sets it is sets[1] that holds the slot, the same rule the bonus level's gift follows.
    auto slotZero = Korvo::Modules::Shop::WeaponSetSlots::FirstInSlot(rig.User(), 0);
    ASSERT_NE(slotZero, nullptr);
    EXPECT_EQ(*slotZero->Id(), sets[1]->Id()) << "the skin's last set ends in slot 0";
}

// ---- The countdowns ----

struct TimeCase {
    // The two texts differ in how they write hours below ten: the button pads them to two digits,
    // as in 05:03:12, and the start panel does not, as in 5:03:12.
    const char* name;
    double seconds;
    const char* button;  // the menu button's countdown
    const char* start;   // the start panel's
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
class CountdownTexts : public ::testing::TestWithParam<TimeCase> {};

TEST_P(CountdownTexts, ReadTheTimeLeftAndNeverGoBelowZero) {
    const TimeSpan left = TimeSpan::FromSeconds(GetParam().seconds);
    EXPECT_EQ(TimerController::FormatRemaining(left), GetParam().button);
    EXPECT_EQ(GameEventStartPanel::FormatRemaining(left), GetParam().start);
}

// Hours are not folded into days, so 47 hours, 59 minutes and 30 seconds read as 47:59:30. The
// last case is -3725 seconds, just over an hour too late, and gives the same texts as zero.
INSTANTIATE_TEST_SUITE_P(GameEventTimers, CountdownTexts,
                         ::testing::Values(TimeCase{"TwoDays", 47 * 3600 + 59 * 60 + 30, "47:59:30", "47:59:30"},
                                           TimeCase{"UnderTenHours", 5 * 3600 + 3 * 60 + 12, "05:03:12", "5:03:12"},
                                           TimeCase{"Zero", 0, "00:00:00", "0:00:00"},
                                           TimeCase{"Past", -3725, "00:00:00", "0:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses one timer twice, first with the time already over and then with 100 seconds to go, and
// moves it along by passing moments to Refresh instead of waiting.
TEST(TimerController, APositiveInitCountsFromItsOwnMomentAndRunsOutOnce) {
    engine::TestRuntime rt;
    auto* timer = rt.Create("Timer")->AddComponent<TimerController>();
    int overs = 0;
    // Adds for true alone, so a notice that the time is not over, such as when the timer is
    // started again, leaves the count as it was.
    auto subscription = timer->IsTimeOver().Subscribe([&](const bool& over) { overs += over ? 1 : 0; });
    // With -5 seconds left the timer is over from the start and does not become active.
    timer->Init(TimeSpan::FromSeconds(-5), TimeSpan::FromSeconds(60));
    EXPECT_TRUE(timer->IsTimeOver().Value());
    EXPECT_FALSE(timer->IsTimerActive());
    // Over, then started again: the countdown runs from this Init, not from when the component was made.
    timer->Init(TimeSpan::FromSeconds(100), TimeSpan::FromSeconds(60));
    EXPECT_FALSE(timer->IsTimeOver().Value());
    // Taken just after Init, so it may lie slightly later than the moment the timer counts from.
    // The tolerance of one second in the check below covers that.
    const framework::DateTime now = framework::DateTime::Now();
    timer->Refresh(now + TimeSpan::FromSeconds(40));
    // 40 seconds into a countdown of 100 leaves 60.
    EXPECT_NEAR(timer->CurrentWaitingTime().TotalSeconds(), 60.0, 1.0);
    timer->Refresh(now + TimeSpan::FromSeconds(101));
    // Already over at 101 seconds; the refresh at 102 must not report it a second time.
    timer->Refresh(now + TimeSpan::FromSeconds(102));
    EXPECT_TRUE(timer->IsTimeOver().Value());
    EXPECT_EQ(overs, 2) << "once at the first Init, once when the countdown ran out";
    // Ended by hand while the counter, which the callback holds by reference, still exists.
    subscription.Dispose();
}

// ---- The map ----

struct MapRig : EventRig {
    ScreensTests::MapHub hub;
    GameEventMapPanel* panel = nullptr;

    void Open() {
        Start();
        // Both interfaces are bound to the one counting hub after Start and before the map is
        // shown, so the map's calls land in its two counters.
        Project().Rebind<GE::States::Interfaces::IGameEventStateComplete>().FromInstance(&hub);
        Project().Rebind<GE::States::Interfaces::IGameEventHide>().FromInstance(&hub);
        Events().FromStartPanel = false;
        panel = Show<GameEventMapPanel>();
        // Points the loader at a scene name that does not exist, so no lighting scene gets loaded
        // and the map leaves by the route that has nothing to unload.
        if (panel)
            if (auto* lighting = panel->m_lightningSceneLoader.Get()) lighting->m_environmentSceneName = "NoSuchScene";
    }
};

// Play leaves through the hub's state-complete call. Two presses must give one such call and one
// "event_exit_map" report.
TEST(GameEventMapPanel, PlayGoesOnAtOnceWhenNoLightingSceneIsLoaded) {
    MapRig rig;
    rig.Open();
    ASSERT_NE(rig.panel, nullptr);
    // Gives the play button time to become interactable, which is checked before it is pressed.
    rig.rt.StepSeconds(1.0);
    ASSERT_TRUE(rig.panel->PlayButton() && rig.panel->PlayButton()->Interactable());
    rig.panel->OnPlayClicked();
    rig.panel->OnPlayClicked();
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.hub.completes > 0; }, 240)) << "play waits for no unload";
    // The wait ends at the first completion, so a few more steps are run to let a second one, from
    // the second press, show itself.
    rig.rt.Step(5);
    EXPECT_EQ(rig.hub.completes, 1);
    EXPECT_EQ(rig.Sent("event_exit_map"), 1);
}

// Close leaves through the hub's hide call alone. The completion count has to stay at 0, or
// closing the map would also start the level.
TEST(GameEventMapPanel, CloseHidesTheEventOnceWhenNoLightingSceneIsLoaded) {
    MapRig rig;
    rig.Open();
    ASSERT_NE(rig.panel, nullptr);
    rig.rt.StepSeconds(1.0);
    // The test shows the map alone, without the event's module to hide.
    rig.rt.ExpectError("'GameEventModule' not found");
    rig.panel->OnCloseClicked();
    rig.panel->OnCloseClicked();
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.hub.hides > 0; }, 240));
    rig.rt.Step(5);
    EXPECT_EQ(rig.hub.hides, 1);
    EXPECT_EQ(rig.hub.completes, 0);
}

// No step is run between the call and the check, so the callback has to run inside UnloadThen
// itself. The map's play and close count on this when there is no lighting scene.
TEST(LightningSceneLoader, UnloadThenRunsAtOnceWhenNothingIsLoadedOrLoading) {
    engine::TestRuntime rt;
    auto* loader = rt.Create("Lighting")->AddComponent<Mono::Lighting::LightningSceneLoader>();
    int ran = 0;
    loader->UnloadThen([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(loader->IsLoading());
}

}  // namespace
}  // namespace screens_test
