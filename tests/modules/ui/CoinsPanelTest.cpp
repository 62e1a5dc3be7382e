/*
 * Checks how the coins panel turns a change of the player's coin count into a counter animation. A
 * gain takes two calls in a fixed order: it is announced with a callback, then the user's count is
 * set, and that change starts the flight. Each landing coin adds its share to the counter, and the
 * callback runs once the last one is in. Unannounced rises and falls go without new coins. The
 * other tests interrupt this path with a new count, a hide or a destroyed panel, and check that
 * the counter stays right and every sender is still called back.
 */
#include "modules/ui/panels/CoinsPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/testing/TestRuntime.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "modules/ui/CoinsPanelTestSupport.h"

namespace {

using namespace modules_test;
using CoinsPanelDataT = Modules::Core::Modules::Scripts::UI::Panels::CoinsPanelData;

class CoinsPanelTest : public ::testing::Test {
protected:
    engine::TestRuntime m_rt;
    TempFolder m_folder;
    // Uses the runtime and the folder, so it has to be declared after them and is destroyed before
    // them.
    CoinsPanelStage m_stage{m_rt, m_folder.Path()};
};

// Turns literals into the type StepRecording returns, so that a whole sequence of counter texts
// can be compared at once.
std::vector<std::string> Steps(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }

TEST_F(CoinsPanelTest, ShowsTheCoinCountInItsFormat) {
    CoinsPanelT* panel = m_stage.ShowPanel();

    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "100.00");
    EXPECT_EQ(panel->ShowedCoins(), 100.0);
}

TEST_F(CoinsPanelTest, AnAnnouncedGainFliesTenCoinsThatCountUpAndThenRunsTheCallbackOnce) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    int callbacks = 0;

    m_stage.Announce(250.0, &callbacks);
    // This change, not the announcement, launches the coins. The model already holds 350 from here
    // on while the counter still shows 100.
    m_stage.User().SetCoinsCount(350.0);
    m_stage.User().Save();

    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "100.00") << "the counter waits for the coins to land";
    EXPECT_EQ(CoinsPanelStage::CoinsInFlight(*panel), 10);
    const auto texts = m_stage.StepRecording(*panel, [&] { return callbacks > 0; });

    // The gain of 250 is split over ten coins of 25 each, so the starting text is followed by ten
    // landings.
    EXPECT_EQ(texts, Steps({"100.00", "125.00", "150.00", "175.00", "200.00", "225.00", "250.00", "275.00", "300.00",
                            "325.00", "350.00"}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(CoinsPanelStage::CoinsInFlight(*panel), 0) << "every image went back to the pool";
    // Stepping on after the end would reveal a callback that runs a second time.
    m_rt.Step(30);
    EXPECT_EQ(callbacks, 1);
}

// Game time of the default flight: 0.03 s, the 0.4 s burst, 0.05 to 0.08 s more per coin, then 1.1 s.
TEST_F(CoinsPanelTest, TheFirstCoinLandsAfterTheBurstAndTheFlight) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    int callbacks = 0;
    m_stage.Announce(250.0, &callbacks);
    m_stage.User().SetCoinsCount(350.0);

    // The first coin can land at 0.03 + 0.4 + 0.05 + 1.1 = 1.58 s at the earliest, so nothing may
    // have changed at 1.55 s.
    m_rt.StepSeconds(1.55);
    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "100.00");
    // Now at 1.65 s, past the latest first landing of 0.03 + 0.4 + 0.08 + 1.1 = 1.61 s.
    m_rt.StepSeconds(0.1);
    EXPECT_NE(CoinsPanelStage::Counter(*panel), "100.00");
    // Now at 2.4 s. The tenth coin lands at 0.03 + 0.4 + 10 × 0.08 + 1.1 = 2.33 s at the latest,
    // so the whole gain is in.
    m_rt.StepSeconds(0.75);
    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "350.00");
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CoinsPanelTest, SharesAddUpToTheGainItsLastCoinTakingTheRemainder) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    int callbacks = 0;

    m_stage.Announce(3.5, &callbacks);
    m_stage.User().SetCoinsCount(103.5);
    EXPECT_EQ(CoinsPanelStage::CoinsInFlight(*panel), 3);
    const auto texts = m_stage.StepRecording(*panel, [&] { return callbacks > 0; });

    // Three coins carry 3.5. An equal share is 1.1667, rounded to 1.17, so two landings give
    // 102.34 and the last coin brings the remaining 1.16. Without that remainder the counter would
    // end on 103.51.
    EXPECT_EQ(texts, Steps({"100.00", "101.17", "102.34", "103.50"}));
}

