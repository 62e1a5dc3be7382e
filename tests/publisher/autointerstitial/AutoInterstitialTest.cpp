// The auto-interstitial timers on game time: a request after the delay and a new timer after the refusal, held
// during a fight and sent (or re-armed) when it ends, stopped by a held finger, and quiet once disposed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "publisher/PublisherTestSupport.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/input/Input.h"
#include "framework/ads/IAds.h"
#include "publisher/autointerstitial/AutoInterstitial.h"

namespace publisher_test {
namespace {

using namespace AutoInterstitial;

/// Records the interstitials asked for and refuses them, as the game's ads do.
class RefusingAds final : public Korvo::Core::Platform::Interfaces::IAds {
public:
    std::vector<std::string> asked;
    // The accessors the tests have no use for share `unused`, so a handler added through one of
    // them would also hear the others. `closed`, `failed` and the video events each have their own
    // object, which lets a test raise one of them alone.
    Event closed, failed, started, videoClosed, videoFailed, unused;
    AvailabilityEvent availability;

    AvailabilityEvent& EventRewardedVideoAvailabilityChanged() override { return availability; }
    Event& EventRewardedVideoAdShowFailed() override { return videoFailed; }
    Event& EventRewardedVideoAdRequested() override { return unused; }
    Event& EventRewardedVideoAdStarted() override { return started; }
    Event& EventRewardedVideoAdRewarded() override { return unused; }
    Event& EventRewardedVideoAdClicked() override { return unused; }
    Event& EventRewardedVideoAdCanceled() override { return unused; }
    Event& EventRewardedVideoAdClosed() override { return videoClosed; }
    Event& EventInterstitialAdRequested() override { return unused; }
    Event& EventInterstitialAdClicked() override { return unused; }
    Event& EventInterstitialAdClosed() override { return closed; }
    Event& EventInterstitialAdShowFailed() override { return failed; }
    Event& EventBannerAdClicked() override { return unused; }
    bool IsSkipRewardedVideo() const override { return false; }
    void SetIsSkipRewardedVideo(bool) override {}
    bool IsRewardedVideoAvailable() override { return false; }
    bool IsSkipInterstitial() const override { return false; }
    void SetIsSkipInterstitial(bool) override {}
    bool IsInterstitialAvailable() override { return false; }
    void TryShowRewardedVideo(Action, Action, ErrorAction, const std::string&) override {}
    // Records the placement first and then answers false, so a manager sees a refusal each time
    // and has to arm its timer again. The vector keeps both the number of requests and their
    // order.
    bool ShowInterstitial(const std::string& placement) override {
        asked.push_back(placement);
        return false;
    }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override {}
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(Korvo::Core::Platform::Analytics::AnalyticsStatus) override {}
};

// Puts the recorder, the configuration and the signals into the project container, then drives
// time and signals for the tests. The container is given the addresses of `ads` and `config`, so a
// manager must not outlive the rig; the tests declare the manager after it, which destroys the
// manager first.
struct TimerRig : Rig {
    RefusingAds ads;
    Configs::AutoInterstitialConfig config;
    engine::SignalBus* bus = nullptr;

