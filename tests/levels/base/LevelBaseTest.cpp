// The level base: the global slow motion with its proportional fixed step and its restore when the level goes,
// and the hand-over of the sub-level's result to the game flow.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/platform/DebugConsole.h"
#include "framework/ads/IAds.h"
#include "publisher/PublisherServices.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "gamecore/results/widgets/ResultWidgets.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "gamecore/gameplay/GameCoreDataModel.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "levels/LevelsTypes.h"
#include "levels/base/AbstractCustomLevelInfo.h"
#include "levels/base/IGameCameras.h"
#include "levels/base/IGamePanel.h"
#include "engine/render/Camera.h"
#include "modules/model/user/User.h"

namespace {

using Mono::CustomLevels::AbstractCustomLevelInfo;
using Mono::CustomLevels::IGamePanel;
using UserT = ::Modules::Core::Modules::Scripts::Model::User::User;
using GameFlowEvent = Korvo::GameCore::Gameplay::GameFlowEvent;

/// Counts what the level reports to the game flow.
class FakeLevelResult final : public Korvo::GameCore::Gameplay::Interfaces::ILevelResult {
public:
    // All three events hand out the same m_event, and the fake never raises it. The tests read the
    // reports from the counters instead, so calling a report method here notifies no listener.
    GameFlowEvent& OnLevelCompleteEvent() override { return m_event; }
    GameFlowEvent& OnLevelRestartEvent() override { return m_event; }
    GameFlowEvent& OnLevelFailEvent() override { return m_event; }
    void OnLevelComplete() override { ++completes; }
    // A restart leaves no trace: neither counter moves, so a test that cares about restarts needs
    // a counter of its own.
    void OnLevelRestart() override {}
    void OnLevelFail() override { ++fails; }

    int completes = 0;
    int fails = 0;

private:
    GameFlowEvent m_event;
};

/// A game panel that records the continue button.
class FakeGamePanel final : public engine::Component, public IGamePanel {
public:
    engine::ListenerList<>& EventContinueBtnClicked() override { return m_clicked; }
    void ShowContinueButton() override { ++shows; }
    void HideContinueButton() override { ++hides; }
    // Invokes whoever is subscribed at that moment, directly in the call. Tests can therefore
    // check the effect of a click on the next line, and a click after the level has unsubscribed
    // must change nothing.
    void Click() { m_clicked.Invoke(); }

    int shows = 0;
    int hides = 0;

    static void Describe(engine::TypeBuilder<FakeGamePanel>& t) { t.Name("Tests.Levels.FakeGamePanel"); }

private:
    engine::ListenerList<> m_clicked;
};

/// A level of `subLevels` sub-levels whose game panel the test decides.
class TestLevel final : public AbstractCustomLevelInfo {
public:
    // The tests set this before Initialize, so the config built by InitCurrentLevelConfig has the
    // right length when the level judges whether a sub-level is the last.
    int subLevels = 1;
    // Not owned here. Null stands for a game scene without a panel, and FindGamePanel passes that
    // null on to the level.
    FakeGamePanel* panel = nullptr;
    std::string lightingScene;  // blank: the level loads none
    int kills = 0;
    int pushes = 0;

