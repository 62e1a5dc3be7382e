// The desktop stand-in host: its answers from its settings on both routes, its videos (placeholder, then
// exactly one answer), its native-ad frames, and the messages it posts back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DesktopHost.h"
#include "engine/scene/Component.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Takes the stand-in's messages on the objects it posts to.
class Inbox final : public Component {
public:
    // The texts given here are the method names the host posts to. One class serves both receiving
    // objects, and each test reads the list that belongs to its object.
    static void Describe(TypeBuilder<Inbox>& t) {
        t.Name("Tests.HostInbox").Base<Component>();
        HostMessageMethods::Add(t, "VideoCallBack", &Inbox::Video);
        HostMessageMethods::Add(t, "GetGameConfigCallBack", &Inbox::Config);
    }
    // The parser throws on malformed JSON, so a badly formed message fails the test here.
    void Video(const std::string& p) { videos.push_back(nlohmann::json::parse(p)); }
    // Kept as raw text, since the expected payload is compared as a string.
    void Config(const std::string& p) { configs.push_back(p); }
    std::vector<nlohmann::json> videos;
    std::vector<std::string> configs;
};

// The settings the fixture's tests are calculated from: the delays of 0.5 s and 1 s, the level 3
// and the texts come back in their expected values, so a change here has to be followed there.
DesktopHostSettings Settings() {
    DesktopHostSettings s;
    s.m_isPingCe = true;
    s.m_drivingAd = false;
    s.m_debugVersions = "9.9";
    s.m_email = "a@example.com";
    s.m_hthd = "12";
    s.m_supportExit = true;
    // Placements that are not listed take these values, which is why "skin" counts as not ready.
    s.m_defaultPlacement.m_ready = false;
    DesktopHostPlacement coin;
    coin.m_name = "coin_mfzs";
    coin.m_delay = 0.5f;
    coin.m_outcome = HostVideoOutcome::Failed;
    coin.m_isPlayAgain = 0;
    DesktopHostPlacement win;
    win.m_name = "game_win";
    win.m_openFromLevel = 3;
    win.m_delay = 1.0f;
    DesktopHostPlacement banner;
    banner.m_name = "banner";
    // The placement is known to the host but is not a video, so opening it shows no placeholder
    // and posts no answer.
    banner.m_video = false;
    s.m_placements = {coin, win, banner};
    return s;
}

struct Host : ::testing::Test {
    TestRuntime rt;
    HostBridge& bridge = rt.Rt().Get<HostBridge>();
    DesktopHost* host = nullptr;
    Inbox* ads = nullptr;
    Inbox* core = nullptr;

    Host() {
        // The bridge takes ownership. The host pointer fetched next is only borrowed and would
        // dangle if a test set another host.
        bridge.SetHost(std::make_unique<DesktopHost>(rt.Rt(), Settings()));
        host = bridge.HostAs<DesktopHost>();
        ads = rt.Create("ADManager")->AddComponent<Inbox>();
        core = rt.Create("CoreManager")->AddComponent<Inbox>();
    }
    // Goes through the bridge as game code would, so the lookup by method name and arguments is
    // exercised too.
    void Open(const std::string& placement) { bridge.CallVoid(HostRoute::Static, "openAd", {placement}); }
};