TEST_F(CoinsPanelTest, ASmallGainFliesOneCoinCarryingAllOfIt) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    int callbacks = 0;

    m_stage.Announce(0.4, &callbacks);
    m_stage.User().SetCoinsCount(100.4);
    // The gain is below one whole coin, yet one image must still fly, or nothing would carry the
    // 0.4 and run the callback.
    EXPECT_EQ(CoinsPanelStage::CoinsInFlight(*panel), 1);
    const auto texts = m_stage.StepRecording(*panel, [&] { return callbacks > 0; });

    EXPECT_EQ(texts, Steps({"100.00", "100.40"}));
}

TEST_F(CoinsPanelTest, AnUnannouncedRiseJumpsAndPlaysTheEffectWithoutCoins) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    auto* effect = panel->Object().GetComponentInChildren<Modules::Core::Adapters::ParticleEffect>();
    ASSERT_NE(effect, nullptr);

    // Without an announcement there is no sender to wait for, so the counter takes the new value
    // within this call and no step is needed.
    m_stage.User().SetCoinsCount(180.0);

    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "180.00");
    EXPECT_EQ(CoinsPanelStage::CoinsInFlight(*panel), 0);
    EXPECT_EQ(effect->PlayCount(), 1);
    EXPECT_TRUE(effect->IsPlaying());
    m_stage.User().SetCoinsCount(170.0);
    EXPECT_EQ(effect->PlayCount(), 1) << "a fall plays no effect";
}

TEST_F(CoinsPanelTest, ASecondAnnouncementForcesTheFirstCallbackWithAWarningAndOnlyTheSecondFlies) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    int first = 0;
    int second = 0;

    m_stage.Announce(10.0, &first);
    // The panel holds one pending announcement. As no count change came for the first, the second
    // pushes it out and its callback runs at once, so its sender is not left waiting.
    m_stage.Announce(20.0, &second);

    EXPECT_EQ(first, 1);
    EXPECT_TRUE(m_rt.Log().Contains(engine::log::Level::Warning,
                                    "Some awaiter not cleared - mean that you not call User.Coins change. Anim not "
                                    "started. Callback force cellade"));
    m_stage.User().SetCoinsCount(120.0);
    // Only the second gain of 20 flies, as ten coins of 2 each; the forced first one adds nothing
    // to the counter.
    EXPECT_EQ(CoinsPanelStage::CoinsInFlight(*panel), 10);
    m_stage.StepRecording(*panel, [&] { return second > 0; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "120.00");
}

TEST_F(CoinsPanelTest, AFallWithAnAnnouncementPendingDropsAtOnceAndRunsTheCallback) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    int callbacks = 0;

    m_stage.Announce(30.0, &callbacks);
    // The announcement promised 30 more, but the count falls from 100 to 60. There is no gain to
    // fly, so the pending callback is released together with the drop.
    m_stage.User().SetCoinsCount(60.0);

    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "60.00");
    EXPECT_EQ(CoinsPanelStage::CoinsInFlight(*panel), 0);
}

// The coins change again while 250 of them fly in (100 -> 350, some already landed): the counter must end on the
// player's real count, never above it, and every sender is told once.
struct MidFlightCase {
    const char* name;
    double announced;  ///< announced before the change; 0: an unannounced change (a purchase)
    double count;      ///< the new coin count
};
void PrintTo(const MidFlightCase& c, std::ostream* os) { *os << c.name; }

class CoinsChangingMidFlight : public CoinsPanelTest, public ::testing::WithParamInterface<MidFlightCase> {};

TEST_P(CoinsChangingMidFlight, TheCounterEndsOnTheRealCount) {
    const MidFlightCase& c = GetParam();
    CoinsPanelT* panel = m_stage.ShowPanel();
    int first = 0, second = 0;
    m_stage.Announce(250.0, &first);
    m_stage.User().SetCoinsCount(350.0);
    // At 1.75 s the first coin has landed (1.61 s at the latest) but the tenth has not (0.03 + 0.4
    // + 10 × 0.05 + 1.1 = 2.03 s at the earliest). The two assertions below guard this, since the
    // test means nothing outside the flight.
    m_rt.StepSeconds(1.75);
    const double landed = std::stod(CoinsPanelStage::Counter(*panel));
    ASSERT_GT(landed, 100.0);
    ASSERT_LT(landed, 350.0);

    if (c.announced > 0.0) m_stage.Announce(c.announced, &second);
    m_stage.User().SetCoinsCount(c.count);
    const auto texts = m_stage.StepRecording(*panel, [&] { return CoinsPanelStage::CoinsInFlight(*panel) == 0; });
    // A few more steps after the last image is gone, to catch a late change of the counter or a
    // repeated callback.
    m_rt.Step(10);

    EXPECT_EQ(CoinsPanelStage::Counter(*panel), engine::Format("{0:0.00}", c.count));
    // The tolerance only absorbs floating-point error; a counter text above the real count at any
    // moment is a failure.
    for (const std::string& text : texts) EXPECT_LE(std::stod(text), c.count + 1e-9) << text;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, c.announced > 0.0 ? 1 : 0);
}