    static void Describe(engine::TypeBuilder<TestLevel>& t) {
        t.Name("Tests.Levels.LevelBaseLevel").Base<AbstractCustomLevelInfo>();
    }

protected:
    void InitCurrentLevelConfig() override {
        // Starts from an empty config, so a repeated call cannot pile up sub-levels. With
        // subLevels = 3 the list becomes sub0, sub1, sub2, and the last index is 2.
        m_currentLevelConfig = {};
        for (int i = 0; i < subLevels; ++i) m_currentLevelConfig.SubLevels.push_back("sub" + std::to_string(i));
    }
    IGamePanel* FindGamePanel() const override { return panel; }
    std::string GetLightningEnvironmentSceneName() const override { return lightingScene; }
    // The person is ignored, which is why FireAll can send a null one.
    void OnPersonKilled(Mono::Person::PersonBase*) override { ++kills; }
    void OnPush(int) override { ++pushes; }
};

class LevelBaseFixture : public ::testing::Test {
protected:
    // The order matters: types are registered before components of those types are created, and
    // the bindings exist before the level is injected. A fixture or test that binds more
    // afterwards has to inject the level again, as the derived ones below do.
    LevelBaseFixture() {
        engine::RegisterEngineTypes();
        Fighters::RegisterFightersTypes();
        Levels::RegisterLevelsTypes();
        engine::TypeOf<TestLevel>();
        engine::TypeOf<FakeGamePanel>();
        Container().Bind<Korvo::GameCore::Gameplay::Interfaces::ILevelResult>().FromInstance(&result);
        Container().Bind<UserT>().FromInstance(&user);
        Container().Bind<Korvo::GameCore::Main::DataModel>().FromInstance(&gameCoreData);
        level = rt.Create("Level")->AddComponent<TestLevel>();
        // Levels are injected by hand after AddComponent; every later level created in these tests
        // gets the same explicit call before its Initialize.
        Container().Inject(*level);
    }

    engine::Container& Container() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    engine::Clock& Clock() { return rt.Time(); }

    engine::TestRuntime rt;
    FakeLevelResult result;
    UserT user;
    Korvo::GameCore::Main::DataModel gameCoreData;
    TestLevel* level = nullptr;
};

// ---- slow motion ----

using TimeScaleTest = LevelBaseFixture;

// Checks that the fixed step stays equal to the captured step times the current scale, during the
// tween as well as at its ends: step * 0.3 in slow motion, and the plain step once the scale is 1
// again.
TEST_F(TimeScaleTest, FixedStepFollowsTheScaleDownToSlowMotionAndBack) {
    level->Initialize(nullptr);
    const float step = Clock().FixedDeltaTime();
    ASSERT_FLOAT_EQ(level->CapturedFixedDeltaTime(), step);

    int completed = 0;
    level->SetTimeScale(0.3f, 0.5f, engine::Ease::Linear, [&] { ++completed; });
    // Few enough frames to stop inside the half-second tween. The two bounds below prove that it
    // has started and has not yet arrived.
    rt.Step(3);
    const float midway = Clock().TimeScale();
    EXPECT_LT(midway, 1.0f);
    EXPECT_GT(midway, 0.3f);
    // Compared with the scale just read rather than a computed midpoint, so the check holds
    // whatever the length of a frame.
    EXPECT_NEAR(Clock().FixedDeltaTime(), step * midway, 1e-6f);

    ASSERT_TRUE(rt.StepUntil([&] { return completed == 1; }));
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 0.3f);
    EXPECT_NEAR(Clock().FixedDeltaTime(), step * 0.3f, 1e-6f);
    EXPECT_FALSE(level->IsTimeScaleTweenRunning());

    // The counter is shared by both tweens, so the way back is finished when it reads 2, not 1.
    level->SetTimeScale(1.0f, 0.5f, engine::Ease::Linear, [&] { ++completed; });
    ASSERT_TRUE(rt.StepUntil([&] { return completed == 2; }));
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_NEAR(Clock().FixedDeltaTime(), step, 1e-6f);
}

TEST_F(TimeScaleTest, ANewTweenKillsTheRunningOneWithoutItsCompletion) {
    level->Initialize(nullptr);
    int first = 0;
    int second = 0;
    level->SetTimeScale(0.3f, 1.0f, engine::Ease::Linear, [&] { ++first; });
    rt.Step(2);
    // Starts while the one-second tween is still under way, and aims at a different scale so that
    // the end value tells which tween won.
    level->SetTimeScale(0.5f, 0.2f, engine::Ease::Linear, [&] { ++second; });
    ASSERT_TRUE(rt.StepUntil([&] { return second == 1; }));
    // Two more seconds outlast the first tween's whole duration. Had it survived, its callback
    // would have counted and the scale would have ended at 0.3 instead of 0.5.
    rt.StepSeconds(2.0);
    EXPECT_EQ(first, 0);
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 0.5f);
}