struct AnswerCase {
    std::string name;
    std::string method;
    std::vector<HostArg> args;
    // The arguments' types and the result kind asked for are both part of a match: isAdReady with
    // a number, or asked for an Int, fails like an unknown method.
    HostResultKind result;
    HostValue expected;  // std::monostate with `fails`
    bool fails = false;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

struct RouteCase {
    const char* name;
    HostRoute route;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// Host already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HostAnswers : public Host, public ::testing::WithParamInterface<std::tuple<AnswerCase, RouteCase>> {};

TEST_P(HostAnswers, FollowTheSettingsOnEitherRoute) {
    const auto& [c, route] = GetParam();
    if (c.fails) rt.ExpectError("failed on the desktop stand-in: it has no method");
    const HostValue answer = bridge.Call(route.route, c.method, c.args, c.result);
    // A failed call still returns a value, the default of the kind asked for, so the case's own
    // expected field is not used then.
    EXPECT_EQ(answer, c.fails ? DefaultHostValue(c.result) : c.expected);
    // Failed calls are journaled as well and marked as such, so back() finds an entry in either
    // case.
    EXPECT_EQ(bridge.Journal().Calls(c.method).back()->failed, c.fails);
}

const std::string kCoin = "coin_mfzs";
// Combine runs the 20 answers on both routes, 40 tests in all, with names such as "Email_Static".
// The level gate includes its own level: game_win opens from 3, so level 2 gives false and level 3
// gives true.
INSTANTIATE_TEST_SUITE_P(
    DesktopHost, HostAnswers,
    ::testing::Combine(
        ::testing::Values(
            AnswerCase{"ListedPlacementIsReady", "isAdReady", {kCoin}, HostResultKind::Bool, true},
            AnswerCase{"OtherPlacementsPlayLikeTheDefault", "isAdReady", {std::string("skin")}, HostResultKind::Bool, false},
            AnswerCase{"GateClosedBelowItsLevel", "isAdBeOpenInLevel", {std::string("game_win"), 2}, HostResultKind::Bool, false},
            AnswerCase{"GateOpenFromItsLevel", "isAdBeOpenInLevel", {std::string("game_win"), 3}, HostResultKind::Bool, true},
            AnswerCase{"ConfigValueHthd", "getConfigValue", {std::string("hthd")}, HostResultKind::String, std::string("12")},
            AnswerCase{"OtherConfigValuesAreEmpty", "getConfigValue", {std::string("x")}, HostResultKind::String, std::string()},
            AnswerCase{"FlagPingCe", "IsPingCe", {}, HostResultKind::Bool, true},
            AnswerCase{"FlagDebugMenu", "ISDEBGMENU", {}, HostResultKind::Bool, false},
            AnswerCase{"FlagDrivingAd", "GETDRIVINGAD", {}, HostResultKind::Bool, false},
            AnswerCase{"Versions", "DebugVersions", {}, HostResultKind::String, std::string("9.9")},
            AnswerCase{"Email", "GETEMIAL", {}, HostResultKind::String, std::string("a@example.com")},
            AnswerCase{"SupportsExit", "isSupportExit", {}, HostResultKind::Bool, true},
            AnswerCase{"NoMoreGames", "isMoreGameBtn", {}, HostResultKind::Bool, false},
            AnswerCase{"APageInTheBrowserIsOnlyLogged", "openURL", {std::string("https://example.com/help")},
                       HostResultKind::Void, std::monostate{}},
            AnswerCase{"HideAdFlag", "getHideAdFlag", {}, HostResultKind::Int, 0},
            AnswerCase{"ReportsAreTakenWithAMap", "TJCustomEvent", {std::string("e"), HostMap{{"a", "1"}}},
                       HostResultKind::Void, std::monostate{}},
            AnswerCase{"OrWithoutOne", "TJCustomEvent", {std::string("e"), std::monostate{}}, HostResultKind::Void,
                       std::monostate{}},
            AnswerCase{"UnknownMethodFails", "openInbox", {}, HostResultKind::Void, std::monostate{}, true},
            AnswerCase{"ArgumentsOfOtherTypesFail", "isAdReady", {3}, HostResultKind::Bool, std::monostate{}, true},
            AnswerCase{"AResultOfAnotherTypeFails", "isAdReady", {kCoin}, HostResultKind::Int, std::monostate{}, true}),
        ::testing::Values(RouteCase{"Static", HostRoute::Static}, RouteCase{"Activity", HostRoute::Activity})),
    [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name; });

TEST_F(Host, AVideoShowsItsPlaceholderForItsDelayThenIsAnsweredExactlyOnce) {
    Open(kCoin);
    ASSERT_NE(host->VideoScreen(), nullptr);
    rt.StepSeconds(0.4);
    EXPECT_NE(host->VideoScreen(), nullptr);
    EXPECT_TRUE(ads->videos.empty());
    // Now 0.6 s have passed against a delay of 0.5 s, so the placeholder is gone and the answer is
    // due.
    rt.StepSeconds(0.2);
    EXPECT_EQ(host->VideoScreen(), nullptr);
    // Runs on well past the answer, so that a second one would be caught by the count below.
    rt.StepSeconds(2.0);
    ASSERT_EQ(ads->videos.size(), 1u);
    EXPECT_EQ(ads->videos[0]["adName"], kCoin);
    // The coin placement is set to fail, which is reported as 1; a video that plays through
    // reports 0, as game_win does in the next test.
    EXPECT_EQ(ads->videos[0]["adResult"], 1);
    EXPECT_EQ(ads->videos[0]["isPlayAgain"], 0);
}

TEST_F(Host, OverlappingVideosAreEachAnsweredOnceAndThePlaceholderStaysUntilTheLast) {
    Open(kCoin);
    Open("game_win");
    // After 0.7 s only the coin video, at 0.5 s, has been answered; game_win needs 1 s and keeps
    // the placeholder up.
    rt.StepSeconds(0.7);
    ASSERT_EQ(ads->videos.size(), 1u);
    EXPECT_NE(host->VideoScreen(), nullptr);
    // At 1.2 s the second answer must be there. Delays run side by side: played one after the
    // other, game_win would end only at 1.5 s.
    rt.StepSeconds(0.5);
    ASSERT_EQ(ads->videos.size(), 2u);
    EXPECT_EQ(ads->videos[1]["adName"], "game_win");
    EXPECT_EQ(ads->videos[1]["adResult"], 0);
    EXPECT_EQ(host->VideoScreen(), nullptr);
    EXPECT_EQ(host->VideosPlaying(), 0u);
}

TEST_F(Host, AnAdThatIsNotReadyOrIsNoVideoShowsNothingAndIsNotAnswered) {
    Open("skin");
    Open("banner");
    EXPECT_EQ(host->VideoScreen(), nullptr);
    // Longer than both delays in Settings, so a late answer would have arrived by now.
    rt.StepSeconds(3.0);
    EXPECT_TRUE(ads->videos.empty());
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "DesktopHost: openAd of 'skin', which is not ready"));
}

