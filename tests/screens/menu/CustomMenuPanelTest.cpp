// The main menu on its shipped template: what its show does in order (the buttons, the coin counter now or once
// the covering curtain has opened, the level number on the start button and in "CurrentLevelIndex_L", the
// event button, the rate-us offer only after a completed level with the offer on), its one start, and the
// settings module giving the buttons back when it closes.
#include "screens/menu/CustomMenuPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "event/data/GameEventDataModel.h"
#include "framework/ui/transition/TransactPanel.h"
#include "framework/ui/transition/TransactPanelExtension.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/ui/MenuPanel.h"
#include "screens/ScreensTestSupport.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/settings/SettingsPanel.h"
#include "screens/widgets/ButtonWidget.h"

// The timed event's button as the menu sees it: it may begin the event while it sets itself up.
namespace ScreensTests {
// Stands in for the timed event's button in two roles: a ButtonWidget, so it fits the menu's own
// field, and an IGameEventButtonWidget, so the menu can talk to it about the event. It acts on
// nothing by itself; it counts calls and keeps the listener it is handed, which the tests read
// back after a show or a hide.
class EventButton final : public ::ButtonWidget, public IGameEventButtonWidget {
public:
    bool begun = false;
    bool beginsOnInit = false;
    int inits = 0;
    int hides = 0;
    IGameEventClickListener* listener = nullptr;

    bool IsGameEventHasBegun() const override { return begun; }
    void SetGameEventClickListener(IGameEventClickListener* l) override { listener = l; }
    void InitButton() override {
        ++inits;
        // Begins the event in the middle of the menu's show. With beginsOnInit false, begun keeps
        // whatever value it had.
        if (beginsOnInit) begun = true;
    }
    // Counts the call and leaves the object active, so the inactive state checked in the hide test
    // has to come from outside this override.
    void CustomHideWidget(bool) override { ++hides; }

    // Both the base and the interface are declared to the engine's type system, because the test
    // stores this object through a ButtonWidget handle while the menu uses it through the
    // interface.
    static void Describe(engine::TypeBuilder<EventButton>& t) {
        t.Name("ScreensTests.EventButton").Base<::ButtonWidget>().Interface<IGameEventButtonWidget>();
    }
};

// Replaces the game flow's end-of-state hook for menus built by MakeMenu. It counts completions
// and does not raise its event, so a tapped start ends at the counter and no level is entered.
class StateComplete final : public Korvo::GameCore::Gameplay::Interfaces::IStateComplete {
public:
    int completes = 0;
    Korvo::GameCore::Gameplay::GameFlowEvent& OnStateCompleteEvent() override { return m_event; }
    void OnStateComplete() override { ++completes; }

private:
    Korvo::GameCore::Gameplay::GameFlowEvent m_event;
};
}  // namespace ScreensTests

namespace screens_test {
namespace {

using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
using MenuPanelData = Korvo::GameCore::UI::Data::MenuPanelData;
using Korvo::TransactScreen::UI::Panels::TransactPanel;
using Korvo::TransactScreen::UI::Panels::TransactPanelExtension;
// RateUsOffers compares whole log entries with this text, so it has to match the logged line
// character for character.
constexpr const char* kRateUsWarning = "m_modulesController.TryShowModule(RateUsModule);";

struct MenuRig : ScreensRig {
    ScreensTests::StateComplete stateComplete;
    CustomMenuPanel* menu = nullptr;

    // Requests the fake's type description up front, before a test adds the component to a scene
    // object.
    MenuRig() { engine::TypeOf<ScreensTests::EventButton>(); }