/// How far the slow motion got before the level was de-initialized.
struct RestoreCase {
    std::string name;
    bool letItFinish;  // the tween reached 0.3 and stopped, or was still running
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class TimeScaleRestoreTest : public LevelBaseFixture, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(TimeScaleRestoreTest, DeInitializeLeavesNormalSpeedAndTheCapturedStep) {
    // The step is set before Initialize because that is when the level captures it. In slow motion
    // at 0.3 it shrinks to 0.003, and DeInitialize must bring back 0.01, the captured value, not
    // some built-in default.
    Clock().SetFixedDeltaTime(0.01f);
    level->Initialize(nullptr);
    int completed = 0;
    level->SetTimeScale(0.3f, 0.5f, engine::Ease::Linear, [&] { ++completed; });
    // A finished tween leaves the scale resting at 0.3 with nothing left to kill, while three
    // frames leave a live tween that DeInitialize has to stop as well. Both must end in the same
    // restored state.
    if (GetParam().letItFinish) ASSERT_TRUE(rt.StepUntil([&] { return completed == 1; }));
    else rt.Step(3);
    // Guards the test itself: if the clock were still at normal speed, the restore checks below
    // would pass without any restore.
    ASSERT_LT(Clock().TimeScale(), 1.0f);

    level->DeInitialize();
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Clock().FixedDeltaTime(), 0.01f);
    rt.StepSeconds(1.0);  // a killed tween writes nothing more
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1.0f);
    EXPECT_FALSE(level->IsTimeScaleTweenRunning());
}

// The generator makes the case names part of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Levels, TimeScaleRestoreTest,
                         ::testing::Values(RestoreCase{"TweenRunning", false}, RestoreCase{"TweenFinished", true}),
                         [](const auto& info) { return info.param.name; });

// The counterpart of the restore test: the level resets the scale when it has slowed the clock
// itself, and here it never called SetTimeScale, so 0.5 must survive.
TEST_F(TimeScaleTest, DeInitializeWithoutSlowMotionLeavesTheClockAlone) {
    level->Initialize(nullptr);
    Clock().SetTimeScale(0.5f);  // someone else's choice, not this level's
    level->DeInitialize();
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 0.5f);
}

// ---- the result hand-over ----