// All cases start from a count of 350 with part of the 250 landed. 450 adds a second flight of
// 100, 300 takes 50 away, and 40 lies even below the 100 shown before the flight. 320 is a fall
// although a gain of 10 was announced, so that sender too must be called back.
INSTANTIATE_TEST_SUITE_P(CoinsPanel, CoinsChangingMidFlight,
                         ::testing::Values(MidFlightCase{"ASecondAnnouncedGain", 100.0, 450.0},
                                           MidFlightCase{"APurchase", 0.0, 300.0},
                                           MidFlightCase{"APurchaseOfCoinsStillFlying", 0.0, 40.0},
                                           MidFlightCase{"AFallWithAnAnnouncementPending", 10.0, 320.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinsPanelTest, SettingTheSameCountLeavesTheAnnouncementPending) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    int callbacks = 0;

    m_stage.Announce(5.0, &callbacks);
    // The count is 100 already, so there is no change to react to: no coins fly and the callback
    // stays pending.
    m_stage.User().SetCoinsCount(100.0);
    m_rt.Step(10);
    EXPECT_EQ(callbacks, 0);

    // An announcement may come without a callback, and it still pushes out the one that was
    // waiting.
    m_stage.Announce(5.0, nullptr);
    EXPECT_EQ(callbacks, 1) << "the next announcement forces it";
    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "100.00");
}

/// A program's panel table that, as the game's does, names the coins panel override but not the library panel.
class ProgramPanels final : public Korvo::Core::UI::UIPanelsGuidProviderAttribute {
public:
    static inline const Korvo::Core::UI::PanelGuidMap Panels = {
        {"Modules.Core.Modules.Scripts.UI.Panels.CustomCoinsPanel", "15d617a8cbbb645e5bd1aa43a77f8057"},
    };
};

// The program's table has no entry for the library panel; the money widget shows it by class all the same,
// through the framework's table, and the panel manager says so once.
TEST_F(CoinsPanelTest, IsFoundByItsClassNameThroughTheFrameworkTableWithOneWarning) {
    m_stage.GetModels().Container().Resolve<Korvo::Core::UI::UIPanelsGuidProviders>()->Add<ProgramPanels>(
        "ProgramPanels");
    Korvo::Core::UI::UIManager& ui = m_stage.Ui();
    ui.Initialize();
    // The premise of the test: without an entry under the panel's full class name, the look-ups
    // below have to go through the framework's table.
    ASSERT_FALSE(ui.PanelGuids().contains(engine::TypeOf<CoinsPanelT>().FullName()));

    const std::string guid = ui.GetGuidByPanelType<CoinsPanelT>();
    // The second look-up has to give the same GUID without logging again, which the count of one
    // warning confirms.
    EXPECT_EQ(ui.GetGuidByPanelType<CoinsPanelT>(), guid);

    EXPECT_EQ(guid, kCoinsPanelGuid);
    engine::AssetCatalogue& catalogue = m_stage.Catalogue();
    auto* tmpl = dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*catalogue.FindByGuid(guid)));
    ASSERT_NE(tmpl, nullptr);
    EXPECT_NE(engine::Instantiate(*tmpl, nullptr)->GetComponent<CoinsPanelT>(), nullptr);
    std::size_t warnings = 0;
    for (const auto& entry : m_rt.Log().Entries())
        if (entry.text.find("no entry for 'Modules.Core.Modules.Scripts.UI.Panels.CoinsPanel'") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(m_rt.Log().Count(engine::log::Level::Error), 0u);
}

