/*
 * Drives the ad manager through a fake network: a test asks for an ad, then sends the network's
 * reports by hand. Results are read from three records: the calls made to the network, the
 * analytics lines, and one journal shared by callbacks and events, so the expected lists also fix
 * the order between them. The fixture binds manager and gate in a container, starts it, and only
 * then attaches the listeners. Pauses and reload delays are passed by stepping the runtime.
 */
#include "framework/ads/AbstractAdManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Preferences.h"
#include "engine/di/Container.h"
#include "engine/testing/TestRuntime.h"
#include "framework/ads/AdsTestSupport.h"
#include "framework/ads/state/AdsStateChecker.h"
#include "framework/FrameworkTestSupport.h"

namespace AdsTesting {
namespace {

using Korvo::Core::Ads::AbstractAdConfig;
using Korvo::Core::Ads::AbstractAdManager;
using Korvo::Core::Ads::BannerPosition;
using Korvo::Core::Ads::State::AdsStateChecker;
using Korvo::Core::Ads::State::IAdsStateChecker;

/// A network whose readiness the test sets and whose reports the test sends; it notes each network call.
class FakeAdManager final : public AbstractAdManager {
public:
    using AbstractAdManager::ShowInterstitial;

    std::string AdSystemName() const override { return "Fake"; }
    void HideBanner() override { calls.push_back("HideBanner"); }

    // Both kinds of ad start ready, so a test switches off just what it wants refused. The two
    // readiness overrides read these flags at each query, so a change takes effect at once.
    bool rewardedReady = true;
    bool interstitialReady = true;
    // Calls in the order they were made. The fixture's start leaves "OnInitialize" as the first
    // entry, so a list holding nothing else means the network was asked for nothing.
    std::vector<std::string> calls;

    // The network's reports, as a real integration would forward them.
    using AbstractAdManager::BannerAdClickedEvent;
    using AbstractAdManager::BannerAdLoadedEvent;
    using AbstractAdManager::BannerAdLoadFailedEvent;
    using AbstractAdManager::CallEventInterstitialAdShowFailed;
    using AbstractAdManager::InterstitialAdClickedEvent;
    using AbstractAdManager::InterstitialAdClosedEvent;
    using AbstractAdManager::InterstitialAdLoadFailedEvent;
    using AbstractAdManager::InterstitialAdReadyEvent;
    using AbstractAdManager::InterstitialAdShowFailedEvent;
    using AbstractAdManager::RewardedVideoAdClickedEvent;
    using AbstractAdManager::RewardedVideoAdClosedEvent;
    using AbstractAdManager::RewardedVideoAdOpenedEvent;
    using AbstractAdManager::RewardedVideoAdRewardedEvent;
    using AbstractAdManager::RewardedVideoAdShowFailedEvent;
    using AbstractAdManager::RewardedVideoAvailabilityChangedEvent;

    // Reads the base class's own counter, which the retry test needs because the number of loads
    // alone does not show a reset.
    int ReloadAttempts() const { return m_interstitialReloadAttempts; }
    bool IsCooldown() const { return m_isInterstitialCooldown; }

    static void Describe(engine::TypeBuilder<FakeAdManager>& t) {
        t.Name("Tests.Ads.FakeAdManager").Base<AbstractAdManager>();
    }

protected:
    // Noted first, then passed to the base, so the base's part of the show still runs. The banner
    // and load overrides below only note the call: no load finishes until the test sends the
    // matching report.
    void ShowRewardedVideo() override {
        calls.push_back("ShowRewardedVideo");
        AbstractAdManager::ShowRewardedVideo();
    }
    void ShowInterstitial() override {
        calls.push_back("ShowInterstitial");
        AbstractAdManager::ShowInterstitial();
    }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    void LoadBanner() override { calls.push_back("LoadBanner"); }
    bool IsRewardedVideoReady() override { return rewardedReady; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void OnInitialize() override { calls.push_back("OnInitialize"); }
};

// The manager bound as an integration would bind it, with its gate, analytics, settings and a fresh
// preferences store.
struct ManagerFixture {
    // Member order matters: the container comes from this runtime and must be dropped before it.
    // Members are destroyed in reverse order, so the runtime, declared first, goes last.
    engine::TestRuntime rt;
    std::filesystem::path folder;
    std::unique_ptr<engine::Container> owned = framework_test::ProjectChild(rt);  // the preferences come from it
    engine::Container& container = *owned;
    // Left at its defaults, which the timing tests count on: a 30 s interstitial pause, a 5 s
    // reload wait and at most 100 reload attempts.
    std::shared_ptr<AbstractAdConfig> settings = std::make_shared<AbstractAdConfig>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    FakeAdManager* manager = nullptr;
    AdsStateChecker* gate = nullptr;
    std::vector<std::string> journal;

