// The in-level HUD on its shipped template: its stages in order from the weapon choice to the continue button,
// the exit button only from the second level on, and the listeners of one show taken back by its hide, so two
// shows in a row leave as many as one.
#include "screens/game/GamePanel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "framework/ui/signals/PanelSignals.h"
#include "gameconfig/GameSignals.h"
#include "screens/ScreensTestSupport.h"
#include "screens/widgets/ButtonWidget.h"

namespace screens_test {
namespace {

using UI::Panels::GamePanel;
using Stage = GamePanel::Stage;
using HidePanelSignal = Korvo::Modules::Core::Ui::Scripts::Signals::HidePanelSignal;

// Counts as shown when the widget exists, its own object is active and its showed value is true.
// Parents are not looked at, since ActiveSelf covers the object alone.
bool On(const ButtonWidget* button) { return button && button->Object().ActiveSelf() && button->IsShowed().Value(); }

/// A tap on the panel's own button (the menu has buttons of the same names), as the pointer delivers it.
bool Tap(ButtonWidget* widget) {
    // False means no click was sent: no widget, no engine button, or an object inactive in the
    // hierarchy. True means only that the click was delivered, not that a listener answered it.
    engine::Button* button = widget ? widget->Button() : nullptr;
    if (!button || !widget->Object().ActiveInHierarchy()) return false;
    button->OnPointerClick(engine::PointerEventData{});
    return true;
}

struct GamePanelRig : ScreensRig {
    // The index counts from zero, so the default 1 is the second level, the first one where the
    // exit button appears.
    explicit GamePanelRig(int levelIndex = 1) {
        Start([levelIndex](UserModelT& profile) { profile.CurrentLevelIndex().SetValue(levelIndex); });
    }
    // Both counts cover the whole bus, so a test compares them with a value read before its show.
    std::size_t NearWallListeners() { return Bus().SubscriberCount<bool>(Levels::Signals::kOnNearWall); }
    std::size_t HideListeners() { return Bus().SubscriberCount<HidePanelSignal>(); }
};

TEST(GamePanel, GoesFromTheWeaponChoiceThroughPosingAndTheRunToTheContinueButton) {
    GamePanelRig rig;
    int pushes = 0;
    rig.Bus().Subscribe<int>(Levels::Signals::kOnPush, [&](const int&) { ++pushes; });
    GamePanel* panel = rig.Show<GamePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurrentStage(), Stage::created);
    EXPECT_FALSE(On(panel->m_startButton.Get()));
    EXPECT_FALSE(On(panel->m_continueButtonWidget.Get()));
    EXPECT_TRUE(panel->ButSetting()->Object().ActiveSelf()) << "the settings button is on from the first frame";

    panel->ShowWeaponsWidget();
    rig.rt.Step(2);
    EXPECT_EQ(panel->CurrentStage(), Stage::choosing);
    EXPECT_TRUE(On(panel->m_shopButtonWidget.Get()));
    EXPECT_TRUE(On(panel->m_exitButton.Get()));
    EXPECT_FALSE(On(panel->m_startButton.Get()));

    int selected = 0;
    // The stage moves from choosing to posing and the event is raised even though the config
    // passed is null.
    panel->EventWeaponSetSelected.AddListener([&](WeaponSetShopItemConfig*) { ++selected; });
    panel->OnWeaponSelected(nullptr);
    rig.rt.Step(2);
    EXPECT_EQ(panel->CurrentStage(), Stage::posing);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(On(panel->m_startButton.Get()));
    EXPECT_FALSE(panel->m_exitButton->Object().ActiveSelf());
    EXPECT_FALSE(panel->m_shopButtonWidget->IsShowed().Value());
    panel->OnWeaponSelected(nullptr);  // only the choosing stage answers
    EXPECT_EQ(selected, 1);

