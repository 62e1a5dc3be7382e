// The publisher ad manager: callbacks stored per placement until the host's answer, the audio listener held
// while ads run, the answers' parsing, and native ads laid into screen pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "publisher/PublisherTestSupport.h"
#include "publisher/bridge/ADManager.h"
#include "publisher/bridge/ADParam.h"
#include "publisher/bridge/Sound.h"

namespace publisher_test {
namespace {

using Zv::ADManager;
using Zv::ADParam;
using Zv::ADResult;

// One host answer and what its readers must return. `name` becomes the end of the test's name, so
// it has to be unique in the suite and made of letters and digits.
struct ParamCase {
    std::string name;
    std::string json;
    ADResult result;
    bool playAgain;
    Zv::ADRewardStatus reward;
};
// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.name; }

class ADParamReading : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ADParamReading, MapsTheHostsMembers) {
    ADParam p;
    std::string error;
    // A failed parse ends the test here, because the getters below would otherwise report on a
    // record that was not filled from the payload.
    ASSERT_TRUE(ADParam::FromJson(GetParam().json, p, error)) << error;
    EXPECT_EQ(p.GetResult(), GetParam().result);
    EXPECT_EQ(p.GetIsPlayAgain(), GetParam().playAgain);
    EXPECT_EQ(p.GetRewardStatus(), GetParam().reward);
}

// The numbers run against intuition: `isPlayAgain` 0 reads as true, and the default 1 as false.
// `adResult` 0 is Success, 2 is NotReady, and a missing one reads as Failed. A member of the wrong
// type counts as missing, so the text "0" gives Failed and 0.5 leaves `isPlayAgain` at its
// default. A reward of 9 falls back to NoReward rather than to the nearest stage.
INSTANTIATE_TEST_SUITE_P(
    ADManager, ADParamReading,
    ::testing::Values(
        ParamCase{"MissingMembersKeepTheirDefaults", "{}", ADResult::Failed, false, Zv::ADRewardStatus::NoReward},
        ParamCase{"Success", R"({"adResult":0,"isPlayAgain":0})", ADResult::Success, true, Zv::ADRewardStatus::NoReward},
        ParamCase{"AnyOtherResultIsNotReady", R"({"adResult":2})", ADResult::NotReady, false, Zv::ADRewardStatus::NoReward},
        ParamCase{"RewardStage", R"({"rewardStatus":3})", ADResult::Failed, false, Zv::ADRewardStatus::Stage2},
        ParamCase{"RewardOutOfRange", R"({"rewardStatus":9})", ADResult::Failed, false, Zv::ADRewardStatus::NoReward},
        ParamCase{"MembersOfAnotherTypeAreSkipped", R"({"adResult":"0","isPlayAgain":0.5,"adName":7})", ADResult::Failed,
                  false, Zv::ADRewardStatus::NoReward}),
    [](const auto& info) { return info.param.name; });

// The text is compared whole, so the order of the members, their spelling (`palatformName`
// included) and the defaults of those not set, such as `isPlayAgain` 1, are all part of the
// contract.
TEST(ADManager, TheRecordWritesItsMembersInTheHostsOrder) {
    ADParam p;
    p.adName = "skin";
    p.adResult = 0;
    EXPECT_EQ(p.ToString(),
              R"({"palatformName":"","msg":"","adName":"skin","adType":"","adResult":0,"code":0,"ecpm":0,)"
              R"("isPlayAgain":1,"rewardStatus":0,"tradeId":"","sid":"","openType":"","status":0})");
    std::string error;
    EXPECT_FALSE(ADParam::FromJson("{adName:", p, error));
    EXPECT_EQ(error, "not JSON");
    // `[1]` is valid JSON, yet it is refused as well: only an object can fill the record.
    EXPECT_FALSE(ADParam::FromJson("[1]", p, error));
}

// The manager is fetched from the rig's runtime, so `rig` must stay declared before `ads`. `got`
// gathers what the callbacks report, in the order they run.
struct Ads : ::testing::Test {
    Rig rig;
    ADManager& ads = *ADManager::Instance(rig.Rt());
    std::vector<std::string> got;