TEST_F(Host, ANativeFrameIsDrawnInTheScreenPixelsGivenFromTheTopLeftUntilItsPlacementCloses) {
    // After the name come width 200, height 100, left 10 and top 20.
    bridge.CallVoid(HostRoute::Static, "openYsAd", {std::string("load_msg"), 200, 100, 10, 20, 1});
    rt.Step();
    SceneObject* frame = host->NativeFrame("load_msg");
    ASSERT_NE(frame, nullptr);
    const auto corners = frame->GetComponent<RectTransform>()->GetScreenCorners();
    // The screen is 1920 high and the frame's top lies 20 below its upper edge, so y is 1900. The
    // opposite corner is 200 further right and 100 lower, at (210, 1800).
    EXPECT_EQ(corners[1], Vec2(10.0f, 1920.0f - 20.0f));  // top-left, y up on the screen
    EXPECT_EQ(corners[3], Vec2(210.0f, 1920.0f - 120.0f));
    bridge.CallVoid(HostRoute::Static, "closeAd", {std::string("load_msg")});
    // The frame is gone straight after the call, without another step.
    EXPECT_EQ(host->NativeFrame("load_msg"), nullptr);
}

// The cross-promotion frame is narrow (about 100 px in a 540 px window): its label must not run out of it.
TEST_F(Host, ANarrowFramesLabelShrinksSoThePlacementsNameFitsItsWidth) {
    bridge.CallVoid(HostRoute::Static, "openYsAd", {std::string("mini_video"), 100, 100, 10, 20, 1});
    bridge.CallVoid(HostRoute::Static, "openYsAd", {std::string("load_msg"), 1032, 280, 24, 1616, 1});
    rt.Step();
    // Gives null both for a missing frame and for a frame without a label, so the assertions below
    // catch either.
    auto label = [&](const std::string& placement) -> Text* {
        SceneObject* frame = host->NativeFrame(placement);
        return frame ? frame->GetComponentInChildren<Text>() : nullptr;
    };
    Text* narrow = label("mini_video");
    Text* wide = label("load_msg");
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(wide, nullptr);
    // The line break leaves the ten-character name as the longest line, and that line decides the
    // size.
    EXPECT_EQ(narrow->GetText(), "Ad:\nmini_video");
    // With rich text off, a placement's name is shown as written and not read as markup.
    EXPECT_FALSE(narrow->RichText());
    // Ten characters of about 0.62 em each within the 100 px.
    EXPECT_LE(narrow->FontSize() * 0.62f * 10.0f, 100.0f);
    // At the full size of 22 the name would take 22 × 0.62 × 10 = 136 px; fitting 100 px needs
    // about 16, and the size may not drop below 8.
    EXPECT_GE(narrow->FontSize(), 8.0f);
    EXPECT_EQ(wide->FontSize(), 22.0f) << "a wide frame keeps the full size";
}