    // No frame is stepped after this tap, so the push, the running stage and the hiding of the
    // button must all happen within the click.
    ASSERT_TRUE(Tap(panel->m_startButton.Get()));
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(panel->CurrentStage(), Stage::running);
    EXPECT_FALSE(panel->m_startButton->Object().ActiveSelf());
    EXPECT_FALSE(rig.Object("Guide")) << "the hint objects go with the start";
    // Tap returns false here because the start button's object is now inactive, so no second click
    // reaches the panel.
    EXPECT_FALSE(Tap(panel->m_startButton.Get()));
    EXPECT_EQ(pushes, 1);

    int continues = 0;
    panel->EventContinueBtnClicked().AddListener([&] { ++continues; });
    panel->ShowContinueButton();
    rig.rt.Step(2);
    EXPECT_EQ(panel->CurrentStage(), Stage::won);
    EXPECT_TRUE(On(panel->m_continueButtonWidget.Get()));
    ASSERT_TRUE(Tap(panel->m_continueButtonWidget.Get()));
    EXPECT_EQ(continues, 1);
    panel->HideContinueButton();
    EXPECT_FALSE(panel->m_continueButtonWidget->Object().ActiveSelf());
    // Called directly because Tap would stop at the inactive object and leave the panel's own
    // handling of a late click untested.
    panel->m_continueButtonWidget->OnClick();
    EXPECT_EQ(continues, 1) << "a hidden continue button raises nothing";
}

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct ExitCase {
    std::string name;
    int levelIndex;
    bool exitShown;
};
// GoogleTest finds this by argument type; without it a failure would print the case as raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class GamePanelExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(GamePanelExitTest, TheExitButtonComesWithTheWeaponChoiceFromTheSecondLevelOnAndLeavesOnce) {
    GamePanelRig rig(GetParam().levelIndex);
    GamePanel* panel = rig.Show<GamePanel>();
    ASSERT_NE(panel, nullptr);
    int exits = 0;
    panel->EventExitBtnClicked.AddListener([&] { ++exits; });
    panel->ShowWeaponsWidget();
    rig.rt.Step(2);
    EXPECT_EQ(On(panel->m_exitButton.Get()), GetParam().exitShown);
    // Index 0 ends here, because a tap on the missing button would fail the assertions below.
    if (!GetParam().exitShown) return;
    ASSERT_TRUE(Tap(panel->m_exitButton.Get()));
    // The button must still take clicks after the first one, so the count of 1 comes from the
    // removed listener and not from an undelivered tap.
    ASSERT_TRUE(Tap(panel->m_exitButton.Get()));
    EXPECT_EQ(exits, 1) << "the first click removes the exit listener";
    EXPECT_FALSE(panel->WeaponButtonsInteractable());
    EXPECT_FALSE(panel->m_shopButtonWidget->IsInteractable());
}

INSTANTIATE_TEST_SUITE_P(Screens, GamePanelExitTest,
                         ::testing::Values(ExitCase{"FirstLevel", 0, false}, ExitCase{"SecondLevel", 1, true}),
                         [](const auto& info) { return info.param.name; });

TEST(GamePanel, EachShowTakesBackItsListenersWhenItHides) {
    GamePanelRig rig;
    // Read before the first show. With a baseline of n, the two passes must give n+1, n, n+1, n.
    const std::size_t nearWall = rig.NearWallListeners();
    const std::size_t hides = rig.HideListeners();
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        // Fetched anew in each pass, since the panel of the pass before has been hidden.
        GamePanel* panel = rig.Show<GamePanel>();
        ASSERT_NE(panel, nullptr);
        panel->ShowWeaponsWidget();
        EXPECT_EQ(rig.NearWallListeners(), nearWall + 1);
        EXPECT_EQ(rig.HideListeners(), hides + 1);
        EXPECT_EQ(panel->m_exitButton->Button()->OnClick().ListenerCount(), 2u) << "its own click hook and ours";
        rig.Ui().HidePanel<GamePanel>();
        // Hiding takes frames, so the counts are compared only once the panel is gone.
        ASSERT_TRUE(rig.StepUntilGone<GamePanel>());
        EXPECT_EQ(rig.NearWallListeners(), nearWall);
        EXPECT_EQ(rig.HideListeners(), hides);
    }
}

}  // namespace
}  // namespace screens_test