    ManagerFixture() {
        // The folder carries the name of the running test, so tests with different names do not
        // share a store. Removing it before Open drops what an earlier run left, such as a
        // "no_ads" value that would refuse interstitials.
        folder = std::filesystem::temp_directory_path() /
                 ("posefight-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        rt.Rt().Get<engine::PreferencesService>().Open(folder);
        container.BindInstance<engine::Runtime>(&rt.Rt());
        container.BindInstance<AbstractAdConfig>(settings);
        container.Bind<IAnalytics>().FromInstance(analytics);
        // The manager injects the gate and the gate injects the manager: the container makes the pair.
        container.Bind<IAds>().To<FakeAdManager>().AsSingle();
        container.Bind<IAdsStateChecker>().To<AdsStateChecker>().AsSingle();
        // Starting the container runs the manager's OnInitialize. The listeners are attached
        // further down, so the journal holds nothing raised during the start.
        container.Start();
        // Tests need the concrete types to send reports and read the gate's state. The cast gives
        // null if the contract resolves to some other type.
        manager = dynamic_cast<FakeAdManager*>(container.Resolve<IAds>());
        gate = dynamic_cast<AdsStateChecker*>(container.Resolve<IAdsStateChecker>());
        EXPECT_NE(manager, nullptr);
        EXPECT_NE(gate, nullptr);
        RecordEvents(Manager(), journal);
        // RecordEvents does not listen to this event, so it is added here. The listeners keep the
        // addresses of the fixture and its journal, so the fixture must stay where it was built.
        Manager().EventInterstitialAdLoadFailed().AddListener([this] { journal.push_back("inter-load-failed"); });
        rt.Step();
    }
    ~ManagerFixture() {
        // Runs in the destructor's body, before any member is destroyed, so a listener called
        // during disposal still finds the journal alive.
        container.Dispose();
        std::error_code ignored;
        // The error_code form reports a failed removal through its argument instead of throwing a
        // filesystem error out of the destructor.
        std::filesystem::remove_all(folder, ignored);
    }
    FakeAdManager& Manager() { return *manager; }
    AdsStateChecker& Gate() { return *gate; }
    // Writes to the store the manager reads. The value counts from the next request on, without a
    // restart: the no-ads test sets 1 and then 0 on the same manager.
    void SetNoAds(int value) { rt.Rt().Get<engine::PreferencesService>().Store().SetInt("no_ads", value); }
    // The callbacks write lines beginning with "on", which keeps them apart from the events:
    // "onClosed" is the caller's callback, "closed" the manager's event.
    void AskForVideo(const std::string& placement = "revive_level") {
        Manager().TryShowRewardedVideo([this] { journal.push_back("onClosed"); },
                                       [this] { journal.push_back("onFinishedSuccess"); },
                                       [this](const std::string& code) { journal.push_back("onError:" + code); },
                                       placement);
    }
};

TEST(AbstractAdConfig, DefaultsAndRemoteKeys) {
    AbstractAdConfig config;
    EXPECT_FLOAT_EQ(config.InterstitialTimeout(), 30.0f);
    EXPECT_FLOAT_EQ(config.AdsInterLoadTimeout(), 10.0f);
    EXPECT_FLOAT_EQ(config.AdsBannerLoadTimeout(), 10.0f);
    EXPECT_EQ(config.InterstitialReloadTimeoutSec(), 5);
    EXPECT_EQ(config.IntersitialReloadMaxAttempts(), 100);
    EXPECT_FALSE(config.EnableBannerOnStart());
    EXPECT_EQ(config.BannerPosition(), BannerPosition::Bottom);
    // Pins the number behind the name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(BannerPosition::Top), 1);

    const engine::TypeInfo& type = engine::TypeOf<AbstractAdConfig>();
    EXPECT_TRUE(type.IsA(engine::TypeOf<Korvo::Core::RemoteConfigs::RemoteConfig>()));
    // Pairs each field's stored name with the remote key it must be described with. Renaming a
    // field in its description fails the lookup below, even if the accessors tested above still
    // work.
    const std::vector<std::pair<const char*, const char*>> keys = {
        {"m_interstitialTimeout", "interstitial_timeout"},   {"m_adsInterLoadTimeout", "ads_inter_load_timeout"},
        {"m_adsBannerLoadTimeout", "ads_banner_load_timeout"}, {"m_interstitialReloadTimeoutSec", ""},
        {"m_interstitialReloadMaxAttempts", ""},             {"m_enableBannerOnStart", ""},
        {"m_bannerPosition", ""}};
    for (const auto& [field, key] : keys) {
        const engine::FieldInfo* info = type.FindField(field);
        // ASSERT leaves the test here, so the null pointer is not used on the next line.
        ASSERT_NE(info, nullptr) << field;
        EXPECT_EQ(info->RemoteKey(), key) << field;
    }
}

TEST(AbstractAdManager, InitializeRunsOnInitializeWhenTheContainerStarts) {
    ManagerFixture f;
    // Comparing the whole list also shows that initialization ran once and that, with default
    // settings, nothing was loaded or shown at the start.
    EXPECT_EQ(f.Manager().calls, (std::vector<std::string>{"OnInitialize"}));
    EXPECT_EQ(f.Manager().AdSystemName(), "Fake");
}

// The two flags are set to opposite values and then swapped, so a query that read the wrong one
// would fail.
TEST(AbstractAdManager, AvailabilityIsTheNetworksReadiness) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    m.rewardedReady = false;
    m.interstitialReady = true;
    EXPECT_FALSE(m.IsRewardedVideoAvailable());
    EXPECT_TRUE(m.IsInterstitialAvailable());
    m.rewardedReady = true;
    m.interstitialReady = false;
    EXPECT_TRUE(m.IsRewardedVideoAvailable());
    EXPECT_FALSE(m.IsInterstitialAvailable());
}

// Each report adds its own lines: opened gives "started", rewarded gives "onFinishedSuccess" then
// "rewarded", closed gives "onClosed" then "closed". The caller's callback thus runs before the
// matching event. The gate is held from the request until the close.
TEST(AbstractAdManager, AWatchedVideoRunsSuccessThenClosedAndReleasesTheGate) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    f.AskForVideo();
    EXPECT_TRUE(f.Gate().IsUnderShowing());
    EXPECT_EQ(f.analytics->Texts(), (std::vector<std::string>{"ad_rewarded_start(placement=revive_level)"}));
    EXPECT_EQ(m.calls.back(), "ShowRewardedVideo");

