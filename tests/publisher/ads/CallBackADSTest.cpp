// The game's ads: a rewarded video from a screen's placement string through the placement manager, the
// publisher ad manager and the bridge to the desktop stand-in host and back; interstitials answered false.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DesktopHost.h"
#include "publisher/PublisherTestSupport.h"
#include "publisher/ads/CallBackADS.h"
#include "publisher/bridge/Sound.h"

namespace publisher_test {
namespace {

using Publisher::CallBackADS;

/// The desktop stand-in as the host: "coin_mfzs" and "box_mfzs" ready with 1 s videos answered by `outcome`,
/// everything else not ready.
struct Chain : ::testing::Test {
    Rig rig;
    engine::DesktopHost* host = nullptr;
    std::vector<std::string> got;

    // Placements not listed fall back to the default, which is set to not ready. The box entry
    // starts as a copy of the coin entry, so both share the delay and the outcome.
    void UseStandIn(engine::HostVideoOutcome outcome) {
        engine::DesktopHostSettings settings;
        settings.m_defaultPlacement.m_ready = false;
        engine::DesktopHostPlacement coin;
        coin.m_name = "coin_mfzs";
        coin.m_delay = 1.0f;
        coin.m_outcome = outcome;
        engine::DesktopHostPlacement box = coin;
        box.m_name = "box_mfzs";
        settings.m_placements = {coin, box};
        // This replaces the scripted host, so rig.host refers to a destroyed object from here on.
        // Tests that call UseStandIn must use the fixture's own host pointer, which is fetched
        // again from the bridge that owns the new one.
        rig.bridge.SetHost(std::make_unique<engine::DesktopHost>(rig.Rt(), settings));
        host = rig.bridge.HostAs<engine::DesktopHost>();
    }
    // Each callback appends its own word, so got shows which ones ran, how often and in what
    // order. The owner is optional and ties the callbacks to the life of an object.
    void Ask(const std::string& placement, const engine::TrackedObject* owner = nullptr) {
        CallBackADS::Instance(rig.Rt())
            .TryShowRewardedVideo([this] { got.push_back("closed"); }, [this] { got.push_back("success"); },
                                  [this](const std::string&) { got.push_back("error"); }, placement, owner);
    }
};

TEST_F(Chain, ARewardedVideoSucceedsThenClosesExactlyOnceWithTheListenerRestored) {
    UseStandIn(engine::HostVideoOutcome::Success);
    Ask("not_enough_money");
    EXPECT_TRUE(got.empty());
    EXPECT_NE(host->VideoScreen(), nullptr);
    EXPECT_TRUE(rig.Audio().ListenerPause());
    // The video lasts 1 s. At 0.9 s nothing may have been answered; the next 0.2 s bring the time
    // to 1.1 s, just past its end.
    rig.rt.StepSeconds(0.9);
    EXPECT_TRUE(got.empty());
    rig.rt.StepSeconds(0.2);
    EXPECT_EQ(got, (std::vector<std::string>{"success", "closed"}));
    EXPECT_FALSE(rig.Audio().ListenerPause());
    EXPECT_EQ(host->VideoScreen(), nullptr);

    // The road in the journal: the native ad closed, readiness asked by both managers, one video, one answer.
    const auto& j = rig.bridge.Journal();
    ASSERT_EQ(j.Calls("closeAd").size(), 1u);
    EXPECT_EQ(j.Calls("closeAd")[0]->call.args[0], engine::HostArg(std::string("load_msg")));
    EXPECT_EQ(j.Calls("isAdReady").size(), 2u);
    ASSERT_EQ(j.Calls("openAd").size(), 1u);
    EXPECT_EQ(j.Calls("openAd")[0]->call.args[0], engine::HostArg(std::string("coin_mfzs")));
    ASSERT_EQ(j.Messages("VideoCallBack").size(), 1u);
    // A single receiver means the answer is not handled twice by listeners of the same message.
    EXPECT_EQ(j.Messages("VideoCallBack")[0]->receivers, 1);

    // A second answer for the placement already answered changes nothing.
    rig.AnswerVideo("coin_mfzs", 0);
    rig.rt.StepSeconds(2.0);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning,
                                      "ADManager: VideoCallBack for 'coin_mfzs' finds no callback waiting"));
}

TEST_F(Chain, AFailedVideoOnlyClosesAndANotReadyOneClosesAtOnce) {
    UseStandIn(engine::HostVideoOutcome::Failed);
    Ask("not_enough_money");
    rig.rt.StepSeconds(1.1);
    // A failed video runs the closed callback alone; neither success nor error is reported.
    EXPECT_EQ(got, std::vector<std::string>{"closed"});
    got.clear();
    Ask("shop_get_item");  // skin_mfzs: not ready
    // No time is stepped after the request, so the refusal is answered inside the call. No second
    // openAd reaches the host and the listener is not left paused.
    EXPECT_EQ(got, std::vector<std::string>{"closed"});
    EXPECT_EQ(rig.bridge.Journal().Calls("openAd").size(), 1u);
    EXPECT_FALSE(rig.Audio().ListenerPause());
}