    /// The menu shown by the game flow on a profile past the first level.
    void StartAtTheMenu(int levelIndex = 1) {
        // The stored index counts from zero while the label counts from one: the default 1 here is
        // shown as "Level 2".
        Start([levelIndex](UserModelT& profile) { profile.CurrentLevelIndex().SetValue(levelIndex); });
        // A timeout is recorded without ending the test, so menu can still be null afterwards.
        EXPECT_TRUE(rt.StepUntil([&] { return Ui().IsShow<CustomMenuPanel>(); }, 240)) << "the menu did not show";
        menu = Ui().TryGetPanel<CustomMenuPanel>();
    }
    /// A menu made from its template by the test (not through the panel manager), with the start button's
    /// completion counted, and shown with `data`. `setup` runs before the show.
    CustomMenuPanel* MakeMenu(bool levelCompleted, const std::function<void(CustomMenuPanel&)>& setup = nullptr) {
        // Bound before the template is instantiated, so that what the menu resolves from then on
        // is the counting fake.
        Project().Rebind<Korvo::GameCore::Gameplay::Interfaces::IStateComplete>().FromInstance(&stateComplete);
        engine::SceneObject* root = Instantiate("UI/CustomMenuPanel");
        menu = root ? root->GetComponent<CustomMenuPanel>() : nullptr;
        // A missing template or component gives null, and neither setup nor the show runs.
        if (!menu) return nullptr;
        // The event's window still counts down, as the start-up waiter leaves it: the menu's own event button
        // begins nothing during these shows.
        if (auto* events = Project().TryResolve<Korvo::Modules::GameEvent::Data::GameEventDataModel>())
            if (auto* record = events->Data(); record && !record->IsStartCountingDownToGameEvent) {
                // Reached only when no countdown is running; one that is already under way keeps
                // its start time. The new start lies 24 hours ahead, far beyond the few steps
                // these tests run.
                record->IsStartCountingDownToGameEvent = true;
                record->EventStartDateTime = framework::DateTime::Now() + framework::TimeSpan::FromHours(24);
            }
        // Runs after the menu object exists but before Initialize and ShowPanel, so a button
        // placed in its field here is already there when the show sets it up.
        if (setup) setup(*menu);
        menu->Initialize(std::make_shared<MenuPanelData>(levelCompleted));
        menu->ShowPanel();
        return menu;
    }
    // Returns a reference into the loaded asset, not a copy, so a write through it changes the
    // configuration that other readers of that asset see. The catalogue must hold the key.
    Korvo::GameCore::Model::GameCoreConfig& Config() {
        auto* asset = dynamic_cast<engine::ConfigAsset*>(Catalogue().LoadNow(*Catalogue().Find("GameCore/GameCoreConfig")));
        return *asset->As<Korvo::GameCore::Model::GameCoreConfig>();
    }
    engine::Button* StartButton() const { return Find(*menu, "Content/StartButton")->GetComponent<engine::Button>(); }
    engine::Button* Settings() const { return Find(*menu, "Content/SettingsButton")->GetComponent<engine::Button>(); }
    std::string LevelLabel() const { return TextOf(Find(*menu, "Content/StartButton/Face/LevelLabel")); }
    // Counts over the whole log, so the figure is a running total: an unchanged value after a
    // later action means no further offer was made.
    int RateUsOffers() {
        int n = 0;
        for (const auto& e : rt.Log().Entries())
            if (e.text == kRateUsWarning) ++n;
        return n;
    }
    bool CoinsShownOrComing() {
        // A counter that exists in the scene but is not yet shown also counts, which makes a false
        // result stronger: its creation has not even begun.
        return Ui().IsShow<CustomCoinsPanel>() || !rt.Rt().Get<engine::SceneWorld>().FindObjectsOfType<CustomCoinsPanel>().empty();
    }
};

TEST(CustomMenuPanel, AfterLoadingTheMenuShowsTheNextLevelTheCoinCounterAndItsButtons) {
    MenuRig rig;
    rig.StartAtTheMenu();
    ASSERT_NE(rig.menu, nullptr);
    EXPECT_EQ(rig.LevelLabel(), "Level 2");
    // The fallback of -1 tells a key that was never written from a wrong number.
    EXPECT_EQ(rig.Prefs().GetInt(CustomMenuPanel::kLevelIndexKey, -1), 2);
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<CustomCoinsPanel>(); }, 60));
    EXPECT_TRUE(rig.StartButton()->Interactable());
    EXPECT_TRUE(rig.Settings()->Interactable());
    EXPECT_EQ(rig.RateUsOffers(), 0) << "no completed level before the first menu";
}

TEST(CustomMenuPanel, OnTheFirstLevelItCarriesLevelOne) {
    MenuRig rig;
    // No profile setup is passed, so the level index stays at its starting value, which the label
    // shows as 1.
    rig.Start();
    rig.MakeMenu(false);
    EXPECT_EQ(rig.LevelLabel(), "Level 1");
    EXPECT_EQ(rig.Prefs().GetInt(CustomMenuPanel::kLevelIndexKey, -1), 1);
}