    m.RewardedVideoAdOpenedEvent();
    m.RewardedVideoAdRewardedEvent();
    m.RewardedVideoAdClosedEvent();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"requested", "started", "onFinishedSuccess", "rewarded", "onClosed",
                                                   "closed"}));
    // The show line belongs to a rewarded video: the test below sends opened and closed without a
    // reward and gets a cancel line instead.
    EXPECT_EQ(f.analytics->Texts(), (std::vector<std::string>{"ad_rewarded_start(placement=revive_level)",
                                                              "ad_rewarded_show(placement=revive_level)"}));
    EXPECT_FALSE(f.Gate().IsUnderShowing());
    // The gate starts at -1, so a value of zero or more proves that the close stamped the time.
    EXPECT_GE(f.Gate().LastShowingTime(), 0.0f);
    EXPECT_TRUE(m.IsCooldown()) << "a rewarded close starts the interstitial pause";
    for (const auto& sent : f.analytics->sent) {
        EXPECT_EQ(sent.type, AnalyticsType::Default);
        EXPECT_TRUE(sent.trackDefaultParams);
    }

    // Each stored callback ran once: a second report finds nothing to call.
    m.RewardedVideoAdRewardedEvent();
    // Only the callback lines are counted below; the events themselves may be raised again by a
    // repeated report.
    m.RewardedVideoAdClosedEvent();
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "onClosed"), 1);
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "onFinishedSuccess"), 1);
}