TEST_F(Chain, TwoOverlappingVideosAreEachAnsweredOnceAndTheListenerComesBackAfterTheLast) {
    UseStandIn(engine::HostVideoOutcome::Success);
    Ask("not_enough_money");
    // The first video runs from 0 to 1.0 s and the second from 0.5 to 1.5 s. The checks fall at
    // 1.1 s, when only the first is over, and at 1.7 s, when both are.
    rig.rt.StepSeconds(0.5);
    Ask("progress_get_item");
    rig.rt.StepSeconds(0.6);
    EXPECT_EQ(got, (std::vector<std::string>{"success", "closed"}));
    EXPECT_TRUE(rig.Audio().ListenerPause()) << "the second video still plays";
    rig.rt.StepSeconds(0.6);
    EXPECT_EQ(got, (std::vector<std::string>{"success", "closed", "success", "closed"}));
    EXPECT_FALSE(rig.Audio().ListenerPause());
    // The listener is held by a count and not by a flag, so each video has to give back the hold
    // it took. A count other than zero would upset the next video.
    EXPECT_EQ(Zv::Extend::Sound::MuteCount(rig.Rt()), 0);
}

TEST_F(Chain, NeitherALateAnswerForADestroyedCallerNorASecondAnswerPays) {
    UseStandIn(engine::HostVideoOutcome::Success);
    engine::SceneObject* panel = rig.rt.Create("OfferPanel");
    Ask("not_enough_money", panel);
    // The panel goes while its video is still playing, so the answer arrives about a second after
    // its owner was destroyed.
    engine::Destroy(panel);
    rig.rt.StepSeconds(1.2);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(rig.Audio().ListenerPause());
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning,
                                      "AdManager: the video of 'coin_mfzs' was answered after its caller was destroyed"));
    // The dropped answer still used up the waiting callback. A second success for the same
    // placement therefore meets no callback and cannot pay late.
    rig.AnswerVideo("coin_mfzs", 0, 0);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning,
                                      "ADManager: VideoCallBack for 'coin_mfzs' finds no callback waiting"));
    // Both answers did travel over the bridge, which shows that they were turned down on arrival
    // and not lost on the way.
    EXPECT_EQ(rig.bridge.Journal().Messages("VideoCallBack").size(), 2u);
}

TEST_F(Chain, InAdDebugModeTheVideoSucceedsAndClosesBeforeTheCallReturns) {
    // UseStandIn was not called in this test, so the scripted host is still in place and rig.host
    // may be used.
    rig.host.SetAnswer("IsPingCe", true);
    bool successOnly = false;
    // The closed and error callbacks may be null: the success still has to be delivered, and the
    // missing closed step must not crash.
    CallBackADS::Instance(rig.Rt()).TryShowRewardedVideo(nullptr, [&] { successOnly = true; }, nullptr, "spin_final");
    EXPECT_TRUE(successOnly);
    Ask("spin_final");
    EXPECT_EQ(got, (std::vector<std::string>{"success", "closed"}));
}

TEST_F(Chain, InterstitialsAnswerFalseAndRaiseNoEvent) {
    CallBackADS& ads = CallBackADS::Instance(rig.Rt());
    int events = 0;
    ads.EventInterstitialAdClosed().AddListener([&] { ++events; });
    ads.EventInterstitialAdShowFailed().AddListener([&] { ++events; });
    // The request is refused without asking the host at all, as the empty journal below shows,
    // although IsInterstitialAvailable answers true.
    EXPECT_FALSE(ads.ShowInterstitial("after_shop"));
    rig.rt.Step();
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(ads.IsInterstitialAvailable());
    EXPECT_TRUE(ads.IsRewardedVideoAvailable()) << "without a simulation config";
    EXPECT_EQ(rig.bridge.Journal().Entries().size(), 0u);
}

TEST(ToolSingleton, TheFirstUseMakesItsOwnObjectAndTwoPlacedOnesAreAnErrorOnce) {
    Rig rig;
    CallBackADS& ads = CallBackADS::Instance(rig.Rt());
    EXPECT_EQ(ads.Object().Name(), "(singleton)CallBackADS");
    EXPECT_TRUE(ads.Object().IsKeptAcrossSceneChanges());
    EXPECT_EQ(&CallBackADS::Instance(rig.Rt()), &ads);

    // A second rig has its own runtime, so the singleton made above does not count here and only
    // the two placed objects compete.
    Rig placed;
    auto* first = placed.rt.Create("A")->AddComponent<CallBackADS>();
    placed.rt.Create("B")->AddComponent<CallBackADS>();
    EXPECT_EQ(&CallBackADS::Instance(placed.Rt()), first);
    // The repeated lookup returns the same object and must not log the duplicate again, so the
    // error count stays at one.
    EXPECT_EQ(&CallBackADS::Instance(placed.Rt()), first);
    EXPECT_EQ(placed.rt.Log().Count(engine::log::Level::Error), 1u);
    EXPECT_TRUE(placed.rt.Log().Contains(engine::log::Level::Error, "不应该存在多个单例！"));
    // Only the object that the singleton makes for itself is kept across scene changes; a placed
    // one stays with its scene.
    EXPECT_FALSE(first->Object().IsKeptAcrossSceneChanges());
}

}  // namespace
}  // namespace publisher_test