    // Builds a callback that writes one line per run, such as `a:NotReady:skin`, or
    // `a:NotReady:null` when it gets no record. It holds the fixture's address, so it must not run
    // after the test has ended.
    Zv::ADCallback Record(const std::string& who) {
        return [this, who](ADResult r, const ADParam* p) {
            got.push_back(who + ":" + std::string(Zv::ADResultName(r)) + (p ? ":" + p->adName : ":null"));
        };
    }
};

// `rig.ready` has no entry for `skin`, so OpenAd answers within the call itself. No callback is
// stored and no sound is paused, because no later answer would come to undo either.
TEST_F(Ads, NotReadyAnswersAtOnceWithoutARecordAndLeavesTheListenerAlone) {
    ads.OpenAd("skin", Record("a"));
    EXPECT_EQ(got, std::vector<std::string>{"a:NotReady:null"});
    EXPECT_EQ(ads.WaitingCallbacks("skin"), 0u);
    EXPECT_FALSE(rig.Audio().ListenerPause());
    EXPECT_EQ(rig.Calls("openAd"), 0u);
    // The banner opens without the readiness answer.
    ads.OpenAd("banner");
    EXPECT_EQ(rig.Calls("openAd"), 1u);
}

// Both requests wait under one placement, and a single answer serves them in opening order and
// releases the pause of both. The second answer then finds an empty list: it adds nothing to `got`
// and leaves only a warning.
TEST_F(Ads, OneAnswerRunsEveryCallbackOfItsPlacementOnceInOrderWithTheSameRecord) {
    rig.ready["skin"] = true;
    ads.OpenAd("skin", Record("a"));
    ads.OpenAd("skin", Record("b"));
    EXPECT_TRUE(rig.Audio().ListenerPause());
    rig.AnswerVideo("skin", 2);
    EXPECT_EQ(got, (std::vector<std::string>{"a:NotReady:skin", "b:NotReady:skin"}));
    EXPECT_FALSE(rig.Audio().ListenerPause());
    rig.AnswerVideo("skin", 0);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning,
                                      "ADManager: VideoCallBack for 'skin' finds no callback waiting"));
}

// The waiting callbacks have to be taken out of the store before they run. If the list were
// cleared afterwards, the callback added from inside would be lost; if the live list were walked,
// `again` would run on the answer meant for `first`.
TEST_F(Ads, ACallbackThatOpensItsPlacementAgainKeepsItsNewCallback) {
    rig.ready["skin"] = true;
    ads.OpenAd("skin", [&](ADResult r, const ADParam*) {
        got.push_back("first:" + std::string(Zv::ADResultName(r)));
        ads.OpenAd("skin", Record("again"));
    });
    rig.AnswerVideo("skin", 0);
    EXPECT_EQ(got, std::vector<std::string>{"first:Success"});
    EXPECT_EQ(ads.WaitingCallbacks("skin"), 1u);
    rig.AnswerVideo("skin", 1);
    EXPECT_EQ(got, (std::vector<std::string>{"first:Success", "again:Failed:skin"}));
}

// A raw `VideoCallBack` payload that must not complete the waiting ad. `logged` is a part of the
// expected message, and `error` picks the level it is looked for at.
struct PayloadCase {
    std::string name;
    std::string payload;
    const char* logged;  // a warning or an error the payload gives, or nullptr
    bool error;
};
void PrintTo(const PayloadCase& c, std::ostream* os) { *os << c.name; }

// Ads already derives from `::testing::Test`, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class VideoPayloads : public Ads, public ::testing::WithParamInterface<PayloadCase> {};

// A payload that is no answer for `skin` must leave the ad as running: its callback still waits
// and the listener stays paused, so the true answer can still finish both.
TEST_P(VideoPayloads, ThatAreNoResultOfAWaitingAdRunNothing) {
    rig.ready["skin"] = true;
    ads.OpenAd("skin", Record("a"));
    rig.host.Post("ADManager", "VideoCallBack", GetParam().payload);
    // The posted message is delivered by the step, so the checks have to come after it.
    rig.rt.Step();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(ads.WaitingCallbacks("skin"), 1u);
    EXPECT_TRUE(rig.Audio().ListenerPause());
    if (GetParam().logged) {
        EXPECT_TRUE(rig.rt.Log().Contains(GetParam().error ? engine::log::Level::Error : engine::log::Level::Warning,
                                          GetParam().logged));
    }
}