// The coin counter during the show, or only once a covering curtain has finished opening.
enum class Curtain { None, Open, Covering };
struct CurtainCase {
    const char* name;
    Curtain curtain;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the struct's raw bytes.
void PrintTo(const CurtainCase& c, std::ostream* os) { *os << c.name; }
class MenuCoins : public ::testing::TestWithParam<CurtainCase> {};

TEST_P(MenuCoins, TheCounterWaitsOnlyForACoveringCurtain) {
    MenuRig rig;
    rig.Start();
    if (GetParam().curtain != Curtain::None) {
        // The curtain comes up open; closing it then plays its close animation, at whose end it covers.
        TransactPanelExtension::SetTransactPanelOpen(rig.Ui(), true);
        ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<TransactPanel>(); }, 240));
        // Closing is requested only after the curtain has come up, so the close starts from an
        // open curtain.
        if (GetParam().curtain == Curtain::Covering) TransactPanelExtension::SetTransactPanelOpen(rig.Ui(), false);
        ASSERT_TRUE(rig.rt.StepUntil(
            [&] {
                auto* c = rig.Ui().TryGetPanel<TransactPanel>();
                const bool covering = GetParam().curtain == Curtain::Covering;
                // The two flags are opposites at rest: an open curtain needs IsOpen true and
                // IsShow false, a covering one IsOpen false and IsShow true. Waiting for both
                // keeps the menu from being shown while the curtain is still moving.
                return c && c->IsOpen() == !covering && c->IsShow() == covering;
            },
            240));
    }
    // The level counts as completed so that the offer is due, which lets the covering case check
    // that it is not made again when the curtain opens.
    rig.MakeMenu(true);
    rig.rt.Step(2);
    if (GetParam().curtain != Curtain::Covering) {
        EXPECT_TRUE(rig.CoinsShownOrComing());
        return;
    }
    // With the two steps above, the counter has had 32 steps to appear, so its absence is not just
    // a matter of too little time.
    rig.rt.Step(30);
    EXPECT_FALSE(rig.CoinsShownOrComing()) << "the curtain covers the screen";
    EXPECT_EQ(rig.RateUsOffers(), 1) << "the offer is decided at the end of the show";
    TransactPanelExtension::SetTransactPanelOpen(rig.Ui(), true);
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.CoinsShownOrComing(); }, 240));
    EXPECT_EQ(rig.RateUsOffers(), 1) << "the curtain's opening finds the offer tried";
}