// A close with no reward report before it counts as canceled. The caller still gets onClosed but
// not onFinishedSuccess, so a reward must be granted in the success callback, not on close.
TEST(AbstractAdManager, AVideoClosedWithoutRewardSendsCancelAfterClosed) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    f.AskForVideo("level_revive");
    m.RewardedVideoAdOpenedEvent();
    m.RewardedVideoAdClosedEvent();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"requested", "started", "onClosed", "closed", "canceled"}));
    EXPECT_EQ(f.analytics->Texts(), (std::vector<std::string>{"ad_rewarded_start(placement=level_revive)",
                                                              "ad_rewarded_cancel(placement=level_revive)"}));
    EXPECT_FALSE(f.Gate().IsUnderShowing());
}

// The failure arrives without an opened report, so there is no "started". The error callback is
// the only one that runs, with no onClosed after it, so a caller must clean up in both. The gate
// has to be released here too, or later requests would be refused as already showing.
TEST(AbstractAdManager, AShowFailureRunsTheErrorWithTheCodeAndReleasesTheGate) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    f.AskForVideo();
    m.RewardedVideoAdShowFailedEvent("E42");
    EXPECT_EQ(f.journal, (std::vector<std::string>{"requested", "onError:E42", "show-failed"}));
    EXPECT_EQ(f.analytics->Texts().back(), "ad_rewarded_fail(fail_reason=E42, placement=revive_level)");
    EXPECT_FALSE(f.Gate().IsUnderShowing());
}

// The skip switch answers before the normal path begins: no "requested" event, no analytics and no
// network call, yet the caller gets the same two callbacks in the same order as for a watched
// video.
TEST(AbstractAdManager, TheSkipSwitchRunsSuccessThenClosedAtOnceWithoutAnalytics) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    m.SetIsSkipRewardedVideo(true);
    f.AskForVideo();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"onFinishedSuccess", "onClosed"}));
    EXPECT_TRUE(f.analytics->sent.empty());
    EXPECT_FALSE(f.Gate().IsUnderShowing());
    EXPECT_TRUE(f.rt.Log().Contains(engine::log::Level::Warning, "WARNING: Rewarded ad skipped."));
    EXPECT_EQ(m.calls, (std::vector<std::string>{"OnInitialize"}));
}

// Both refusals reach the caller as the code -1. They differ in analytics: the unready video sends
// a fail line with its reason, while the busy gate sends nothing, so the count stays at 1 after
// the second request.
TEST(AbstractAdManager, TheGateRefusingGivesMinusOne) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    // Not ready: the gate itself reports the failure through the manager.
    m.rewardedReady = false;
    f.AskForVideo("revive_level");
    EXPECT_EQ(f.journal, (std::vector<std::string>{"onError:-1"}));
    EXPECT_EQ(f.analytics->Texts(),
              (std::vector<std::string>{"ad_rewarded_fail(fail_reason=RewardedVideo is not ready, placement=revive_level)"}));
    // Showing already: refused quietly.
    m.rewardedReady = true;
    // Holds the gate by hand, as if a video were still running.
    f.Gate().SetIsUnderShowing(true);
    f.AskForVideo();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"onError:-1", "onError:-1"}));
    EXPECT_EQ(f.analytics->sent.size(), 1u);
    EXPECT_EQ(m.calls, (std::vector<std::string>{"OnInitialize"}));
}