// `{...}#a#b#c#d#e` has five separators and so six parts, which is the limit for being ignored.
// Placement names are compared with case: `Skin` does not reach the callback waiting under `skin`.
INSTANTIATE_TEST_SUITE_P(
    ADManager, VideoPayloads,
    ::testing::Values(
        PayloadCase{"Blank", "  ", "finds no callback waiting", false},
        PayloadCase{"SixHashParts", R"({"adName":"skin","adResult":0}#a#b#c#d#e)",
                    "ADManager: a VideoCallBack of six or more '#' parts is not an ad result; ignored.", false},
        PayloadCase{"NotJson", "skin#0", "ADManager: VideoCallBack: the payload is not JSON; no callback runs.", true},
        PayloadCase{"NotAnObject", "[0]", "ADManager: VideoCallBack: the payload is not a JSON object", true},
        PayloadCase{"AnotherPlacement", R"({"adName":"Skin","adResult":0})", "VideoCallBack for 'Skin'", false}),
    [](const auto& info) { return info.param.name; });

// Four '#' signs make five parts, one below the limit, so the payload is parsed whole and a '#'
// inside `msg` does no harm.
TEST_F(Ads, FiveHashPartsStillReadAsJson) {
    rig.ready["skin"] = true;
    ads.OpenAd("skin", Record("a"));
    rig.host.Post("ADManager", "VideoCallBack", R"({"adName":"skin","adResult":0,"msg":"a#b#c#d"})");
    rig.rt.Step();
    EXPECT_EQ(got, std::vector<std::string>{"a:Success:skin"});
}

// Ads that overlap share one pause. The first to open stores the listener's state, and the last to
// be answered puts it back: after `skin` is answered `box_mfzs` still holds it, and only the
// second answer lets go.
TEST_F(Ads, TheListenerEndsAsItWasBeforeTheFirstOfOverlappingAds) {
    rig.ready["skin"] = rig.ready["box_mfzs"] = true;
    ads.OpenAd("skin", Record("a"));
    ads.OpenAd("box_mfzs", Record("b"));
    rig.AnswerVideo("skin", 0);
    EXPECT_TRUE(rig.Audio().ListenerPause()) << "the second ad still runs";
    rig.AnswerVideo("box_mfzs", 0);
    EXPECT_FALSE(rig.Audio().ListenerPause());

    // Sound already off (the music switch) when a video opens: still off after it, also after an earlier video
    // was watched with the sound on.
    rig.Audio().SetListenerPause(true);
    ads.OpenAd("skin", Record("c"));
    rig.AnswerVideo("skin", 0);
    EXPECT_TRUE(rig.Audio().ListenerPause());
    // A count of zero shows that each mute was matched by a release. A remainder would make the
    // next ad look like an overlapping one, and the listener's state would not be stored anew.
    EXPECT_EQ(Zv::Extend::Sound::MuteCount(rig.Rt()), 0);
}

// The payload is a flag and a placement joined by '#'. `truenohash` has no separator and `other`
// has no callback waiting, so both are dropped. The repeated `true#skin` adds nothing because a
// start callback is used up by its first run.
TEST_F(Ads, AStartCallbackRunsOnItsAdStartAndAClickGoesToTheListener) {
    rig.ready["skin"] = true;
    std::vector<std::string> starts;
    // The result callback is left empty; an ad may be opened for its start notice alone.
    ads.OpenAd("skin", {}, [&](bool play, const std::string& name) { starts.push_back((play ? "+" : "-") + name); });
    std::string clicked;
    ads.RegisterAdClickedCallFun([&](const std::string& name) { clicked = name; });
    rig.host.Post("ADManager", "AdStart", "truenohash");
    rig.host.Post("ADManager", "AdStart", "false#other");
    rig.host.Post("ADManager", "AdStart", "true#skin");
    rig.host.Post("ADManager", "AdStart", "true#skin");
    rig.host.Post("ADManager", "AdClicked", "skin");
    rig.rt.Step();
    EXPECT_EQ(starts, std::vector<std::string>{"+skin"});
    EXPECT_EQ(clicked, "skin");
}

// A canvas of 1080 x 1920 units on a screen of 540 x 960 pixels, with a frame 400 x 200 units placed 100 units
// from the left and 300 from the top.
struct NativeAds : Ads {
    engine::RectTransform* frame = nullptr;
    NativeAds() {
        // The screen has half the canvas's reference size in both directions, so one canvas unit
        // is 0.5 pixels in the tests below.
        rig.Rt().Get<engine::UiSystem>().SetScreenSize({540.0f, 960.0f});
        engine::SceneObject* canvas = rig.rt.Create("Canvas");
        engine::EnsureRectTransform(*canvas);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::SceneObject* child = rig.rt.Create("Frame", &canvas->GetTransform());
        frame = &engine::EnsureRectTransform(*child);
        // Anchors and pivot all sit at the top left corner, and y grows upwards, so the position
        // (100, -300) means 100 units from the left and 300 down from the top.
        frame->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        frame->SetPivot({0.0f, 1.0f});
        frame->SetAnchoredPosition({100.0f, -300.0f});
        frame->SetSizeDelta({400.0f, 200.0f});
        rig.rt.Step();
    }
};

// ConvertNativeParam stays in canvas units and turns y into a distance from the top. OpenYsAd then
// scales by screen over canvas, 540 / 1080 = 0.5, and passes width, height, x and y: 400, 200, 100
// and 300 become 200, 100, 50 and 150.
TEST_F(NativeAds, TheFrameReachesTheHostInScreenPixelsFromTheTopLeft) {
    const ADManager::NativeRect r = ads.ConvertNativeParam(frame);
    EXPECT_FLOAT_EQ(r.width, 400.0f);
    EXPECT_FLOAT_EQ(r.x, 100.0f);
    EXPECT_FLOAT_EQ(r.y, 300.0f);
    EXPECT_FLOAT_EQ(r.winSizeW, 1080.0f);
    EXPECT_FLOAT_EQ(r.winSizeH, 1920.0f);
    ads.OpenYsAd(frame, "load_msg");
    const auto calls = rig.bridge.Journal().Calls("openYsAd");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->call.args, (std::vector<engine::HostArg>{std::string("load_msg"), 200, 100, 50, 150, 1}));
}

