/*
 * Drives the ad simulator through the IAds interface and pins down the order of its events and
 * callbacks. The fixture ties together a runtime, a container and settings that a test can change
 * at will. Ad events and request callbacks go into one journal, so a single comparison checks how
 * they interleave. Simulated time passes only when a test steps the runtime, which lets a test
 * look at the state just before and just after a video ends.
 */
#include "framework/ads/simulator/KorvoAdsSimulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/testing/TestRuntime.h"
#include "framework/ads/AdsTestSupport.h"

namespace AdsTesting {
namespace {

using Modules::Core::Scripts::KorvoAdsSimulationConfig;
using Modules::Core::Scripts::KorvoAdsSimulator;
using RC = KorvoAdsSimulationConfig::AdsRewardCase;

// IAds bound as the project binds it: to the simulator, with fresh default settings.
struct SimulatorFixture {
    // Members are destroyed in reverse order, so the container and the simulator it caches go
    // before the runtime, which is bound below as a raw pointer. Keep the runtime declared first.
    engine::TestRuntime rt;
    engine::Container container;
    std::shared_ptr<KorvoAdsSimulationConfig> settings = std::make_shared<KorvoAdsSimulationConfig>();
    std::vector<std::string> journal;

    SimulatorFixture() {
        container.BindInstance<engine::Runtime>(&rt.Rt());
        // The container and the fixture share this object, so a test can change the reward case
        // even after the simulator has been resolved.
        container.BindInstance<KorvoAdsSimulationConfig>(settings);
        // Cached, because Ads() and Simulator() resolve anew on each call and must reach the same
        // object; otherwise IsRewardShowing would be asked of a simulator that never got the
        // request.
        container.Bind<IAds>().To<KorvoAdsSimulator>().AsCached();
    }
    IAds& Ads() { return *container.Resolve<IAds>(); }
    // The cast succeeds because the constructor binds IAds to this class. Binding it to another
    // class would give null here.
    KorvoAdsSimulator& Simulator() { return *dynamic_cast<KorvoAdsSimulator*>(&Ads()); }
    /// Asks for a rewarded video with callbacks that write to the journal.
    void AskForVideo() {
        // The callbacks capture the fixture, so it must outlive the video. Their order is closed,
        // success, error.
        Ads().TryShowRewardedVideo([this] { journal.push_back("onClosed"); },
                                   [this] { journal.push_back("onFinishedSuccess"); },
                                   [this](const std::string& reason) { journal.push_back("onError:" + reason); },
                                   "revive_level");
    }
};

// The other tests rely on these defaults: a wait of 0.5 s is enough to end a video only while the
// delay stays at 0.3 s.
TEST(KorvoAdsSimulator, DefaultSettingsAreRewardWatchedAfterThreeTenthsOfASecond) {
    KorvoAdsSimulationConfig settings;
    EXPECT_EQ(settings.RewardCase(), RC::RewardWatched);
    EXPECT_FLOAT_EQ(settings.DelayToEndAds(), 0.3f);
    SimulatorFixture f;
    EXPECT_TRUE(f.Ads().IsRewardedVideoAvailable());
    EXPECT_TRUE(f.Ads().IsInterstitialAvailable());
    EXPECT_FALSE(f.Ads().IsSkipRewardedVideo());
    EXPECT_FALSE(f.Ads().IsSkipInterstitial());
}

// Each ending of a simulated video: what runs inside the call, and what runs when the video ends.
struct EndingCase {
    const char* name;
    RC rewardCase;
    std::vector<std::string> atOnce;
    std::vector<std::string> atTheEnd;
};
// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class SimulatedVideo : public ::testing::TestWithParam<EndingCase> {};

// Follows one video along its time line. With the 0.3 s delay, the check at 0.25 s must find
// nothing new, and the one at 0.35 s must find the whole ending. With NoInternet the journal is
// already complete when the call returns, and the later steps must add nothing.
TEST_P(SimulatedVideo, EndsAsItsSettingsSay) {
    const EndingCase& c = GetParam();
    SimulatorFixture f;
    f.settings->SetRewardCase(c.rewardCase);
    // Attached before the request, since the first events are raised inside the call and would
    // otherwise be missed.
    RecordEvents(f.Ads(), f.journal);
    f.rt.Step();
    // A paused game must not hold the video: the simulation runs on real time.
    f.rt.Time().SetTimeScale(0.0f);

    f.AskForVideo();
    EXPECT_EQ(f.journal, c.atOnce);
    const bool plays = c.rewardCase != RC::NoInternet;
    EXPECT_EQ(f.Simulator().IsRewardShowing(), plays);

    f.rt.StepSeconds(0.25);
    EXPECT_EQ(f.journal, c.atOnce) << "nothing more before DelayToEndAds";
    // 0.25 + 0.1 = 0.35 s, just past the delay of 0.3 s.
    f.rt.StepSeconds(0.1);
    std::vector<std::string> all = c.atOnce;
    all.insert(all.end(), c.atTheEnd.begin(), c.atTheEnd.end());
    EXPECT_EQ(f.journal, all);
    EXPECT_FALSE(f.Simulator().IsRewardShowing());

    // Long enough for several more delays, so an ending that repeated itself would be caught.
    f.rt.StepSeconds(2.0);
    EXPECT_EQ(f.journal, all) << "each callback runs once";
}

const std::vector<std::string> kPlays = {"availability:true", "requested", "started"};

// The "rewarded" event ends all three played cases, even those closed without success, so it does
// not show that a reward is due; only onFinishedSuccess does. When there is success, it comes
// before onClosed. None ends just like CloseReward.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedVideo,
    ::testing::Values(
        EndingCase{"RewardWatchedGivesSuccessThenClosed", RC::RewardWatched, kPlays,
                   {"rewarded", "onFinishedSuccess", "onClosed"}},
        EndingCase{"CloseRewardGivesClosedWithoutSuccess", RC::CloseReward, kPlays, {"rewarded", "onClosed"}},
        EndingCase{"NoneGivesClosedWithoutSuccess", RC::None, kPlays, {"rewarded", "onClosed"}},
        EndingCase{"NoInternetGivesErrorAtOnce", RC::NoInternet,
                   {"availability:false", "requested", "show-failed",
                    std::string("onError:") + KorvoAdsSimulator::kNoInternetReason},
                   {}}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// The reward case governs rewarded videos only; interstitials still report themselves available.
TEST(KorvoAdsSimulator, NoInternetMakesRewardedVideosUnavailable) {
    SimulatorFixture f;
    f.settings->SetRewardCase(RC::NoInternet);
    EXPECT_FALSE(f.Ads().IsRewardedVideoAvailable());
    EXPECT_FALSE(f.Simulator().GetRewardAvailability());
    EXPECT_TRUE(f.Ads().IsInterstitialAvailable());
}

// IsInterstitialAvailable answers true by default, yet ShowInterstitial returns false, so callers
// must go by the result of the show call. The 30 steps at the end make sure that no event arrives
// late either.
TEST(KorvoAdsSimulator, RefusesEveryInterstitialAtOnceAndLeavesTheRestAlone) {
    SimulatorFixture f;
    RecordEvents(f.Ads(), f.journal);
    EXPECT_FALSE(f.Ads().ShowInterstitial("after_level_failed"));
    EXPECT_FALSE(f.Ads().ShowInterstitial(""));
    f.Ads().DisplayBanner();
    f.Ads().HideBanner();
    f.Ads().ClearInterstitialTimer();
    f.Ads().StopInterstitialCooldown();
    f.Ads().OnShareAdsDataValueSet(AnalyticsStatus::Disabled);
    f.Ads().SetIsSkipRewardedVideo(true);
    f.Ads().SetIsSkipInterstitial(true);
    EXPECT_TRUE(f.Ads().IsSkipRewardedVideo());
    EXPECT_TRUE(f.Ads().IsSkipInterstitial());
    // The skip switches are only stored: the interstitial is still refused.
    EXPECT_FALSE(f.Ads().ShowInterstitial("x"));
    f.rt.Step(30);
    EXPECT_TRUE(f.journal.empty());
}

// GetCallback chooses by the reward case set at the moment of the call, so one simulator hands out
// three different callbacks as the loop changes the settings. For None it returns an empty one,
// which a caller must test before calling.
TEST(KorvoAdsSimulator, GetCallbackHandsOutThePublicCallbackOfTheEnding) {
    SimulatorFixture f;
    KorvoAdsSimulator& sim = f.Simulator();
    std::vector<std::string> calls;
    sim.RewardWatchedCallback = [&] { calls.push_back("watched"); };
    sim.RewardClosedCallback = [&] { calls.push_back("closed"); };
    sim.NoInternetCallback = [&] { calls.push_back("no-internet"); };
    for (const RC rc : {RC::RewardWatched, RC::CloseReward, RC::NoInternet}) {
        f.settings->SetRewardCase(rc);
        auto callback = sim.GetCallback();
        // Stops the test here, because the next line would call an empty callback.
        ASSERT_TRUE(callback);
        callback();
    }
    f.settings->SetRewardCase(RC::None);
    EXPECT_FALSE(sim.GetCallback());
    EXPECT_EQ(calls, (std::vector<std::string>{"watched", "closed", "no-internet"}));
}

// A callback passed in directly takes the place of the request's own callbacks: it runs after
// "rewarded", while the events before it stay the same as for a normal request.
TEST(KorvoAdsSimulator, InvokeSimulationRunsTheGivenCallbackAtTheEnd) {
    SimulatorFixture f;
    RecordEvents(f.Ads(), f.journal);
    f.Simulator().InvokeSimulation([&] { f.journal.push_back("callback"); });
    f.rt.StepSeconds(0.5);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"availability:true", "requested", "started", "rewarded", "callback"}));
}