struct ResultCase {
    std::string name;
    bool isWin;
    // Counted from zero: with 3 sub-levels, index 2 is the last one and index 1 still has one to
    // follow.
    int subLevel;    // the profile's current sub-level
    int subLevels;   // sub-levels of the current level
    bool hasPanel;
    int shows;       // continue buttons shown
    int completesBeforeClick;  // level completes reported before any click
    int completesAfterClick;   // after the click (or, without a panel, after the curtain's second)
    // Checked both right after the result and again at the end, so a late failure report would be
    // caught too.
    int fails;
    // Set for the win before the last sub-level that finds no panel to show the continue button
    // on.
    bool expectError;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultHandOverTest : public LevelBaseFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultHandOverTest, ReportsToTheGameFlow) {
    const ResultCase& c = GetParam();
    // Without a panel the pointer stays null, and the checks below count zero shown buttons for
    // it.
    FakeGamePanel* panel = c.hasPanel ? rt.Create("GamePanel")->AddComponent<FakeGamePanel>() : nullptr;
    level->panel = panel;
    level->subLevels = c.subLevels;
    // The profile's sub-level, the panel and the sub-level count are all in place before
    // Initialize and AcceptResult, since the hand-over depends on them together.
    user.Data()->CurrentSubLevel().SetValue(c.subLevel);
    level->Initialize(nullptr);
    // Announced before AcceptResult, because the message is logged on the way from there.
    if (c.expectError) rt.ExpectError("no game panel for the continue button");

    level->AcceptResult(c.isWin, 0.0f);
    // With a delay of 0, one frame is enough for the result to be handed over. A loss and a win on
    // the last sub-level are reported by now; a win before the last is not.
    rt.Step();
    EXPECT_EQ(gameCoreData.LastSessionData()->IsWin, c.isWin);
    EXPECT_EQ(result.fails, c.fails);
    EXPECT_EQ(panel ? panel->shows : 0, c.shows);
    EXPECT_EQ(result.completes, c.completesBeforeClick);

    // Entered just by the case that shows the button. It waits 3 s in vain, clicks, finds nothing
    // reported 0.5 s later, and clicks again before the common wait below.
    if (panel && panel->shows) {
        rt.StepSeconds(3.0);
        EXPECT_EQ(result.completes, 0) << "a win before the last sub-level waits for the continue button";
        panel->Click();
        // Read straight after the click, with no frame in between: the button must go at once,
        // although the report comes later.
        EXPECT_EQ(panel->hides, 1);
        rt.StepSeconds(0.5);
        EXPECT_EQ(result.completes, 0) << "the game flow moves on only after the curtain's second";
        panel->Click();  // the level listens no more
    }
    // Added to the 0.5 s above, this makes 2 s since the first click, well past the curtain's
    // second. Without a panel there was no click, and the 1.5 s cover the curtain on their own.
    rt.StepSeconds(1.5);
    EXPECT_EQ(result.completes, c.completesAfterClick);
    EXPECT_EQ(result.fails, c.fails);
    if (panel) {
        // One show must be matched by one hide, and no show by none. A second click still heard by
        // the level would make it two hides to one show.
        EXPECT_EQ(panel->hides, panel->shows);
    }
}

