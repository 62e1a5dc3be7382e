// The result panel's widget queues (side by side; within a queue each widget after the previous one hides,
// widgets without their record left out) and its three small widgets, on a test panel shown through the panel
// manager of the game flow's project.
#include <gtest/gtest.h>

#include "screens/results/CurrencyPendulumWidget.h"

#include <string>
#include <vector>

#include "ResultsTestSupport.h"
#include "engine/platform/LocalizedText.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "gamecore/results/widgets/ResultWidgets.h"

namespace gamecore_test::results {
namespace {

using Korvo::Core::UI::UIPanelData;
using Korvo::Core::UI::UIPanelDataPtr;
using Korvo::Core::Ui::Widgets::UiAnimatedWidget;
using Korvo::ResultScreen::UI::Panels::ResultPanel;
using Korvo::ResultScreen::UI::Panels::ResultPanelData;
using Strings = std::vector<std::string>;

constexpr const char* kQueuePanel = "9e5a0c1f2b3d4e5f6a7b8c9d0e1f2a05";

Strings& Journal() {
    static Strings journal;
    return journal;
}

template <class Self>
struct DataOf : UIPanelData {
    static void Describe(engine::TypeBuilder<Self>& t) { t.Name(Self::kName).template Base<UIPanelData>(); }
};
struct DataA : DataOf<DataA> { static constexpr const char* kName = "GameCoreTests.Results.DataA"; };
struct DataB : DataOf<DataB> { static constexpr const char* kName = "GameCoreTests.Results.DataB"; };
struct DataC : DataOf<DataC> { static constexpr const char* kName = "GameCoreTests.Results.DataC"; };

/// Journals its shows ("A show", with "no data" when it got none) and hides ("A hide at once").
template <class Self, class T>
class JournalWidget : public UiAnimatedWidget<T> {
public:
    void ShowWidget(UIPanelDataPtr data, bool immediate) override {
        Journal().push_back(this->Object().Name() + " show" + (data ? "" : " no data"));
        UiAnimatedWidget<T>::ShowWidget(std::move(data), immediate);
    }
    void HideWidget(bool immediate) override {
        Journal().push_back(this->Object().Name() + " hide" + (immediate ? " at once" : ""));
        UiAnimatedWidget<T>::HideWidget(immediate);
    }
    static void Describe(engine::TypeBuilder<Self>& t) { t.Name(Self::kName).template Base<UiAnimatedWidget<>>(); }
};
struct AWidget : JournalWidget<AWidget, DataA> { static constexpr const char* kName = "GameCoreTests.Results.AWidget"; };
struct BWidget : JournalWidget<BWidget, DataB> { static constexpr const char* kName = "GameCoreTests.Results.BWidget"; };
struct CWidget : JournalWidget<CWidget, DataC> { static constexpr const char* kName = "GameCoreTests.Results.CWidget"; };
struct PlainWidget : JournalWidget<PlainWidget, void> {
    static constexpr const char* kName = "GameCoreTests.Results.PlainWidget";
};

/// The flow's project with the test panel; the level's arguments carry the records the test chooses.
class QueueRig : public FlowRig {
public:
    QueueRig() {
        engine::TypeOf<DataA>();
        engine::TypeOf<DataB>();
        engine::TypeOf<DataC>();
        engine::TypeOf<AWidget>();
        engine::TypeOf<BWidget>();
        engine::TypeOf<CWidget>();
        engine::TypeOf<PlainWidget>();
        Journal().clear();
        Start();
    }
    GC::Gameplay::SessionArgsPtr args = std::make_shared<GC::Gameplay::SessionArgs>();

    /// Shows the test panel with `args` and steps until it is up. The template's widgets are all active, so the
    /// journal opens with their hides at once; `keepHides` false drops those lines.
    ResultPanel* Show(bool keepHides = false) {
        Ui().ShowPanel(kQueuePanel, std::make_shared<ResultPanelData>(args));
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow(kQueuePanel); }, 30));
        if (!keepHides) std::erase_if(Journal(), [](const std::string& l) { return l.ends_with("hide at once"); });
        return Panel();
    }
    ResultPanel* Panel() { return dynamic_cast<ResultPanel*>(Ui().TryGetPanel(kQueuePanel)); }
    template <class W>
    W& Widget(const std::string& name) {
        return *Panel()->GetTransform().Find(name)->Object().GetComponent<W>();
    }
    void Hide(const std::string& name) { Widget<UiAnimatedWidget<>>(name).HideWidget(false); }
};

