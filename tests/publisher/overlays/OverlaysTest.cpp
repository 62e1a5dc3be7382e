// The ad overlay's two frames (the native ad switched on once, the cross-promotion ad behind a hide counter)
// and the video button that waits for its placement.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "publisher/PublisherTestSupport.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/tool/ZvUIManager.h"

namespace publisher_test {
namespace {

using ZORIDE::YuansHTPanel;

/// The overlay made from its template in content, as the tool's start-up makes it.
struct Overlay : ::testing::Test {
    Rig rig;
    YuansHTPanel* overlay = nullptr;
    // The content is indexed before StartZoRide, because the overlay is made from a template that
    // has to be found there. "mini_video" is marked ready so that a request for the
    // cross-promotion ad goes to the host at once; a test of the waiting path switches it off
    // again.
    Overlay() {
        rig.Index("publisher");
        rig.ready["mini_video"] = true;
        Publisher::LoadingUIPanel::StartZoRide(rig.Instances(), rig.Rt());
        overlay = YuansHTPanel::Instance(rig.Instances());
    }
    // Counts the frame openings the host received for one placement. Overlay frames open through
    // "openYsAd", while the video button tests below count "openAd".
    std::size_t Opens(const std::string& placement) { return rig.Calls("openYsAd", placement); }
    std::size_t Closes(const std::string& placement) { return rig.Calls("closeAd", placement); }
};

// The fixture has already run StartZoRide once, so the call here is the second. Finding a single
// overlay and a single tool root afterwards shows that a repeated start reuses what exists.
TEST_F(Overlay, IsMadeOnceFromItsTemplateAndKeptAcrossScenes) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->Object().IsKeptAcrossSceneChanges());
    Publisher::LoadingUIPanel::StartZoRide(rig.Instances(), rig.Rt());
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<YuansHTPanel>().size(), 1u);
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<ZORIDE::ZvUIManager>().size(), 1u);
}

// The host hears about changes of state only: a close before the first open sends nothing, and two
// opens in a row send one call.
TEST_F(Overlay, TheNativeAdOpensOnceAndClosesOnlyWhenOpen) {
    overlay->SetYuans(false);
    EXPECT_EQ(Closes("load_msg"), 0u);
    overlay->SetYuans(true);
    overlay->SetYuans(true);
    EXPECT_EQ(Opens("load_msg"), 1u);
    overlay->SetYuans(false);
    EXPECT_EQ(Closes("load_msg"), 1u);
    // The frame is the template's bottom strip: the full width less 24 units each side, 280 units high.
    const auto args = rig.bridge.Journal().Calls("openYsAd")[0]->call.args;
    EXPECT_EQ(args[1], engine::HostArg(1032));
    EXPECT_EQ(args[2], engine::HostArg(280));
    // The top edge counted downwards: 1920 less the 24-unit gap below and the 280-unit height
    // gives 1616.
    EXPECT_EQ(args[4], engine::HostArg(1920 - 24 - 280));
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);  // switches are status lines, not errors
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "打开原生广告"));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "关闭原生广告"));
}

struct CounterCase {
    std::string name;
    std::vector<bool> sets;  // HTState values in order
    // The hide counter expected after the last call. It stands at 1 on a new overlay, so a single
    // release is enough to reach zero.
    int counter;
    // Host calls expected over the whole sequence, not just for its last step.
    std::size_t opens, closes;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of the object's raw bytes.
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class HideCounter : public Overlay, public ::testing::WithParamInterface<CounterCase> {};

// SetHTState(false) adds a hide and SetHTState(true) takes one away, stopping at zero. A call that
// leaves the counter at zero requests the ad, and one that leaves it above zero sends a close,
// even if no ad was open.
TEST_P(HideCounter, OpensTheCrossPromotionAdOnlyAtZero) {
    for (bool v : GetParam().sets) overlay->SetHTState(v);
    EXPECT_EQ(overlay->HtNumber(), GetParam().counter);
    EXPECT_EQ(overlay->HTState(), GetParam().counter == 0);
    EXPECT_EQ(Opens("mini_video"), GetParam().opens);
    EXPECT_EQ(Closes("mini_video"), GetParam().closes);
    EXPECT_EQ(rig.rt.Log().Contains(engine::log::Level::Info, "打开互推"), GetParam().opens > 0);
    EXPECT_EQ(rig.rt.Log().Contains(engine::log::Level::Info, "关闭互推"), GetParam().closes > 0);
}

// Traced from the starting 1, the first case goes 2, 3, 2 and sends a close at each step, hence
// three closes and no open. {true, true} goes 0, 0 and opens twice, since zero is the floor. The
// lambda turns the case names into test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    YuansHTPanel, HideCounter,
    ::testing::Values(CounterCase{"TwoHidesThenARelease", {false, false, true}, 2, 0, 3},
                      CounterCase{"TheFirstReleaseOpens", {true}, 0, 1, 0},
                      CounterCase{"AReleaseAtZeroOpensAgain", {true, true}, 0, 2, 0},
                      CounterCase{"HideAfterOpenCloses", {true, false}, 1, 1, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(Overlay, ASecondWaitingCrossPromotionRequestOnlyWarns) {
    // With the placement not ready the first request stays pending, so the second one meets it and
    // is turned down with a warning.
    rig.ready["mini_video"] = false;
    overlay->SetHTState(true);
    overlay->SetHTState(true);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Warning, "Don't open same positionName repeated!"));
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

TEST_F(Overlay, AScreensAdsLastAsLongAsItsComponents) {
    engine::SceneObject* screen = rig.rt.Create("Screen");
    engine::EnsureRectTransform(*screen);
    // The screen stays inactive while components are added and injected, so that they are enabled
    // only once their dependencies are in place.
    screen->SetActive(false);
    rig.Project().Inject(*screen->AddComponent<Publisher::MonoYuans>());
    rig.Project().Inject(*screen->AddComponent<Publisher::OpenIsHT>());
    screen->SetActive(true);
    rig.rt.Step();
    EXPECT_TRUE(overlay->YuansState());
    EXPECT_EQ(Opens("load_msg"), 1u);
    // The two waits straddle the 1.5 s delay: nothing has opened after 1.4 s, and the ad is open
    // by 1.6 s.
    rig.rt.StepSeconds(1.4);
    EXPECT_EQ(Opens("mini_video"), 0u);
    rig.rt.StepSeconds(0.2);
    EXPECT_EQ(Opens("mini_video"), 1u) << "1.5 s after it was enabled";
    // Deactivating the screen is enough to close the cross-promotion ad, with no frame stepped in
    // between. The native ad is checked after the object is destroyed and a frame has run.
    screen->SetActive(false);
    EXPECT_EQ(Closes("mini_video"), 1u);
    engine::Destroy(screen);
    rig.rt.Step();
    EXPECT_FALSE(overlay->YuansState());
    EXPECT_EQ(Closes("load_msg"), 1u);
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "打开原生广告"));
    EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Info, "关闭原生广告"));
}