// The rows cover a loss, a win with sub-levels to follow, with and without a panel, and a win on
// the last sub-level. WinOnlySubLevel has index 0 of 1, so it is last too and reports at once,
// needing no panel and logging no error.
INSTANTIATE_TEST_SUITE_P(
    Levels, ResultHandOverTest,
    ::testing::Values(ResultCase{"Loss", false, 0, 3, true, 0, 0, 0, 1, false},
                      ResultCase{"WinBeforeLastWithPanel", true, 1, 3, true, 1, 0, 1, 0, false},
                      ResultCase{"WinBeforeLastWithoutPanel", true, 0, 3, false, 0, 0, 1, 0, true},
                      ResultCase{"WinOnLast", true, 2, 3, true, 0, 1, 1, 0, false},
                      ResultCase{"WinOnlySubLevel", true, 0, 1, false, 0, 1, 1, 0, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(LevelBaseFixture, ADelayedResultCountsGameTimeAndTheDamagingPropsGoAtOnce) {
    engine::SceneObject* props = rt.Create("DamageObjects");
    engine::SceneObject* saw = rt.Create("Saw", &props->GetTransform());
    // A grandchild of the props, there to show how deep the switching off goes.
    engine::SceneObject* blade = rt.Create("Blade", &saw->GetTransform());
    level->m_damageObjects = props;
    level->Initialize(nullptr);
    // Set on the clock directly and after Initialize, so half speed comes from outside the level
    // and the delay is measured against it.
    Clock().SetTimeScale(0.5f);

    level->AcceptResult(false, 1.0f);
    // No frame has passed yet: the props are off as soon as the result is accepted, while the
    // report itself waits out the delay.
    EXPECT_FALSE(saw->ActiveSelf());
    // ActiveSelf is the object's own flag, so the blade still reads true although its parent is
    // off.
    EXPECT_TRUE(blade->ActiveSelf()) << "only the direct children are switched off";
    EXPECT_TRUE(props->ActiveSelf());
    rt.StepSeconds(1.5);  // 0.75 s of game time
    EXPECT_EQ(result.fails, 0);
    // Now 2.5 s of real time have passed, which is 1.25 s of game time, so the one-second delay is
    // over.
    rt.StepSeconds(1.0);
    EXPECT_EQ(result.fails, 1);
    Clock().SetTimeScale(1.0f);
}

TEST_F(LevelBaseFixture, AContinueClickAfterTheLevelIsGoneDoesNothing) {
    FakeGamePanel* panel = rt.Create("GamePanel")->AddComponent<FakeGamePanel>();
    level->panel = panel;
    // With a second sub-level to follow, the win has to wait for the button, which gives the test
    // a pending click to work with.
    level->subLevels = 2;
    level->Initialize(nullptr);
    level->AcceptResult(true, 0.0f);
    rt.Step();
    ASSERT_EQ(panel->shows, 1);
    level->DeInitialize();
    panel->Click();
    // Longer than the curtain's second, so a report set off by the late click would have arrived.
    // No hide either means the click did not reach the level at all.
    rt.StepSeconds(2.0);
    EXPECT_EQ(result.completes, 0);
    EXPECT_EQ(panel->hides, 0);
}

// ---- what lives between initialize and de-initialize ----

class LevelLifetimeTest : public LevelBaseFixture {
protected:
    // The installer runs first because Bus() resolves the bus from the container, and the signals
    // are declared before a level can be injected with that bus and subscribe to them.
    LevelLifetimeTest() {
        engine::SignalBusInstaller::Install(Container());
        Levels::Signals::DeclareGameSignals(Bus());
        Bus().DeclareSignal<Korvo::GameCore::Gameplay::SessionArgsPtr>().OptionalSubscribers();
        Container().Bind<GameDataModelT>().FromInstance(&gameData);
        Container().Inject(*level);  // again, now with the bus and the game data
    }
    using GameDataModelT = ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;
    engine::SignalBus& Bus() { return *Container().Resolve<engine::SignalBus>(); }
    // The level comes back injected but not initialized, so the caller can still set its fields,
    // such as the camera clear mode, before Initialize.
    TestLevel* MakeLevel() {
        TestLevel* next = rt.Create("Level")->AddComponent<TestLevel>();
        Container().Inject(*next);
        return next;
    }
    // Fires each signal once, so every listening level gains exactly one kill and one push, and a
    // level that has stopped listening gains none.
    void FireAll() {
        Bus().Fire<Levels::Signals::PersonKilledPayload>(Levels::Signals::kPersonKilled, nullptr);
        Bus().Fire<int>(Levels::Signals::kOnPush, 0);
    }

    GameDataModelT gameData;
};

TEST_F(LevelLifetimeTest, TwoSubLevelsInTurnEachHearTheSignalsAndAreTheCurrentLevelOnlyWhileShown) {
    level->Initialize(nullptr);
    EXPECT_EQ(gameData.AbstractCustomLevelInfo(), level);
    FireAll();
    EXPECT_EQ(level->kills, 1);
    EXPECT_EQ(level->pushes, 1);

    // Set by hand because no result is accepted here; the level must copy this flag into the
    // title's data when the session arguments come by.
    level->IsWin = true;
    auto args = std::make_shared<Korvo::GameCore::Gameplay::SessionArgs>();
    // The arguments travel as a shared pointer, so what the level writes into them while the
    // signal is fired can be read here afterwards.
    Bus().Fire(args);
    EXPECT_TRUE(args->GetOrCreateWidgetArgs<Korvo::ResultScreen::UI::Widgets::ResultTitleWidgetData>()->IsWin);

    level->DeInitialize();
    // Checked before the next level exists: the outgoing level must clear the entry itself, not
    // leave it to be overwritten.
    EXPECT_EQ(gameData.AbstractCustomLevelInfo(), nullptr);
    TestLevel* next = MakeLevel();
    next->Initialize(nullptr);
    EXPECT_EQ(gameData.AbstractCustomLevelInfo(), next);
    // The second round tells the two levels apart: the old one must stay at 1 from the first
    // round, and the new one must reach 1.
    FireAll();
    EXPECT_EQ(level->kills, 1) << "the hidden level listens no more";
    EXPECT_EQ(next->kills, 1);
    EXPECT_EQ(next->pushes, 1);
    next->DeInitialize();
    EXPECT_EQ(gameData.AbstractCustomLevelInfo(), nullptr);
}

TEST_F(LevelLifetimeTest, ALightingSceneMissingFromTheContentIsAWarningAndNothingLoads) {
    level->lightingScene = "Scene_Nowhere";
    level->Initialize(nullptr);
    // Some frames pass so that a load started by mistake could show itself before the checks.
    rt.Step(3);
    EXPECT_FALSE(level->LoadedScene().IsValid());
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "Lighting scene 'Scene_Nowhere' is not in the content"));
    // With no scene loaded, de-initializing has nothing to unload and must still go through.
    level->DeInitialize();
}

/// The game scene's cameras as the level sees them.
class FakeGameCameras final : public Mono::CustomLevels::IGameCameras {
public:
    engine::Camera* GameCamera() const override { return camera; }
    // Borrowed from the scene; the test fills it in before the level is initialized.
    engine::Camera* camera = nullptr;
};

TEST_F(LevelLifetimeTest, EveryInitializeGivesTheGameCameraTheLevelsClearMode) {
    FakeGameCameras cameras;
    cameras.camera = rt.Create("GameCamera")->AddComponent<engine::Camera>();
    // Starts on the mode the first level does not want, so the change to SolidColor can come from
    // nowhere but Initialize.
    cameras.camera->SetClearFlags(engine::CameraClearFlags::Skybox);
    Container().Bind<Mono::CustomLevels::IGameCameras>().FromInstance(&cameras);
    // The fixture injected the level before the cameras were bound, so it has to be injected again
    // to receive them.
    Container().Inject(*level);
    level->m_cameraClearFlags = engine::CameraClearFlags::SolidColor;
    level->Initialize(nullptr);
    EXPECT_EQ(cameras.camera->ClearFlags(), engine::CameraClearFlags::SolidColor);
    level->DeInitialize();

    TestLevel* next = MakeLevel();
    // The opposite of what the first level left behind, so the camera must be set again by the
    // second Initialize rather than once per run.
    next->m_cameraClearFlags = engine::CameraClearFlags::Skybox;
    next->Initialize(nullptr);
    EXPECT_EQ(cameras.camera->ClearFlags(), engine::CameraClearFlags::Skybox);
    next->DeInitialize();
}

/// The game's ads as far as the level uses them: the banner.
class BannerAds final : public Korvo::Core::Platform::Interfaces::IAds {
public:
    AvailabilityEvent& EventRewardedVideoAvailabilityChanged() override { return m_availability; }
    // The events the level is not tested on share one object that is never raised.
    Event& EventRewardedVideoAdShowFailed() override { return m_unused; }
    Event& EventRewardedVideoAdRequested() override { return m_unused; }
    Event& EventRewardedVideoAdStarted() override { return m_unused; }
    Event& EventRewardedVideoAdRewarded() override { return m_unused; }
    Event& EventRewardedVideoAdClicked() override { return m_unused; }
    Event& EventRewardedVideoAdCanceled() override { return m_unused; }
    Event& EventRewardedVideoAdClosed() override { return m_unused; }
    Event& EventInterstitialAdRequested() override { return m_unused; }
    Event& EventInterstitialAdClicked() override { return m_unused; }
    Event& EventInterstitialAdClosed() override { return m_unused; }
    Event& EventInterstitialAdShowFailed() override { return m_unused; }
    Event& EventBannerAdClicked() override { return m_unused; }
    bool IsSkipRewardedVideo() const override { return false; }
    void SetIsSkipRewardedVideo(bool) override {}
    bool IsRewardedVideoAvailable() override { return false; }
    bool IsSkipInterstitial() const override { return false; }
    void SetIsSkipInterstitial(bool) override {}
    bool IsInterstitialAvailable() override { return false; }
    // The callbacks are dropped without being called, so code waiting for a video's outcome would
    // wait forever with this fake.
    void TryShowRewardedVideo(Action, Action, ErrorAction, const std::string&) override {}
    bool ShowInterstitial(const std::string&) override { return false; }
    void DisplayBanner() override { ++displays; }
    void HideBanner() override { ++hides; }
    void ClearInterstitialTimer() override {}
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(Korvo::Core::Platform::Analytics::AnalyticsStatus) override {}

    int displays = 0;
    int hides = 0;

private:
    AvailabilityEvent m_availability;
    Event m_unused;
};

class BannerTest : public LevelBaseFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BannerTest, TheBannerHidesAtInitializeAndShowsAfterTheCurtainsSecondFromTheSecondLevelOn) {
    BannerAds ads;
    // Bound under the publisher's id rather than plainly, as the level asks for these ads by that
    // id.
    Container().Bind<Korvo::Core::Platform::Interfaces::IAds>().WithId(Publisher::kCallBackAdsId).FromInstance(&ads);
    Container().Inject(*level);
    // The index counts from zero, so 0 is the first level, which gets no banner, and 1 is the
    // second.
    user.Data()->CurrentLevelIndex().SetValue(GetParam());
    level->Initialize(nullptr);
    EXPECT_EQ(ads.hides, 1);
    // 0.8 s is still inside the curtain's second; the next step brings the total to 1.3 s, safely
    // past it. The two checks bracket the delay without depending on the exact frame.
    rt.StepSeconds(0.8);
    EXPECT_EQ(ads.displays, 0);
    rt.StepSeconds(0.5);
    EXPECT_EQ(ads.displays, GetParam() >= 1 ? 1 : 0) << "level index " << GetParam();
    level->DeInitialize();
}