TEST(ResultPanelQueues, EachWidgetShowsWhenThePreviousHidesAndTheQueuesRunSideBySide) {
    QueueRig rig;
    rig.args->GetOrCreateWidgetArgs<DataA>();
    rig.args->GetOrCreateWidgetArgs<DataB>();
    rig.args->GetOrCreateWidgetArgs<DataC>();
    rig.Show(true);
    EXPECT_EQ(Journal(), (Strings{"A hide at once", "B hide at once", "C hide at once", "Plain hide at once",
                                  "CurrencyPendulumWidget hide at once", "A show", "Plain show no data"}))
        << "every active widget is hidden at once, then both queues start with their first widget";
    EXPECT_FALSE(rig.Widget<BWidget>("B").Object().ActiveSelf()) << "waiting widgets are switched off";
    EXPECT_FALSE(rig.Widget<CWidget>("C").Object().ActiveSelf());

    Journal().clear();
    rig.rt.Step(5);
    EXPECT_TRUE(Journal().empty()) << "nothing moves on while A is up";
    rig.Hide("A");
    EXPECT_EQ(Journal(), (Strings{"A hide", "B show"}));
    EXPECT_TRUE(rig.Widget<BWidget>("B").Object().ActiveSelf());
    rig.Hide("Plain");
    rig.Hide("B");
    EXPECT_EQ(Journal(), (Strings{"A hide", "B show", "Plain hide", "CurrencyPendulumWidget show", "B hide", "C show"}));

    // B's turn is over: a second hide or show of A passes nothing on.
    Journal().clear();
    rig.Widget<AWidget>("A").ShowWidget(nullptr, false);
    rig.Hide("A");
    EXPECT_EQ(Journal(), (Strings{"A show no data", "A hide"}));
}

TEST(ResultPanelQueues, AWidgetWithoutItsRecordIsLeftOutAndOneWithoutADataTypeNever) {
    QueueRig rig;
    rig.args->GetOrCreateWidgetArgs<DataA>();
    rig.args->GetOrCreateWidgetArgs<DataC>();
    rig.Show();
    rig.Hide("A");
    EXPECT_EQ(Journal(), (Strings{"A show", "Plain show no data", "A hide", "C show"}));

    // With no record at all, only the widget without a data type shows.
    QueueRig bare;
    bare.Show();
    EXPECT_EQ(Journal(), (Strings{"Plain show no data"}));
    bare.Hide("Plain");
    EXPECT_EQ(Journal(), (Strings{"Plain show no data", "Plain hide"})) << "the pendulum needs DataA";
}

TEST(ResultPanelQueues, HidingThePanelHidesTheActiveWidgetsAtOnceAndTheWaitingOnesNeverShow) {
    QueueRig rig;
    rig.args->GetOrCreateWidgetArgs<DataA>();
    rig.args->GetOrCreateWidgetArgs<DataB>();
    ResultPanel* panel = rig.Show();
    EXPECT_TRUE(panel->GetTransform().Find("Rays")->Object().ActiveSelf()) << "the rays are on while it shows";
    EXPECT_TRUE(panel->GetTransform().Find("Holder")->Object().ActiveSelf()) << "the 3D holder is on when enabled";
    Journal().clear();
    rig.Ui().HidePanel(kQueuePanel);
    rig.rt.Step(2);
    // C was left out, not switched off: it is hidden at once too.
    EXPECT_EQ(Journal(), (Strings{"A hide at once", "C hide at once", "Plain hide at once"}));
    EXPECT_FALSE(panel->GetTransform().Find("Rays")->Object().ActiveSelf());
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Panel() == nullptr; }, 60));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "B show"), 0);
}

TEST(ResultPanelQueues, ASecondShowHidesTheWidgetsStillUpAtOnceBeforeTheQueuesStartAgain) {
    QueueRig rig;
    rig.args->GetOrCreateWidgetArgs<DataA>();
    ResultPanel* panel = rig.Show();
    Journal().clear();
    panel->ShowPanel(false);
    // B and C were left out and stay active; the pendulum, next after Plain, does not get its turn from these hides.
    EXPECT_EQ(Journal(), (Strings{"A hide at once", "B hide at once", "C hide at once", "Plain hide at once", "A show",
                                  "Plain show no data"}));
}

