// What the event's states do with their panels, with two plain test panels standing in for the event's map,
// result, gift and lose panels: which panel a state waits for, and that a panel's call after its state was
// left moves nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameEventTestSupport.h"
#include "event/states/GameEventStates.h"
#include "event/ui/GameEventPanelsData.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanelsGuidProvider.h"
#include "meta/shop/items/AbstractShopItemConfig.h"

namespace Tests::GameEvent {

/// Keeps the data of each show.
class EventTestPanel final : public Korvo::Core::UI::UIPanel {
public:
    static std::vector<Korvo::Core::UI::UIPanelDataPtr>& Shown() {
        static std::vector<Korvo::Core::UI::UIPanelDataPtr> shown;
        return shown;
    }
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data) override {
        Shown().push_back(data);
        UIPanel::Initialize(std::move(data));
    }
    static void Describe(engine::TypeBuilder<EventTestPanel>& t) {
        t.Name("Tests.GameEvent.EventTestPanel").Base<Korvo::Core::UI::UIPanel>();
    }
};

inline const std::string kPanelA = "297acd4e8eec430fafc78efc0cbd1816";
inline const std::string kPanelB = "6aa523a4b1c34932a883652f917a385e";

/// The tables the run has (in their order: the first that names a class wins) with the result and gift panels
/// as A and the map and lose panels B, put ahead of them all.
class EventTestPanels final : public Korvo::Core::UI::UIPanelsGuidProviderAttribute {
public:
    using Names = Korvo::Modules::GameEvent::States::GameEventPanels;
    static Korvo::Core::UI::PanelGuidMap& Table() {
        static Korvo::Core::UI::PanelGuidMap table;
        return table;
    }
    // The name every panel table has.
    static inline const Korvo::Core::UI::PanelGuidMap& Panels = Table();  // NOLINT(readability-identifier-naming)

    static void PutFirst(Korvo::Core::UI::UIPanelsGuidProviders& tables) {
        Table() = {{Names::kResult, kPanelA}, {Names::kLevelGift, kPanelA}, {Names::kMap, kPanelB}, {Names::kLose, kPanelB}};
        for (const auto& provider : tables.Providers())
            for (const auto& [name, guid] : *provider.panels) Table().emplace(name, guid);
        tables.Clear();
        tables.Add<EventTestPanels>("EventTestPanels");
    }
};

}  // namespace Tests::GameEvent

namespace event_states_test {
namespace {

using GE::UI::Panels::GameEventLevelGiftPanelData;
using GE::UI::Panels::GameEventLosePanelData;
using Tests::GameEvent::EventTestPanel;
using Tests::GameEvent::kPanelA;
using Tests::GameEvent::kPanelB;

struct EventPanels : ::testing::Test {
    EventRig rig;

    void Start() {
        engine::TypeOf<EventTestPanel>();
        EventTestPanel::Shown().clear();
        ASSERT_TRUE(rig.flow.Catalogue().Index(fs::path(POSEFIGHT_TEST_DATA) / "event" / "doubles"));
        auto* tables = rig.flow.Project().Resolve<Korvo::Core::UI::UIPanelsGuidProviders>();
        Tests::GameEvent::EventTestPanels::PutFirst(*tables);
        rig.Start();
    }
    Korvo::Core::UI::UIManager& Ui() { return rig.flow.Ui(); }
    bool StepUntilShown(const std::string& guid, bool shown) {
        return rig.flow.rt.StepUntil([&] { return Ui().IsShow(guid) == shown; }, 120);
    }
    /// The data of the last show, as `T`; null when it is not.
    template <class T = GameEventLevelGiftPanelData>
    std::shared_ptr<T> LastData() {
        return EventTestPanel::Shown().empty() ? nullptr : std::dynamic_pointer_cast<T>(EventTestPanel::Shown().back());
    }
};

TEST_F(EventPanels, TheMapShowsItsPanelWhileActiveAndTheResultPanelClosingLeadsBackToTheMap) {
    Start();
    rig.Enter();
    ASSERT_TRUE(StepUntilShown(kPanelB, true)) << "the map panel";
    rig.Play();
    ASSERT_TRUE(StepUntilShown(kPanelB, false)) << "hidden when the map is left";
    rig.Win();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventLevelCompleteState"));
    ASSERT_TRUE(StepUntilShown(kPanelA, true)) << "the result panel (the level has no reward)";

    // Another panel coming and going meanwhile is ignored.
    Ui().ShowPanel(kPanelB);
    ASSERT_TRUE(StepUntilShown(kPanelB, true));
    Ui().HidePanel(kPanelB);
    ASSERT_TRUE(StepUntilShown(kPanelB, false));
    rig.flow.rt.Step(3);
    EXPECT_EQ(rig.EventState(), "GameEventLevelCompleteState");

    Ui().HidePanel(kPanelA);
    ASSERT_TRUE(rig.StepUntilEventState("GameEventMapState"));
    EXPECT_EQ(rig.flow.gameAds.asked.back(), "after_event_result_screen");
}

TEST_F(EventPanels, AWonLevelWithARewardShowsTheGiftPanelWithIt) {
    Start();
    rig.WinTheSecondLevel();
    ASSERT_TRUE(StepUntilShown(kPanelA, true));
    ASSERT_NE(LastData(), nullptr);
    ASSERT_NE(LastData()->ShopItemConfig, nullptr);
    EXPECT_EQ(LastData()->ShopItemConfig->Id(), "WeaponSetShopItemConfig_Nails_Mace-Pair");
}

TEST_F(EventPanels, APanelThatClosesAfterItsStateWasLeftMovesNothing) {
    Start();
    rig.Enter();
    rig.Play();
    rig.Win();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventLevelCompleteState"));
    ASSERT_TRUE(StepUntilShown(kPanelA, true));
    rig.Hub().OnLevelRestart();  // the replay leaves the level complete while its result panel is up
    ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelStartState"));
    Ui().HidePanel(kPanelA);
    ASSERT_TRUE(StepUntilShown(kPanelA, false));
    rig.flow.rt.Step(3);
    EXPECT_EQ(rig.EventState(), "GameEventSubLevelStartState");
}

TEST_F(EventPanels, TheLosePanelsButtonsWorkWhileItsStateIsOnAndNotAfter) {
    Start();
    rig.Enter();
    rig.Play();
    rig.Lose();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventLevelFailState"));
    ASSERT_TRUE(StepUntilShown(kPanelB, true)) << "the lose panel";
    const auto data = LastData<GameEventLosePanelData>();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->EventLevelRestart && data->EventReturnToMenu);
    data->EventLevelRestart();
    ASSERT_TRUE(rig.StepUntilEventState("GameEventSubLevelStartState"));
    data->EventReturnToMenu();  // pressed late: the fail state is gone
    data->EventLevelRestart();
    rig.flow.rt.Step(3);
    EXPECT_EQ(rig.EventState(), "GameEventSubLevelStartState");
    EXPECT_EQ(rig.Sent("event_fail_level").size(), 1u);
}

}  // namespace
}  // namespace event_states_test