// 0 and 1 are the two sides of the limit, and 4 stands for the levels well past it.
INSTANTIATE_TEST_SUITE_P(Levels, BannerTest, ::testing::Values(0, 1, 4));

/// The game's config switch for the debug console, with the console started or not.
struct DebugCase {
    std::string name;
    bool switchOn;
    bool consoleStarted;
    // Two levels are initialized in one run, so a page added per level would count 2 here.
    std::size_t pages;  // times the page joined the console over two levels
};
void PrintTo(const DebugCase& c, std::ostream* os) { *os << c.name; }

class DebugOptionsTest : public LevelBaseFixture, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugOptionsTest, TheGamesDebugPageJoinsTheConsoleOncePerRunOnlyWhenSwitchedOn) {
    const DebugCase& c = GetParam();
    engine::DebugConsole& console = rt.Rt().Get<engine::DebugConsole>();
    engine::DebugConsoleConfig consoleConfig;
    consoleConfig.m_enabled = c.consoleStarted;
    // The console is started, or left off, before the level's Initialize looks for it.
    console.Init(&consoleConfig);
    // The switch is then written through the described field, found by its name. The cast trusts
    // that field to be a bool, so a change of its name or type has to be followed here.
    Configs::GameConfig gameConfig;
    *static_cast<bool*>(engine::TypeOf<Configs::GameConfig>().FindField("m_debugConsoleEnabled")->Address(&gameConfig)) =
        c.switchOn;
    Container().Bind<Configs::GameConfig>().FromInstance(&gameConfig);
    Container().Inject(*level);
    level->Initialize(nullptr);
    level->DeInitialize();
    // A second level in the same run: the fact that the page has joined must outlive the first
    // level, which is already de-initialized.
    TestLevel* next = rt.Create("Level")->AddComponent<TestLevel>();
    Container().Inject(*next);
    next->Initialize(nullptr);
    EXPECT_EQ(console.Options().size(), 0u) << "the page holds no options yet";
    // The page brings no options that could be counted on the console, so the log line written
    // when it joins is counted instead; changing that text means changing it here.
    std::size_t pages = 0;
    for (const auto& entry : rt.Log().Entries())
        pages += entry.text.find("the game's debug page is on the debug console") != std::string::npos;
    EXPECT_EQ(pages, c.pages) << "once per run, not once per level";
    // The warning must appear when the switch is on but the console is off, and must be absent in
    // the other two cases.
    EXPECT_EQ(rt.Log().Contains(engine::log::Level::Warning, "did not start"), c.switchOn && !c.consoleStarted);
    next->DeInitialize();
}