// The close does two things: it starts the 30 s pause and asks for the next interstitial. The
// analytics show line comes with the close as well: a show that fails, as in
// InterstitialAndBannerReports, leaves only start and fail lines.
TEST(AbstractAdManager, TwoInterstitialsInARowTheSecondWaitsForThePause) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    EXPECT_TRUE(m.ShowInterstitial("after_level_failed")) << "no pause at start";
    EXPECT_EQ(m.calls.back(), "ShowInterstitial");
    m.InterstitialAdClosedEvent();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"inter-requested", "inter-closed"}));
    EXPECT_EQ(m.calls.back(), "LoadInterstitial");
    EXPECT_EQ(f.analytics->Texts(), (std::vector<std::string>{"ad_interstitial_start(placement=after_level_failed)",
                                                              "ad_interstitial_show(placement=after_level_failed)"}));

    EXPECT_FALSE(m.ShowInterstitial("exit_level"));
    EXPECT_TRUE(f.rt.Log().Contains(engine::log::Level::Info, "Interstitial Cooldown"));
    // 29 steps of 1 s end just short of the 30 s pause, so the request is still refused. Two more
    // make 31 s and the next one passes.
    f.rt.StepWith(1.0f, 29);
    EXPECT_FALSE(m.ShowInterstitial("exit_level"));
    f.rt.StepWith(1.0f, 2);
    EXPECT_TRUE(m.ShowInterstitial("exit_level"));
}

// Without the restart the pause would end 30 s after the first call, and the request at 40 s would
// pass. The restart at 20 s moves the end to 50 s, so it is refused until the pause is stopped by
// hand.
TEST(AbstractAdManager, ClearInterstitialTimerRestartsTheFullPauseAndStopEndsIt) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    m.ClearInterstitialTimer();
    f.rt.StepWith(1.0f, 20);
    m.ClearInterstitialTimer();
    f.rt.StepWith(1.0f, 20);
    EXPECT_FALSE(m.ShowInterstitial("x")) << "restarted 20 s ago, the pause is 30 s";
    m.StopInterstitialCooldown();
    EXPECT_TRUE(m.ShowInterstitial("x"));
}

TEST(AbstractAdManager, TheSkipSwitchRefusesInterstitials) {
    ManagerFixture f;
    f.Manager().SetIsSkipInterstitial(true);
    EXPECT_FALSE(f.Manager().ShowInterstitial("x"));
    EXPECT_TRUE(f.rt.Log().Contains(engine::log::Level::Warning, "WARNING: Interstitial skipped."));
    EXPECT_TRUE(f.journal.empty());
}

TEST(AbstractAdManager, NoAdsRefusesAReadyInterstitialSilentlyAndOnlyLoadsBanners) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    f.SetNoAds(1);
    EXPECT_FALSE(m.HasAds());
    // Cleared so that the empty log checked below speaks for the show request alone.
    f.rt.Log().Clear();
    EXPECT_FALSE(m.ShowInterstitial("x"));
    EXPECT_TRUE(f.journal.empty());
    EXPECT_TRUE(f.analytics->sent.empty());
    EXPECT_TRUE(f.rt.Log().Entries().empty());

    // The banner is reported as loaded, so the no-ads setting is the only thing that keeps
    // DisplayBanner from showing it. Once the setting is back to 0, the same loaded banner is
    // shown without a new report.
    m.BannerAdLoadedEvent();
    m.DisplayBanner();
    EXPECT_EQ(m.calls.back(), "LoadBanner");
    f.SetNoAds(0);
    m.DisplayBanner();
    EXPECT_EQ(m.calls.back(), "ShowBanner");
}

// DisplayBanner asks for a load while no loaded report has come, and does not show the banner by
// itself later: it has to be called again after the report.
TEST(AbstractAdManager, ABannerIsOnlyLoadedUntilItReportsLoaded) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    m.DisplayBanner();
    EXPECT_EQ(m.calls.back(), "LoadBanner");
    m.BannerAdLoadedEvent();
    m.DisplayBanner();
    EXPECT_EQ(m.calls.back(), "ShowBanner");
}

TEST(AbstractAdManager, AnInterstitialThatIsNotReadyIsReported) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    m.interstitialReady = false;
    EXPECT_FALSE(m.ShowInterstitial("after_result_screen"));
    EXPECT_TRUE(f.rt.Log().Contains(engine::log::Level::Info, "!IsInterstitialReady()"));
    // The single fail line shows that no start line is sent for a refused interstitial.
    EXPECT_EQ(f.analytics->Texts(), (std::vector<std::string>{
                                        "ad_interstitial_fail(fail_reason=Interstitial is not ready, placement=after_result_screen)"}));
}