// Builds its own container instead of using the fixture, because the runtime must go on stepping
// after the simulator is gone. The inner block ends with the video still running, and the full
// second that follows is well past its 0.3 s delay.
TEST(KorvoAdsSimulator, AVideoStillRunningWhenTheSimulatorGoesCallsNothing) {
    std::vector<std::string> journal;
    engine::TestRuntime rt;
    {
        engine::Container container;
        container.BindInstance<engine::Runtime>(&rt.Rt());
        container.BindInstance<KorvoAdsSimulationConfig>(std::make_shared<KorvoAdsSimulationConfig>());
        container.Bind<IAds>().To<KorvoAdsSimulator>().AsCached();
        container.Resolve<IAds>()->TryShowRewardedVideo([&] { journal.push_back("onClosed"); }, nullptr, nullptr, "x");
    }
    rt.StepSeconds(1.0);
    EXPECT_TRUE(journal.empty());
}

// Covers both paths that invoke callbacks: the delayed ending and the immediate refusal. The 0.5 s
// between them lets the first video end before the second request.
TEST(KorvoAdsSimulator, AbsentCallbacksAreSkipped) {
    SimulatorFixture f;
    f.Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr, "");
    f.rt.StepSeconds(0.5);
    f.settings->SetRewardCase(RC::NoInternet);
    f.Ads().TryShowRewardedVideo(nullptr, nullptr, nullptr, "");
    EXPECT_FALSE(f.Simulator().IsRewardShowing());
}

}  // namespace
}  // namespace AdsTesting