TEST_F(CoinsPanelTest, InitializeMovesTheCounterButAnUpdateWhileShownDoesNot) {
    CoinsPanelT* panel = m_stage.MakePanel();
    auto* content = panel->Object().GetTransform().Find("Content")->Object().GetComponent<engine::RectTransform>();
    const engine::Vec2 authored = content->AnchoredPosition();

    panel->Initialize();
    EXPECT_EQ(content->AnchoredPosition(), authored);
    // Initialized without data, the panel makes its own and fills in the authored position, so
    // reading the data back shows where the counter really is.
    EXPECT_EQ(panel->Data()->AnchorPosition, authored);

    auto data = std::make_shared<CoinsPanelDataT>();
    data->AnchorPosition = {-120.0f, -300.0f};
    CoinsPanelT* second = m_stage.MakePanel();
    second->Initialize(data);
    auto* secondContent =
        second->Object().GetTransform().Find("Content")->Object().GetComponent<engine::RectTransform>();
    EXPECT_EQ(secondContent->AnchoredPosition(), engine::Vec2(-120.0f, -300.0f));

    panel->ShowPanel();
    auto moved = std::make_shared<CoinsPanelDataT>();
    moved->AnchorPosition = {-500.0f, -500.0f};
    panel->UpdatePanel(moved);
    // The new data is stored, but a panel that is already shown keeps its counter in place; only
    // Initialize applies the position.
    EXPECT_EQ(content->AnchoredPosition(), authored);
    EXPECT_EQ(panel->Data()->AnchorPosition, engine::Vec2(-500.0f, -500.0f));
}

// Two panels share the fly-in asset: hiding one stops its own coins only, and its sender is still called back,
// so a screen waiting for the coins never waits for ever.
TEST_F(CoinsPanelTest, HidingAPanelStopsOnlyItsOwnFlyInAndStillRunsItsSendersCallback) {
    CoinsPanelT* first = m_stage.ShowPanel();
    CoinsPanelT* second = m_stage.ShowPanel();
    int callbacks = 0;
    m_stage.Announce(250.0, &callbacks);  // both panels take it
    m_stage.User().SetCoinsCount(350.0);
    ASSERT_EQ(CoinsPanelStage::CoinsInFlight(*first), 10);
    ASSERT_EQ(CoinsPanelStage::CoinsInFlight(*second), 10);
    // At 1.8 s some of the ten coins have landed and some have not, which gives the hide below
    // something to stop and something to keep.
    m_rt.StepSeconds(1.8);
    const std::string landed = CoinsPanelStage::Counter(*first);
    ASSERT_NE(landed, "100.00");
    ASSERT_NE(landed, "350.00");

    first->HidePanel();

    EXPECT_EQ(callbacks, 1) << "the stopped fly-in still tells its sender";
    EXPECT_EQ(CoinsPanelStage::CoinsInFlight(*first), 0);
    EXPECT_EQ(CoinsPanelStage::Counter(*first), landed) << "the shares that landed stay";
    EXPECT_GT(CoinsPanelStage::CoinsInFlight(*second), 0) << "the other panel keeps flying";
    // Both panels took the same announcement, so its callback runs once for each: first for the
    // stopped flight, then when the second panel's coins have landed.
    m_stage.StepRecording(*second, [&] { return callbacks == 2; });
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(CoinsPanelStage::Counter(*second), "350.00");
    EXPECT_EQ(CoinsPanelStage::Counter(*first), landed);

    // Hidden, it no longer listens.
    m_stage.User().SetCoinsCount(400.0);
    EXPECT_EQ(CoinsPanelStage::Counter(*first), landed);
}

TEST_F(CoinsPanelTest, APanelDestroyedMidFlightStillCallsItsSenderBack) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    int callbacks = 0;
    m_stage.Announce(50.0, &callbacks);
    m_stage.User().SetCoinsCount(150.0);
    // At 0.5 s no coin has landed yet, so the callback can only come from the panel's teardown.
    m_rt.StepSeconds(0.5);

    m_rt.World().Destroy(&panel->Object());
    m_rt.Step(2);

    EXPECT_EQ(callbacks, 1);
}

TEST_F(CoinsPanelTest, APendingAnnouncementIsReleasedWhenItsPanelGoes) {
    CoinsPanelT* panel = m_stage.ShowPanel();
    int callbacks = 0;
    m_stage.Announce(50.0, &callbacks);

    // The count was never changed, so no flight is running and the hide has nothing to stop. The
    // announcement is released only when the panel is destroyed.
    panel->HidePanel();
    EXPECT_EQ(callbacks, 0) << "a pending announcement outlives a hide";
    m_rt.World().Destroy(&panel->Object());
    m_rt.Step();

    EXPECT_EQ(callbacks, 1);
}

TEST_F(CoinsPanelTest, TheAuthoringCheckFliesTwentyCoinsFromThePanel) {
    CoinsPanelT* panel = m_stage.ShowPanel();

    panel->TestValue();

    // The counter is set back by 20, from 100 to 80, and ten images of 2 coins each fly that
    // amount in again.
    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "80.00");
    EXPECT_EQ(CoinsPanelStage::CoinsInFlight(*panel), 10);
    // Longer than the slowest flight of ten coins, which takes 2.33 s, so the counter is back at
    // its starting value.
    m_rt.StepSeconds(3.0);
    EXPECT_EQ(CoinsPanelStage::Counter(*panel), "100.00");
}

}  // namespace
