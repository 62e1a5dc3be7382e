// The running level's arguments, and the defaults of the game-core configuration.
#include <gtest/gtest.h>

#include <memory>

#include "GameCoreTestSupport.h"
#include "engine/di/SignalBus.h"
#include "gamecore/gameplay/SessionArgs.h"

namespace gamecore_test {
namespace {

using GC::Gameplay::SessionArgs;
using GC::Model::GameCoreConfig;

// Tests the argument object that a level run carries and the defaults of the game-core
// configuration. The three record types form a small hierarchy, a base with one derived class and
// a sibling beside them, so lookups can be told apart by own class, base class and unrelated
// class. The first two tests use a bare SessionArgs. The third drives the whole flow through a
// FlowRig, where one args object is announced on the signal bus, filled by a subscriber and
// emptied at the next level start.
struct BaseRecord : Korvo::Core::UI::UIPanelData {
    static void Describe(engine::TypeBuilder<BaseRecord>& t) { t.Name("GameCoreTests.BaseRecord").Base<Korvo::Core::UI::UIPanelData>(); }
};
struct DerivedRecord final : BaseRecord {
    static void Describe(engine::TypeBuilder<DerivedRecord>& t) { t.Name("GameCoreTests.DerivedRecord").Base<BaseRecord>(); }
};
struct OtherRecord final : Korvo::Core::UI::UIPanelData {
    static void Describe(engine::TypeBuilder<OtherRecord>& t) { t.Name("GameCoreTests.OtherRecord").Base<Korvo::Core::UI::UIPanelData>(); }
};

TEST(SessionArgs, GetOrCreateFillsOneRecordPerClassAndClearEmptiesEverything) {
    SessionArgs args;
    auto first = args.GetOrCreateWidgetArgs<OtherRecord>();
    // The pointers are compared, so the second call must hand back the very record made by the
    // first, not an equal copy.
    EXPECT_EQ(args.GetOrCreateWidgetArgs<OtherRecord>(), first);
    EXPECT_EQ(args.WidgetArgs().size(), 1u);
    // Both fields are moved off their defaults first, so that the checks after Clear() prove a
    // reset and not just an untouched value.
    args.IsWin = true;
    args.RestartsCount = 2;
    args.Clear();
    EXPECT_TRUE(args.WidgetArgs().empty());
    EXPECT_FALSE(args.IsWin);
    EXPECT_EQ(args.RestartsCount, 0);
}

TEST(SessionArgs, ARecordIsFoundByItsClassAndByEachBaseOfIt) {
    // The returned types are not used here; the calls touch both type descriptions before any
    // lookup by them, while no record of either class exists.
    engine::TypeOf<DerivedRecord>();
    engine::TypeOf<OtherRecord>();
    SessionArgs args;
    auto base = args.GetOrCreateWidgetArgs<BaseRecord>();
    // A base record is no derived record: asking for the derived class appends one.
    EXPECT_EQ(args.GetWidgetArgs(engine::TypeOf<DerivedRecord>()), nullptr);
    EXPECT_EQ(args.GetWidgetArgs<DerivedRecord>(), nullptr);
    // The list is now base, then derived. Since a derived record also counts as a BaseRecord, the
    // order of creation decides what a lookup by the base class finds.
    auto derived = args.GetOrCreateWidgetArgs<DerivedRecord>();
    EXPECT_NE(derived, base);
    EXPECT_EQ(args.WidgetArgs().size(), 2u);
    // The first record that is an instance of the asked class, in list order.
    EXPECT_EQ(args.GetWidgetArgs(engine::TypeOf<BaseRecord>()), base);
    // The base record at the front is passed over, because it is not an instance of DerivedRecord.
    EXPECT_EQ(args.GetWidgetArgs(engine::TypeOf<DerivedRecord>()), derived);
    EXPECT_EQ(args.GetWidgetArgs<BaseRecord>(), base);
    EXPECT_EQ(args.GetWidgetArgs(engine::TypeOf<OtherRecord>()), nullptr);
}

TEST(SessionArgs, TheSignalReachesItsSubscribersWithTheOneRecordOfTheRunAndNeedsNone) {
    FlowRig rig;
    rig.Start();
    auto& bus = *rig.Project().Resolve<engine::SignalBus>();
    // The args object already exists before a level starts. The same pointer serves for the
    // identity check in the subscriber and for reading the result after the win.
    const auto& args = rig.Project().Resolve<GC::Main::DataModel>()->LastSessionData();
    bus.Fire(args);  // nobody listens yet: no error
    int filled = 0;
    const auto token = bus.Subscribe<GC::Gameplay::SessionArgsPtr>([&](const GC::Gameplay::SessionArgsPtr& a) {
        EXPECT_EQ(a, args);
        a->GetOrCreateWidgetArgs<OtherRecord>();
        ++filled;
    });
    ASSERT_TRUE(rig.StepUntilState("CustomSubLevelStartState"));
    // Must be set before Win(): it sends the flow from the results back to the menu, and the later
    // wait for CustomMenuState depends on that.
    rig.results.then = [&rig] { rig.Hub().OnReturnToMenu(); };
    rig.Win();
    ASSERT_TRUE(rig.StepUntilState("CustomLevelCompleteState"));
    bus.Unsubscribe(token);
    // The Fire at the top came before the subscription and is not counted, so the one call is the
    // flow's own for this run.
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(args->IsWin);
    EXPECT_NE(args->GetWidgetArgs<OtherRecord>(), nullptr);
    // The next level start clears it.
    ASSERT_TRUE(rig.StepUntilState("CustomMenuState"));
    // Completing the menu state starts the next level, and by CustomLevelStartState the record
    // added by the subscriber must be gone.
    rig.Hub().OnStateComplete();
    ASSERT_TRUE(rig.StepUntilState("CustomLevelStartState"));
    EXPECT_TRUE(args->WidgetArgs().empty());
}

TEST(GameCoreConfig, ANewConfigAndResultItemHaveTheirDefaults) {
    const GameCoreConfig config;
    EXPECT_FALSE(config.UnloadLevelBeforeResult);
    EXPECT_TRUE(config.LevelPreLoads);
    EXPECT_TRUE(config.ShowMenu);
    EXPECT_FALSE(config.ShowLevelOnMenu);
    EXPECT_TRUE(config.ShowRateUs);
    EXPECT_TRUE(config.ShowResultScreen);
    EXPECT_EQ(config.Restarts, 0);
    EXPECT_FALSE(config.DebugConsoleEnabled());
    EXPECT_FLOAT_EQ(config.RetryTimerSeconds(), 5.0f);
    EXPECT_TRUE(config.ShowLosePanelOnLose());
    EXPECT_TRUE(config.ResultScreenItems().empty());

    GameCoreConfig::ResultScreenItem item;
    EXPECT_EQ(item.m_resultType, GameCoreConfig::ResultScreenItem::ResultScreenType::Undefined);
    // A fresh item takes part in both outcomes, so a config entry has to switch one off to be
    // limited to wins or defeats.
    EXPECT_TRUE(item.m_onWin);
    EXPECT_TRUE(item.m_onDefeat);
    EXPECT_EQ(item.ToString(), "[ResultScreenItem m_resultType=Undefined]");
    item.m_resultType = GameCoreConfig::ResultScreenItem::ResultScreenType::Module;
    item.m_moduleName = "CustomBonusProgressGiftModule";
    EXPECT_EQ(item.ToString(), "[ResultScreenItem m_resultType=Module m_moduleName=CustomBonusProgressGiftModule]");
    // m_moduleName keeps its value from the step above, yet the UiPanel text leaves it out: the
    // result type alone picks which reference ToString() prints.
    item.m_resultType = GameCoreConfig::ResultScreenItem::ResultScreenType::UiPanel;
    item.m_panelReference = ::Modules::Core::Modules::Scripts::References::PanelAssetReference("018c8bcaf74c043b5bb7c08532721969");
    EXPECT_EQ(item.ToString(), "[ResultScreenItem m_resultType=UiPanel m_panelReference=018c8bcaf74c043b5bb7c08532721969]");
}

}  // namespace
}  // namespace gamecore_test