INSTANTIATE_TEST_SUITE_P(CustomMenuPanel, MenuCoins,
                         ::testing::Values(CurtainCase{"NoCurtain", Curtain::None}, CurtainCase{"AnOpenCurtain", Curtain::Open},
                                           CurtainCase{"ACoveringCurtain", Curtain::Covering}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rate-us offer: only after a completed level, with the offer on, and not in a show that begins the event.
struct RateUsCase {
    const char* name;
    bool levelCompleted;
    bool showRateUs;
    bool eventBegins;
    // Rate-us lines expected in the log after one show.
    int offers;
};
void PrintTo(const RateUsCase& c, std::ostream* os) { *os << c.name; }
class MenuRateUs : public ::testing::TestWithParam<RateUsCase> {};

TEST_P(MenuRateUs, IsOfferedOnlyWhenBothConditionsHold) {
    const RateUsCase& c = GetParam();
    MenuRig rig;
    rig.Start();
    // Set before the menu is made, because the offer is decided during the show.
    rig.Config().ShowRateUs = c.showRateUs;
    ScreensTests::EventButton* eventButton = nullptr;
    rig.MakeMenu(c.levelCompleted, [&](CustomMenuPanel& menu) {
        eventButton = rig.rt.Create("EventButton", &menu.GetTransform())->AddComponent<ScreensTests::EventButton>();
        eventButton->beginsOnInit = c.eventBegins;
        // The field is reached by its registered name through the type description, so the string
        // must follow a rename of the member. The handle is written at the address computed from
        // the menu's typed self pointer.
        const engine::FieldInfo* field = menu.Type()->FindField("m_gameEventButtonWidget");
        *static_cast<engine::Handle<::ButtonWidget>*>(field->Address(menu.TypedSelf())) = eventButton;
    });
    // No step is run after MakeMenu, so the offer must already have been decided when ShowPanel
    // returns.
    EXPECT_EQ(rig.RateUsOffers(), c.offers);
    EXPECT_EQ(eventButton->inits, 1);
    // The cast turns the panel pointer into its listener base, the type the button was handed.
    EXPECT_EQ(eventButton->listener, static_cast<IGameEventClickListener*>(rig.menu));
    // Holds in the rows without an offer too: the flag is used up by the show, whatever the
    // outcome.
    EXPECT_FALSE(rig.menu->IsShowRateUs()) << "one try per show";
    // Puts the flag back, since Config() changed the loaded asset itself.
    rig.Config().ShowRateUs = true;
}

// The last row meets both conditions, a completed level and the offer switched on, yet expects 0
// because InitButton begins the event during that show.
INSTANTIATE_TEST_SUITE_P(
    CustomMenuPanel, MenuRateUs,
    ::testing::Values(RateUsCase{"ACompletedLevel", true, true, false, 1},
                      RateUsCase{"NoCompletedLevel", false, true, false, 0},
                      RateUsCase{"TheOfferSwitchedOff", true, false, false, 0},
                      RateUsCase{"AShowThatBeginsTheEvent", true, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomMenuPanel, AStartIsTakenOnceAndTurnsEveryButtonOff) {
    MenuRig rig;
    rig.Start();
    rig.MakeMenu(false);
    // Taken as a baseline, so that sounds played before the taps do not count.
    const int clicks = rig.Played("Click");
    rig.Click("StartButton");
    rig.Click("StartButton");
    EXPECT_EQ(rig.stateComplete.completes, 1);
    EXPECT_FALSE(rig.StartButton()->Interactable());
    EXPECT_FALSE(rig.Settings()->Interactable());
    EXPECT_EQ(rig.Played("Click"), clicks + 1) << "one click sound";
    // The event button's click leads to the same start, so after the start button was used it must
    // not complete the state a second time.
    rig.menu->OnGameEventClick();
    EXPECT_EQ(rig.stateComplete.completes, 1);
}

TEST(CustomMenuPanel, StartRunsTheLevelFlow) {
    MenuRig rig;
    // This path keeps the real game flow bound instead of the counting fake, so the tap can carry
    // on into the level's start state.
    rig.StartAtTheMenu();
    rig.Click("StartButton");
    EXPECT_TRUE(rig.rt.StepUntil([&] { return !rig.Ui().TryGetPanel<CustomMenuPanel>(); }, 240)) << "the menu goes";
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "Game flow: entered CustomLevelStartState"));
}

TEST(CustomMenuPanel, OnlyTheSettingsModulesHideGivesTheButtonsBack) {
    MenuRig rig;
    rig.StartAtTheMenu();
    rig.Overlay().SetHTState(false);
    // The baseline for a balanced count: opening the settings adds one hide and closing them takes
    // it away again.
    const int hides = rig.Overlay().HtNumber();
    rig.Click("SettingsButton");
    EXPECT_FALSE(rig.StartButton()->Interactable());
    EXPECT_EQ(rig.Overlay().HtNumber(), hides + 1) << "one more hide of the cross-promotion frame";
    using SettingsPanel = Korvo::Modules::SettingsPanel::UI::Panels::SettingsPanel;
    ASSERT_TRUE(rig.rt.StepUntil([&] { return rig.Ui().IsShow<SettingsPanel>(); }, 120));
    // Another module hiding changes nothing.
    auto* other = rig.Modules().Container().TryGetModule("CustomGameCoreModule");
    ASSERT_NE(other, nullptr);
    // Raises the shared hide event by hand for a different module while the settings are still
    // open, showing that the menu checks which module was hidden.
    rig.Modules().OnModuleHideEvent.Invoke(other);
    EXPECT_FALSE(rig.StartButton()->Interactable());
    rig.Click("SettingsCloseButton");
    EXPECT_TRUE(rig.rt.StepUntil([&] { return rig.StartButton()->Interactable(); }, 120));
    EXPECT_TRUE(rig.Settings()->Interactable());
    // Back at the baseline, so the hide made on opening was undone exactly once.
    EXPECT_EQ(rig.Overlay().HtNumber(), hides);
}

TEST(CustomMenuPanel, ItsHideTurnsTheStartButtonOffAndHidesTheEventButton) {
    MenuRig rig;
    rig.Start();
    ScreensTests::EventButton* eventButton = nullptr;
    rig.MakeMenu(false, [&](CustomMenuPanel& menu) {
        eventButton = rig.rt.Create("EventButton", &menu.GetTransform())->AddComponent<ScreensTests::EventButton>();
        const engine::FieldInfo* field = menu.Type()->FindField("m_gameEventButtonWidget");
        *static_cast<engine::Handle<::ButtonWidget>*>(field->Address(menu.TypedSelf())) = eventButton;
    });
    rig.menu->HidePanel();
    // Checked straight after HidePanel with no step in between: the button's object itself is
    // inactive, not merely closed to input.
    EXPECT_FALSE(rig.Find(*rig.menu, "Content/StartButton")->ActiveSelf());
    EXPECT_EQ(eventButton->hides, 1);
    EXPECT_FALSE(eventButton->Object().ActiveSelf());
}

}  // namespace
}  // namespace screens_test