// Both ways of reporting a failed show raise the same event, hence two "inter-show-failed" lines.
// Only the one with a code adds an analytics line. The journal has no listener for a failed banner
// load, so that report is seen in analytics alone, without a placement.
TEST(AbstractAdManager, InterstitialAndBannerReports) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    m.ShowInterstitial("p");
    m.InterstitialAdShowFailedEvent("X1");
    EXPECT_EQ(m.calls.back(), "LoadInterstitial");
    m.CallEventInterstitialAdShowFailed();
    m.InterstitialAdClickedEvent();
    m.BannerAdClickedEvent();
    m.RewardedVideoAdClickedEvent();
    m.RewardedVideoAvailabilityChangedEvent(false);
    m.BannerAdLoadFailedEvent("B7");
    EXPECT_EQ(f.journal, (std::vector<std::string>{"inter-requested", "inter-show-failed", "inter-show-failed",
                                                   "inter-clicked", "banner-clicked", "clicked", "availability:false"}));
    EXPECT_EQ(f.analytics->Texts(),
              (std::vector<std::string>{"ad_interstitial_start(placement=p)", "ad_interstitial_fail(fail_reason=X1, placement=p)",
                                        "ad_banner_fail(fail_reason=B7)"}));
}

TEST(AbstractAdManager, FailedLoadsAreRetriedUntilTheMaximumInARow) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    // Counts the load calls so far; the tests of the wait compare this number before and after
    // stepping.
    auto loads = [&] { return std::count(m.calls.begin(), m.calls.end(), "LoadInterstitial"); };

    m.InterstitialAdLoadFailedEvent();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"inter-load-failed"}));
    // The wait is 5 s: after 4 s nothing is loaded, after 6 s there is one load.
    f.rt.StepWith(1.0f, 4);
    EXPECT_EQ(loads(), 0) << "the reload waits InterstitialReloadTimeoutSec";
    f.rt.StepWith(1.0f, 2);
    EXPECT_EQ(loads(), 1);
    EXPECT_EQ(m.ReloadAttempts(), 1);

    // A ready report resets the count.
    m.InterstitialAdReadyEvent();
    EXPECT_EQ(m.ReloadAttempts(), 0);

    // Each round steps 5.5 s, longer than the 5 s wait, so its reload happens before the next
    // failure. With no ready report in between, the count climbs to 100, and the loads reach 1 +
    // 100 = 101.
    for (int i = 0; i < 100; ++i) {
        m.InterstitialAdLoadFailedEvent();
        f.rt.StepWith(5.5f);
    }
    EXPECT_EQ(m.ReloadAttempts(), 100);
    EXPECT_EQ(loads(), 101);
    // The count already stands at the maximum of 100, so this failure only logs. Another 16.5 s,
    // enough for three waits, brings no further load.
    m.InterstitialAdLoadFailedEvent();
    EXPECT_TRUE(f.rt.Log().Contains(engine::log::Level::Warning, "Max interstitial reload attempts reached"));
    f.rt.StepWith(5.5f, 3);
    EXPECT_EQ(loads(), 101);
}

// Only Disabled turns sharing off: Enabled, the starting value, and Awaiting both count as
// sharing.
TEST(AbstractAdManager, ShareAdsDataFollowsTheConsent) {
    ManagerFixture f;
    FakeAdManager& m = f.Manager();
    EXPECT_EQ(m.SendStatus(), AnalyticsStatus::Enabled);
    EXPECT_TRUE(m.IsShareAdsData());
    m.OnShareAdsDataValueSet(AnalyticsStatus::Disabled);
    EXPECT_EQ(m.SendStatus(), AnalyticsStatus::Disabled);
    EXPECT_FALSE(m.IsShareAdsData());
    m.OnShareAdsDataValueSet(AnalyticsStatus::Awaiting);
    EXPECT_TRUE(m.IsShareAdsData());
}

// The second call finds the handle cleared and does nothing, so a timer can be stopped without
// first asking whether it is running.
TEST(AbstractAdManager, TryStopDisposesAndClears) {
    int disposed = 0;
    engine::Disposable handle = engine::Disposable::Create([&] { ++disposed; });
    AbstractAdManager::TryStop(handle);
    EXPECT_EQ(disposed, 1);
    AbstractAdManager::TryStop(handle);
    EXPECT_EQ(disposed, 1);
}

}  // namespace
}  // namespace AdsTesting