TEST_F(Host, TheConfigurationIsAnsweredOnALaterFrameAndExitEndsTheRun) {
    bridge.CallVoid(HostRoute::Static, "initGameConfig", {1});
    // The answer must not arrive inside the call itself, so the caller can finish its own work
    // before the callback runs.
    EXPECT_TRUE(core->configs.empty());
    rt.Step();
    EXPECT_EQ(core->configs, std::vector<std::string>{"0"});
    EXPECT_FALSE(rt.Rt().QuitRequested());
    // Exit only raises the quit request, which can be read at once; the runtime itself is still
    // usable here.
    bridge.CallVoid(HostRoute::Static, "applicationExit");
    EXPECT_TRUE(rt.Rt().QuitRequested());
}

TEST(DesktopHostSettingsResource, IsReadFromContentAndBadDelaysAreTakenAsNone) {
    RegisterEngineTypes();
    TestRuntime rt;
    // The content has to be indexed before UseDesktopHost, which looks up its settings there.
    ASSERT_TRUE(rt.Rt().Get<AssetCatalogue>().Index(std::filesystem::path(POSEFIGHT_TEST_DATA) / "platform/host"));
    UseDesktopHost(rt.Rt(), {});
    auto* host = rt.Rt().Get<HostBridge>().HostAs<DesktopHost>();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->Settings().m_debugMenu);
    EXPECT_EQ(host->Settings().m_hthd, "9");
    EXPECT_EQ(host->Settings().Placement("coin_mfzs").m_outcome, HostVideoOutcome::Failed);
    // Not ready by the settings read from content, whether listed there or covered by the default
    // placement.
    EXPECT_FALSE(host->Settings().Placement("skin").m_ready);
    // A negative delay does not reject the placement: -1 becomes 0 and a warning names the
    // placement.
    EXPECT_EQ(host->Settings().Placement("broken").m_delay, 0.0f);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "DesktopHost: the placement 'broken' has the delay -1; 0 s is used."));

    // A second runtime with nothing indexed: the missing resource costs a warning only, and a host
    // is still installed.
    TestRuntime bare;
    UseDesktopHost(bare.Rt(), {});
    EXPECT_TRUE(bare.Log().Contains(log::Level::Warning, "DesktopHost: no resource 'DesktopHost'"));
    EXPECT_NE(bare.Rt().Get<HostBridge>().HostAs<DesktopHost>(), nullptr);
}

}  // namespace
}  // namespace engine