TEST(ResultPanelQueues, ThePendulumAloneIsScaledToZeroAFifthOfARealSecondAfterItShows) {
    QueueRig rig;
    rig.args->GetOrCreateWidgetArgs<DataA>();
    rig.Show();
    rig.Hide("Plain");
    auto& pendulum = rig.Widget<AWidget>("CurrencyPendulumWidget");
    auto& a = rig.Widget<AWidget>("A");
    rig.rt.Time().SetTimeScale(0.0f);  // the delay runs on real time
    rig.rt.StepSeconds(0.15);
    EXPECT_EQ(pendulum.GetTransform().LocalScale(), engine::Vec3(1.0f));
    rig.rt.StepSeconds(0.1);
    EXPECT_EQ(pendulum.GetTransform().LocalScale(), engine::Vec3(0.0f));
    EXPECT_EQ(a.GetTransform().LocalScale(), engine::Vec3(1.0f)) << "no other widget's scale is touched";
    rig.rt.Time().SetTimeScale(1.0f);
}

// ---- The three small widgets, on the game's result panel ----

class GameResultPanel : public ::testing::Test {
protected:
    void ShowWith(bool isWin, int levelNumber) {
        rig.Start();
        args->IsWin = isWin;
        args->GetOrCreateWidgetArgs<Korvo::ResultScreen::UI::Widgets::ResultTitleWidgetData>()->IsWin = isWin;
        args->GetOrCreateWidgetArgs<Korvo::ResultScreen::UI::Widgets::ResultLevelWidgetData>()->LevelNumber = levelNumber;
        rig.Ui().ShowPanel<ResultPanel>(std::make_shared<ResultPanelData>(args));
        ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<ResultPanel>(); }, 60));
    }
    bool Active(const std::string& name) { return rig.rt.World().Find(name) != nullptr; }

    FlowRig rig;
    GC::Gameplay::SessionArgsPtr args = std::make_shared<GC::Gameplay::SessionArgs>();
};

TEST_F(GameResultPanel, TheTitleShowsTheWinArtAndTheLevelItsNumber) {
    ShowWith(true, 12);
    EXPECT_TRUE(Active("WinGroup"));
    EXPECT_FALSE(Active("LoseGroup"));
    auto* label = rig.rt.World().Find("LevelWidget")->GetTransform().Find("Visual/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Object().GetComponent<engine::Text>()->GetText(), "Level 12");
    EXPECT_EQ(label->Object().GetComponent<engine::LocalizedText>()->ParameterValue("level_number"), "12");
}

TEST_F(GameResultPanel, ALostLevelShowsTheLoseArtAndTheAgainButtonHidesThePanelOnce) {
    ShowWith(false, 3);
    EXPECT_FALSE(Active("WinGroup"));
    EXPECT_TRUE(Active("LoseGroup"));
    // No coins to pay: the coin widget gives way to the again button (the next button is for a win) at once.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return Active("ResultAgainButton"); }, 30));
    EXPECT_FALSE(Active("ResultNextButton"));
    auto* button = rig.rt.World().Find("ResultAgainButton")->GetComponent<engine::Button>();
    auto* widget = rig.rt.World().Find("NextButtonWidget")->GetComponent<Screens::Results::CustomResultNextButtonWidget>();
    ASSERT_NE(widget, nullptr);
    std::size_t hides = 0;
    auto& bus = *rig.Project().Resolve<engine::SignalBus>();
    engine::SignalToken token = bus.Subscribe<Korvo::Modules::Core::Ui::Scripts::Signals::StartHidePanelSignal>(
        [&](const auto& s) { hides += dynamic_cast<ResultPanel*>(s.Panel()) != nullptr; });
    button->OnClick().Invoke();
    button->OnClick().Invoke();  // one leave per show
    widget->OnAgainButtonClicked();
    rig.rt.StepSeconds(1.5);  // the curtain closes, then the panel goes
    EXPECT_EQ(hides, 1u);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return !rig.Ui().IsShow<ResultPanel>(); }, 60));
    bus.Unsubscribe(token);
}

}  // namespace
}  // namespace gamecore_test::results