    TimerRig() {
        Project().Rebind<Korvo::Core::Platform::Interfaces::IAds>("CallBackADS").FromInstance(&ads);
        Project().Bind<Configs::AutoInterstitialConfig>().FromInstance(&config);
        // The bus is installed only when the container has none, as a second installation would
        // bind it twice. It must be in place before the Resolve below.
        if (!Project().TryResolve<engine::SignalBus>()) engine::SignalBusInstaller::Install(Project());
        bus = Project().Resolve<engine::SignalBus>();
        // Optional subscribers let a signal be fired with nobody listening. The last test needs
        // this, since it fires `fight_finished` after its only manager is disposed.
        bus->DeclareSignal<int>("OnPush").OptionalSubscribers();
        bus->DeclareSignal<bool>("fight_finished").OptionalSubscribers();
    }
    template <class M>
    std::unique_ptr<M> Make() {
        return Project().Instantiate<M>();
    }
    // Moves the runtime's own clock rather than waiting, so 200 seconds of timers pass without
    // real delay.
    void Seconds(double s) { rt.StepSeconds(s); }
    void Push() { bus->Fire<int>("OnPush", 0); }
    void FightFinished(bool isShow) { bus->Fire<bool>("fight_finished", isShow); }
};

// The two steps bracket the 30 s delay: nothing at 29.5 s, one request by 30.5 s. The refusal arms
// the next timer at about 30 s, so the further 30 s, ending at 60.5 s, take in exactly one more
// request.
TEST(AutoInterstitial, IdleForTheDelayAsksOnceAndArmsANewTimer) {
    TimerRig rig;
    auto manager = rig.Make<AutoInterstitialPlayerInactivityManager>();
    rig.Seconds(29.5);
    EXPECT_TRUE(rig.ads.asked.empty());
    rig.Seconds(1.0);
    EXPECT_EQ(rig.ads.asked, (std::vector<std::string>{"player_inactivity"}));
    EXPECT_TRUE(manager->IsTiming()) << "refused: re-armed";
    rig.Seconds(30.0);
    EXPECT_EQ(rig.ads.asked.size(), 2u);
    manager->Dispose();
}

// `OnPush` marks the fight as begun. A timer that runs out after it makes no request but sets
// NeedShow, and the flag of `fight_finished` decides between sending the held request and starting
// the delay over.
TEST(AutoInterstitial, ATimerThatFiresDuringAFightIsHeldThenSentOrReArmedByTheFightsEnd) {
    TimerRig rig;
    auto manager = rig.Make<AutoInterstitialPlayerInactivityManager>();
    rig.Push();
    rig.Seconds(31.0);
    EXPECT_TRUE(rig.ads.asked.empty()) << "held";
    EXPECT_TRUE(manager->NeedShow());
    rig.FightFinished(true);
    EXPECT_EQ(rig.ads.asked, (std::vector<std::string>{"player_inactivity"})) << "sent at once";
    EXPECT_FALSE(manager->NeedShow());

    // The second fight ends at about 62 s with a false flag. The new delay counts from that
    // moment: 29 s later there is still one request, and 2 s more bring the second. Had the old
    // timer been kept, the request would have come too early.
    rig.Push();
    rig.Seconds(31.0);
    rig.FightFinished(false);
    EXPECT_EQ(rig.ads.asked.size(), 1u) << "a lost fight re-arms instead";
    rig.Seconds(29.0);
    EXPECT_EQ(rig.ads.asked.size(), 1u);
    rig.Seconds(2.0);
    EXPECT_EQ(rig.ads.asked.size(), 2u);
    manager->Dispose();
}

// 121 s would hold about four inactivity delays, so a list with only `player_not_seen_ads` shows
// that the held pointer kept the first timer from running out while the second took no notice of
// it.
TEST(AutoInterstitial, AHeldFingerStopsTheInactivityTimerButNotTheNotSeenAdsOne) {
    TimerRig rig;
    auto inactivity = rig.Make<AutoInterstitialPlayerInactivityManager>();
    auto notSeen = rig.Make<AutoInterstitialPlayerNotSeenAdsManager>();
    rig.rt.Rt().Get<engine::Input>().PushPointerDown(0, engine::Vec2(10.0f, 10.0f));
    rig.Seconds(121.0);
    EXPECT_EQ(rig.ads.asked, (std::vector<std::string>{"player_not_seen_ads"}));
    rig.rt.Rt().Get<engine::Input>().PushPointerUp(0, engine::Vec2(10.0f, 10.0f));
    rig.Seconds(31.0);
    // Only the last entry is checked, because the not-seen-ads manager is still live and this test
    // sets no rule for its next request.
    EXPECT_EQ(rig.ads.asked.back(), "player_inactivity") << "30 s after the lift";
    inactivity->Dispose();
    notSeen->Dispose();
}

TEST(AutoInterstitial, ADisposedManagerNeitherAsksNorReArms) {
    TimerRig rig;
    auto manager = rig.Make<AutoInterstitialPlayerNotSeenAdsManager>();
    rig.Seconds(60.0);
    manager->Dispose();
    EXPECT_FALSE(manager->IsTiming());
    // A closed ad and a finished fight are both raised after Dispose, so a subscription left
    // behind would have its chance to arm a timer. The 200 s that follow exceed the delay of
    // either manager, and such a timer would show up as a request.
    rig.ads.closed.Invoke();
    rig.FightFinished(false);
    rig.Seconds(200.0);
    EXPECT_TRUE(rig.ads.asked.empty());
    // The object is freed before one more step, so a timer or handler still holding its address
    // would be run on freed memory here.
    manager.reset();
    rig.Seconds(1.0);  // nothing left pointing at it
}

}  // namespace
}  // namespace publisher_test