INSTANTIATE_TEST_SUITE_P(Levels, DebugOptionsTest,
                         ::testing::Values(DebugCase{"SwitchedOffAsShipped", false, true, 0},
                                           DebugCase{"SwitchedOn", true, true, 1},
                                           DebugCase{"SwitchedOnConsoleOff", true, false, 0}),
                         [](const auto& info) { return info.param.name; });

// ---- the lighting scene ----

class LightingSceneTest : public LevelBaseFixture {
protected:
    // Loads the game scene first, so that the forest scene has something to be loaded beside and
    // an active scene to give back. The checks are EXPECTs because GoogleTest's ASSERT macros
    // return from the function, which a constructor does not allow.
    LightingSceneTest() {
        EXPECT_TRUE(rt.Rt().Get<engine::AssetCatalogue>().Index(POSEFIGHT_TEST_DATA "/levels/lighting"));
        auto game = Scenes().LoadSceneAsync("GameScene");
        EXPECT_TRUE(rt.StepUntil([&] { return game->IsDone(); }, 10));
        level->lightingScene = "Scene_Forest";
    }
    engine::SceneManager& Scenes() { return rt.Rt().Get<engine::SceneManager>(); }
    // Looks the scene up by name on each call, so it can be polled while the scene is unloading.
    bool ForestLoaded() { return Scenes().GetSceneByName("Scene_Forest").IsLoaded(); }
};