/// A video button as screens place it: a button scaled 2 with the component.
struct VideoButton : ::testing::Test {
    Rig rig;
    engine::SceneObject* object = nullptr;
    Publisher::IsReadyVideo* video = nullptr;
    // Every answer passed to callBack, in order, refusals included.
    std::vector<bool> results;
    // Runs of the Handler listeners, which happen on a grant only; comparing it with results tells
    // a grant from a refusal.
    int handled = 0;

    // Set rig.ready before calling this: the button first checks its placement during the frame
    // stepped at the end.
    void Place(const char* placement) {
        object = rig.rt.Create("VideoButton");
        // Inactive until the placement and both callbacks are set, so the component starts with
        // its final settings.
        object->SetActive(false);
        engine::EnsureRectTransform(*object);
        object->AddComponent<engine::Button>();
        object->GetTransform().SetLocalScale(engine::Vec3(2.0f));
        video = object->AddComponent<Publisher::IsReadyVideo>();
        rig.Project().Inject(*video);
        // The placement is set through reflection, by matching the enum's names. A name that
        // matches none leaves the field at its default without any failure here.
        const engine::FieldInfo* field = video->Type()->FindField("adName");
        for (const engine::EnumName& n : engine::EnumNames<ZORIDE::ADNAME>::Get())
            if (n.name == placement) field->Type().SetInt64(field->Address(video->TypedSelf()), n.value);
        video->callBack = [this](bool r) { results.push_back(r); };
        video->Handler().AddListener([this] { ++handled; });
        object->SetActive(true);
        rig.rt.Step();
    }
    // Invokes the click listeners directly, without a pointer event, so the button's size on
    // screen plays no part.
    void Click() { object->GetComponent<engine::Button>()->OnClick().Invoke(); }
};

TEST_F(VideoButton, ReadyAtStartKeepsItsScaleAndPlaysItsVideo) {
    rig.ready["box_mfzs"] = true;
    Place("box_mfzs");
    EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vec3(2.0f));
    // Four seconds is long enough for a polling button to have asked again, so a count of one
    // means that the check at start was the last.
    rig.rt.StepSeconds(4.0);
    EXPECT_EQ(rig.Calls("isAdReady"), 1u) << "no polling once ready";
    Click();
    // Answer 0 grants the reward; the test below uses 1 for a video that ends without one.
    rig.AnswerVideo("box_mfzs", 0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(handled, 1);
}

TEST_F(VideoButton, ASecondTapBeforeTheAnswerOpensNoSecondVideoAndGrantsOnce) {
    rig.ready["box_mfzs"] = true;
    Place("box_mfzs");
    Click();
    // The first video is still unanswered here, so this tap must neither open another nor add a
    // second result.
    Click();
    EXPECT_EQ(rig.Calls("openAd"), 1u) << "one tap, one video";
    rig.AnswerVideo("box_mfzs", 0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(handled, 1);
    // Answered: the next tap opens the next video.
    Click();
    EXPECT_EQ(rig.Calls("openAd"), 2u);
    rig.AnswerVideo("box_mfzs", 1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(handled, 1);
}

TEST_F(VideoButton, NotReadyIsInvisibleUntilAPollFindsItReady) {
    Place("box_mfzs");
    EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vec3(0.0f));
    // Long enough for the first poll, which still finds no video; the later two seconds take in
    // the next one.
    rig.rt.StepSeconds(2.1);
    EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vec3(0.0f));
    rig.ready["box_mfzs"] = true;
    rig.rt.StepSeconds(2.0);
    // The scale set by Place has to be remembered while the button is hidden at zero, since it
    // comes back as 2.
    EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vec3(2.0f));
}

TEST_F(VideoButton, AnUnusedSkinButtonIsShownAtTheFirstPollAndGrantsItsFirstClickWithoutAVideo) {
    Place("skin_mfzs");
    EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vec3(0.0f));
    rig.rt.StepSeconds(2.1);
    // The placement was never made ready, so it is the unused skin that shows the button. It
    // appears at scale 1, not at the 2 set by Place.
    EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vec3(1.0f));
    Click();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(handled, 1);
    // The stored 1 marks the free grant as spent, which sends the next click down the video path.
    EXPECT_EQ(rig.Prefs().GetInt("skin_mfzs", 0), 1);
    EXPECT_EQ(rig.Calls("openAd"), 0u);
    Click();  // now a video, which is not ready
    // With no video ready the click is answered false at once, and the handler does not run again.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(handled, 1);
}

}  // namespace
}  // namespace publisher_test