// The host is still called when the frame cannot be measured, with zeros in place of the sizes.
TEST_F(NativeAds, AFrameWithoutACanvasOrWithSizesThatAreNoNumbersGivesZeros) {
    engine::SceneObject* loose = rig.rt.Create("Loose");
    ads.OpenYsAd(&engine::EnsureRectTransform(*loose), "load_msg");
    // The window width of 0 turns the finite x of 1e30 into infinity, so x ends as 0 like the NaN
    // width and the infinite height. The window height of 1 keeps y finite, and -1e30 is then
    // clamped to the lowest int.
    ads.OpenYsAd("load_msg", NAN, INFINITY, 1e30f, -1e30f, 0.0f, 1.0f);
    const auto calls = rig.bridge.Journal().Calls("openYsAd");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->call.args, (std::vector<engine::HostArg>{std::string("load_msg"), 0, 0, 0, 0, 1}));
    // NaN and infinity give 0; a finite value beyond the int range is held at its edge.
    EXPECT_EQ(calls[1]->call.args,
              (std::vector<engine::HostArg>{std::string("load_msg"), 0, 0, 0, std::numeric_limits<int>::min(), 1}));
}

// The second request for the same placement only warns, so one opening follows instead of two.
// Readiness is polled: nothing opens during the first 2.1 s, and once the flag is set the next
// poll falls within 1.1 s. After opening, the placement no longer counts as waiting.
TEST_F(NativeAds, AFrameWaitsForReadinessOncePerPlacementAndCloseStopsTheWait) {
    ads.OpenYsAdWhenReady(frame, "mini_video");
    ads.OpenYsAdWhenReady(frame, "mini_video");
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "Don't open same positionName repeated!"));
    rig.rt.StepSeconds(2.1);
    EXPECT_EQ(rig.Calls("openYsAd"), 0u);
    rig.ready["mini_video"] = true;
    rig.rt.StepSeconds(1.1);
    EXPECT_EQ(rig.Calls("openYsAd"), 1u);
    EXPECT_FALSE(ads.IsWaitingForReady("mini_video"));

    // Readiness is taken back first so that the new request has something to wait for. CloseAd
    // drops that wait, and the count stays at 1 although the placement becomes ready and 2 s pass.
    rig.ready["mini_video"] = false;
    ads.OpenYsAdWhenReady(frame, "mini_video");
    ads.CloseAd("mini_video");
    rig.ready["mini_video"] = true;
    rig.rt.StepSeconds(2.0);
    EXPECT_EQ(rig.Calls("openYsAd"), 1u);
}

}  // namespace
}  // namespace publisher_test