TEST_F(LightingSceneTest, LoadedBesideTheGameSceneMadeActiveAndUnloadedWithTheLevel) {
    level->Initialize(nullptr);
    // The scene loads over several frames, so the test waits until the level holds it before
    // looking at the active scene.
    ASSERT_TRUE(rt.StepUntil([&] { return level->LoadedScene().IsValid(); }, 10));
    EXPECT_EQ(Scenes().GetActiveScene().Name(), "Scene_Forest");
    EXPECT_TRUE(Scenes().GetSceneByName("GameScene").IsLoaded());
    EXPECT_EQ(level->m_environmentSceneName, "Scene_Forest") << "a blank name takes the level's default";

    level->DeInitialize();
    // The game scene must be active again right after DeInitialize, while the forest scene may
    // take further frames to unload, hence the wait that follows.
    EXPECT_EQ(Scenes().GetActiveScene().Name(), "GameScene");
    ASSERT_TRUE(rt.StepUntil([&] { return !ForestLoaded(); }, 10));
    EXPECT_FALSE(level->LoadedScene().IsValid());
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Info, "Lighting scene 'Scene_Forest' loaded and active"));
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Info, "Lighting scene 'Scene_Forest' unloading"));
}

TEST_F(LightingSceneTest, ALevelHiddenBeforeItsSceneArrivedLeavesNoSceneBehind) {
    level->Initialize(nullptr);
    // No frame is stepped since Initialize, so the load is still pending and the level has no
    // scene in hand to unload.
    level->DeInitialize();
    // Gives the pending load time to arrive, so that a scene left behind by the departed level
    // would be seen.
    rt.Step(10);
    EXPECT_FALSE(ForestLoaded());
    EXPECT_EQ(Scenes().GetActiveScene().Name(), "GameScene");
}

}  // namespace
