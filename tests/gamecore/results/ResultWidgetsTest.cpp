// The result widgets that stand on their own: the filling bars (the library's percentage bar and the game's
// star assessment), the star row with its stars, the two-group view element, the leaderboard place, the
// measured value, the photo and the 3D model (on a holder double).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ResultsTestSupport.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "modules/ui/UI3DObject.h"
#include "gamecore/results/widgets/AccuracyWidget.h"
#include "gamecore/results/widgets/OtherResultWidgets.h"
#include "gamecore/results/widgets/StarsWidget.h"

namespace gamecore_test::results {
namespace {

namespace Widgets = Korvo::ResultScreen::UI::Widgets;
using Strings = std::vector<std::string>;

/// A runtime with the game's classes, services and the test content set (for the sound player and the result
/// panel).
struct WidgetRig {
    engine::TestRuntime rt;
    // The types are registered before the service bindings and before any content is indexed, so
    // components and templates can be created as soon as the constructor ends. The final check is
    // an EXPECT because a GoogleTest ASSERT contains a return statement that does not compile in a
    // constructor.
    WidgetRig() {
        RegisterTypes();
        Korvo::Core::BindFrameworkServices(Project());
        Game::AddGamePanelTable(Project());  // as the game's start-up hook does
        ::Modules::Core::BindModulesServices(Project());
        Publisher::BindPublisherServices(Project());
        EXPECT_TRUE(Catalogue().Index(TestData("game")));
    }
    engine::AssetCatalogue& Catalogue() { return rt.Rt().Get<engine::AssetCatalogue>(); }
    engine::Container& Project() { return rt.Rt().Get<engine::ProjectContext>().GetContainer(); }
    /// A copy of the template `key`, injected from `container` when one is given.
    engine::SceneObject* Instantiate(const std::string& key, engine::Container* container = nullptr) {
        // The key must be in the catalogue, since the result of Find is dereferenced straight
        // away. An asset of another kind fails the cast and gives null.
        auto* asset = dynamic_cast<engine::TemplateAsset*>(Catalogue().LoadNow(*Catalogue().Find(key)));
        return asset ? engine::Instantiate(*asset, nullptr, container) : nullptr;
    }
    /// The game's sound player, injected from the project container as the start scene's is.
    void MakeSoundPlayer() {
        Instantiate("Publisher/SoundPlayer", &Project());
        rt.Step();  // Start registers the sounds
    }
    // Counts plays on the audio system's null device, so sounds can be checked on a machine
    // without audio output.
    int Played(const std::string& clip) { return rt.Rt().Get<engine::AudioSystem>().NullDevice()->CountPlayed(clip); }
};

// Puts the component on a scene object of its own, under the parent when one is given. Separate
// objects let a test destroy or hide one part and still read the others.
template <class C>
C* AddOn(WidgetRig& rig, const std::string& name, engine::SceneObject* parent = nullptr) {
    return rig.rt.Create(name, parent ? &parent->GetTransform() : nullptr)->AddComponent<C>();
}

// ---- The library's percentage bar ----

struct BarRig : WidgetRig {
    // Member initialisers run after the WidgetRig base is constructed, so the types and services
    // already exist when these components are added.
    Widgets::AccuracyWidget* bar = AddOn<Widgets::AccuracyWidget>(*this, "Bar");
    engine::Slider* slider = AddOn<engine::Slider>(*this, "Slider");
    engine::Text* text = AddOn<engine::Text>(*this, "Text");
    BarRig() {
        // The references that content would normally fill in are set by field name, because the
        // bar is built in code rather than from a template.
        SetField(*bar, "m_progressSlider", engine::Handle<engine::Slider>(slider));
        SetField(*bar, "m_progressValueText", engine::Handle<engine::Text>(text));
    }
    std::shared_ptr<Widgets::AccuracyData> Data(float from, float to, float max, bool animate) {
        auto d = std::make_shared<Widgets::AccuracyData>();
        d->StartProgress = from;
        d->EndProgress = to;
        d->MaxProgress = max;
        d->IsAnimate = animate;
        return d;
    }
};

TEST(AccuracyWidget, NotAnimatedItShowsTheEndValueAtOnceAndStaysUp) {
    BarRig rig;
    rig.bar->ShowWidget(rig.Data(20, 60, 80, false));
    // The slider shows the share 60 / 80 = 0.75, while the text shows the end value itself with a
    // percent sign, not 75%.
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.75f);
    EXPECT_EQ(rig.text->GetText(), "60%");
    // Longer than the whole animated run of 0.5 s delay, 1 s fill and 0.5 s wait, so a bar that
    // wrongly hid itself would be caught.
    rig.rt.StepSeconds(3);
    EXPECT_TRUE(rig.bar->IsShowed().Value());
}

TEST(AccuracyWidget, AnimatedItFillsAfterItsDelayThenHidesItselfAndASecondShowStartsAgain) {
    BarRig rig;
    rig.bar->ShowWidget(rig.Data(0, 50, 100, true));
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.0f);
    EXPECT_EQ(rig.text->GetText(), "0%");
    rig.rt.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.0f) << "0.5 s before the fill";
    // Now 1.0 s after the show: 0.5 s of delay and half of the 1 s fill, so half of the way from 0
    // to 50 / 100. The tolerance allows for the length of a frame.
    rig.rt.StepSeconds(0.55);
    EXPECT_NEAR(rig.slider->Value(), 0.25f, 0.02f) << "half way through its second";
    rig.bar->ShowWidget(rig.Data(10, 50, 100, true));  // a second show restarts the fill from its start
    // The start value 10 / 100 is there at once, in place of the 0.25 reached by the first fill,
    // which must no longer move the slider.
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.1f);
    // 1.55 s is just past the delay and the fill (1.5 s) and still before the hide at 2.0 s; the
    // further 0.5 s below goes past that.
    rig.rt.StepSeconds(1.55);
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.5f);
    EXPECT_EQ(rig.text->GetText(), "50%");
    EXPECT_TRUE(rig.bar->IsShowed().Value()) << "0.5 s after the fill";
    rig.rt.StepSeconds(0.5);
    EXPECT_FALSE(rig.bar->IsShowed().Value());
    EXPECT_FALSE(rig.bar->IsFilling());
}

// ---- The game's star assessment ----

struct AssessmentRig : WidgetRig {
    Widgets::CustomAccuracyWidget* bar = AddOn<Widgets::CustomAccuracyWidget>(*this, "Assessment");
    engine::Slider* slider = AddOn<engine::Slider>(*this, "Slider");
    engine::Slider* pointer = AddOn<engine::Slider>(*this, "Pointer");
    engine::Text* text = AddOn<engine::Text>(*this, "Text");
    // The pointer's own animated widget is separate from the pointer slider: one is shown and
    // hidden, the other carries the position.
    Korvo::Core::Ui::Widgets::UiAnimatedWidget<>* pointerWidget = AddOn<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>(*this, "PointerWidget");
    AssessmentRig() {
        Project().Inject(*bar);  // the sound player it plays the score on
        SetField(*bar, "m_progressSlider", engine::Handle<engine::Slider>(slider));
        SetField(*bar, "m_progressValueText", engine::Handle<engine::Text>(text));
        SetField(*bar, "m_pointerSlider", engine::Handle<engine::Slider>(pointer));
        SetField(*bar, "m_pointerUiAnimatedWidget",
                 engine::Handle<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>(pointerWidget));
    }
};

struct SliderCase {
    // The two star counts between which the scale runs; minValue and maxValue below are the slider
    // positions at those counts.
    const char* name;
    int minSeparator, maxSeparator;
    float minValue, maxValue;
    int stars;
    float expected;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class AssessmentScale : public ::testing::TestWithParam<SliderCase> {};

TEST_P(AssessmentScale, MapsAStarCountOntoTheBarWithoutClamping) {
    const SliderCase& c = GetParam();
    AssessmentRig rig;
    SetField(*rig.bar, "m_minSeparator", c.minSeparator);
    SetField(*rig.bar, "m_maxSeparator", c.maxSeparator);
    SetField(*rig.bar, "m_minSeparatorValue", c.minValue);
    SetField(*rig.bar, "m_maxSeparatorValue", c.maxValue);
    // The expected values are rounded to three decimals, hence the wider tolerance.
    EXPECT_NEAR(rig.bar->CalculateSliderValue(c.stars), c.expected, 1e-3f);
}

// The value is minValue + (stars - minSeparator) x (maxValue - minValue) / (maxSeparator -
// minSeparator). Six stars give 0.1 + 3 x 0.8 / 7 = 0.443. One star gives 0.1 - 2 x 0.8 / 7 =
// -0.129 and twelve give 1.129, so results outside the bar are passed on as they are. Equal
// separators would divide by zero and give the low value instead.
INSTANTIATE_TEST_SUITE_P(Cases, AssessmentScale,
                         ::testing::Values(SliderCase{"LowEnd", 3, 10, 0.1f, 0.9f, 3, 0.1f},
                                           SliderCase{"HighEnd", 3, 10, 0.1f, 0.9f, 10, 0.9f},
                                           SliderCase{"Between", 3, 10, 0.1f, 0.9f, 6, 0.443f},
                                           SliderCase{"BelowTheScale", 3, 10, 0.1f, 0.9f, 1, -0.129f},
                                           SliderCase{"AboveTheScale", 3, 10, 0.1f, 0.9f, 12, 1.129f},
                                           SliderCase{"Defaults", 3, 10, 1.0f, 1.0f, 6, 1.0f},
                                           SliderCase{"EqualSeparatorsGiveTheLowValue", 5, 5, 0.3f, 0.8f, 7, 0.3f}));

TEST(CustomAccuracyWidget, NotAnimatedItShowsThePointerAndTheRawStarCountAtOnce) {
    AssessmentRig rig;
    SetField(*rig.bar, "m_minSeparatorValue", 0.1f);
    SetField(*rig.bar, "m_maxSeparatorValue", 0.9f);
    SetField(*rig.slider, "m_maxValue", 10.0f);
    auto data = std::make_shared<Widgets::CustomAccuracyData>();
    data->MaxProgress = 10;
    data->EndPointsCount = 4;
    data->NumberStarsToWin = 10;
    rig.bar->ShowWidget(data);
    // The pointer marks the stars needed to win: 10 is the upper separator, so it stands at 0.9.
    // The 4 stars earned would map to 0.214.
    EXPECT_NEAR(rig.pointer->Value(), 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.4f) << "4 / 10, without the scale";
    EXPECT_EQ(rig.text->GetText(), "4%");
}

TEST(CustomAccuracyWidget, AnimatedItSwingsSettlesFillsHidesAndThenRaisesItsEventOnceAfterAboutEightSeconds) {
    AssessmentRig rig;
    rig.MakeSoundPlayer();
    auto data = std::make_shared<Widgets::CustomAccuracyData>();
    data->MaxProgress = 1;
    data->EndPointsCount = 8;
    data->NumberStarsToWin = 6;
    data->IsAnimate = true;
    int raised = 0;
    bool hiddenFirst = false;
    // Whether the widget is already hiding is recorded inside the listener, because after the
    // event the order of the two can no longer be seen.
    rig.bar->OnFinishAnimateProgressRoutine.AddListener([&] {
        ++raised;
        hiddenFirst = !rig.bar->IsShowed().Value();
    });
    const double start = rig.rt.Time().Time();
    rig.bar->ShowWidget(data);
    // Steps to a time measured from the show, not by a length, so rounding to whole frames does
    // not add up over the eight seconds.
    auto stepTo = [&](double t) {
        while (rig.rt.Time().Time() - start < t) rig.rt.Step();
    };
    // 0.98 s and 1.02 s lie just on either side of the pointer's 1 s delay.
    stepTo(0.98);
    EXPECT_FALSE(rig.pointerWidget->IsShowed().Value());
    stepTo(1.02);
    EXPECT_TRUE(rig.pointerWidget->IsShowed().Value()) << "the pointer comes up after 1 s";
    EXPECT_EQ(rig.Played("Score"), 0);
    stepTo(1.07);
    EXPECT_EQ(rig.Played("Score"), 1) << "the score sound after 1.05 s";
    // With the default separator values (1 and 1) the pointer stays at 1 through the swing and the settle:
    // 1 + 0.5 + 3.5 + (1 + 0.2 x 3/7) = 6.09 s, then the fill waits 0.5 s and takes 1 s.
    float lowest = 1.0f;
    // The pointer is sampled in each frame, so even a short dip during the swing would be noticed.
    // The loop ends at 6.55 s, just before the fill begins at 6.09 + 0.5 = 6.59 s, so the slider
    // must still be at 0.
    while (rig.rt.Time().Time() - start < 6.55) {
        rig.rt.Step();
        lowest = std::min(lowest, rig.pointer->Value());
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f);
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.0f);
    // About 0.5 s into the 1 s fill that began at 6.59 s, so the bar is half full.
    stepTo(7.09);
    EXPECT_NEAR(rig.slider->Value(), 0.5f, 0.05f);
    while (rig.rt.Time().Time() - start < 8.05) rig.rt.Step();
    // The fill ends at 7.59 s and the hide with its event follows 0.5 s later, at 8.09 s. The
    // checks at 8.05 s and 8.15 s lie on either side of it.
    EXPECT_EQ(raised, 0);
    EXPECT_FLOAT_EQ(rig.slider->Value(), 1.0f) << "8 stars are past the scale: a full bar";
    while (rig.rt.Time().Time() - start < 8.15) rig.rt.Step();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(hiddenFirst) << "the widget's hide has started when the event comes";
    rig.rt.StepSeconds(5);
    EXPECT_EQ(raised, 1);
}

TEST(CustomAccuracyWidget, ItsShowEndsWithTheWidgetWhenItIsDestroyedMidWay) {
    AssessmentRig rig;
    rig.MakeSoundPlayer();
    auto data = std::make_shared<Widgets::CustomAccuracyData>();
    data->EndPointsCount = 5;
    data->NumberStarsToWin = 4;
    data->IsAnimate = true;
    int raised = 0;
    rig.bar->OnFinishAnimateProgressRoutine.AddListener([&] { ++raised; });
    rig.bar->ShowWidget(data);
    rig.rt.StepSeconds(2.0);  // mid-swing
    // rig.bar must not be used from here on. The slider sits on an object of its own, so it
    // outlives the widget and can still be read.
    engine::Destroy(&rig.bar->Object());
    // Together with the 2 s before, this goes well past the sequence of about 8 s, so anything
    // left running would have raised the event or moved the slider.
    rig.rt.StepSeconds(10.0);
    EXPECT_EQ(raised, 0) << "no tween, routine or delayed call of the widget outlives it";
    EXPECT_FLOAT_EQ(rig.slider->Value(), 0.0f);
}

// ---- Stars ----

class StarRow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* panel = rig.Instantiate("007c4070b9869462dacbaf6f0a04eaed");  // the game's result panel
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // widget without checking it for null.
        ASSERT_NE(panel, nullptr);
        // The row comes from the real panel template, so its stars carry the animators whose state
        // names the tests read.
        widget = panel->GetTransform().Find("StarsWidget")->Object().GetComponent<Widgets::StarsWidget>();
        ASSERT_NE(widget, nullptr);
    }
    void Show(int all, int active, bool animate) {
        auto data = std::make_shared<Widgets::StarsWidgetData>();
        data->AllStarsCount = all;
        data->ActiveStarsCount = active;
        data->IsAnimate = animate;
        widget->ShowWidget(data);
    }
    // The current state on layer 0 of each star's animator, in the order of the row.
    Strings States() {
        Strings out;
        for (Widgets::UIStarElement* star : widget->Stars())
            out.push_back(star->Object().GetComponent<engine::Animator>()->GetCurrentStateName(0));
        return out;
    }

    WidgetRig rig;
    Widgets::StarsWidget* widget = nullptr;
};

TEST_F(StarRow, AnimatedStarsLightOneAfterAnotherAndTheRestStayUnlit) {
    Show(5, 3, true);
    // A step lets the animators enter a state before their names are read.
    rig.rt.Step();
    ASSERT_EQ(widget->Stars().size(), 5u);
    EXPECT_EQ(States(), (Strings{"unlit", "unlit", "unlit", "unlit", "unlit"}));
    // The first star pops 0.5 s after the show and each further one 0.2 s later: at 0.5, 0.7 and
    // 0.9 s. The three checks come about 0.02 s after each of these times.
    rig.rt.StepSeconds(0.52);
    EXPECT_EQ(States(), (Strings{"pop", "unlit", "unlit", "unlit", "unlit"}));
    rig.rt.StepSeconds(0.2);
    EXPECT_EQ(States(), (Strings{"pop", "pop", "unlit", "unlit", "unlit"}));
    rig.rt.StepSeconds(0.2);
    EXPECT_EQ(States()[2], "pop");
    // Long enough for the pop of the third star to finish too, so the three active stars have
    // moved on to "lit".
    rig.rt.StepSeconds(1.0);
    EXPECT_EQ(States(), (Strings{"lit", "lit", "lit", "unlit", "unlit"}));
}

TEST_F(StarRow, NotAnimatedTheStarsAreLitAtOnceAndMoreActiveThanAllLightsThemAll) {
    Show(4, 2, false);
    rig.rt.Step();
    EXPECT_EQ(States(), (Strings{"lit", "lit", "unlit", "unlit"}));
    // The same widget is shown again with fewer stars, so the fourth one must go, and an active
    // count of 9 must not reach past the end of the row.
    Show(3, 9, false);
    rig.rt.Step();
    EXPECT_EQ(States(), (Strings{"lit", "lit", "lit"})) << "the row holds exactly 3 stars now";
}

TEST_F(StarRow, ASecondDelayedShowOfAStarRestartsItsDelay) {
    // One star and none active, so the row starts no show of its own and the calls below are the
    // only ones on this star.
    Show(1, 0, true);
    rig.rt.Step();
    Widgets::UIStarElement* star = widget->Stars().at(0);
    star->Show(0.5f);
    rig.rt.StepSeconds(0.3);
    star->Show(0.5f);
    // 0.6 s after the first call, which would have fired at 0.5 s; the second call moved that to
    // 0.3 + 0.5 = 0.8 s. The next 0.25 s go past it.
    rig.rt.StepSeconds(0.3);
    EXPECT_EQ(States()[0], "unlit");
    EXPECT_TRUE(star->HasPendingShow());
    rig.rt.StepSeconds(0.25);
    EXPECT_EQ(States()[0], "pop");
    EXPECT_FALSE(star->HasPendingShow());
    // Takes the star back to unlit in the middle of its pop, without waiting for the animation.
    star->HideForce();
    rig.rt.Step();
    EXPECT_EQ(States()[0], "unlit");
}

TEST(ViewElement, SwitchesItsTwoGroupsAndReadsTheFirstActiveObject) {
    WidgetRig rig;
    auto* view = AddOn<Widgets::ViewElement>(rig, "View");
    engine::SceneObject* on1 = rig.rt.Create("On1");
    engine::SceneObject* on2 = rig.rt.Create("On2");
    engine::SceneObject* off = rig.rt.Create("Off");
    EXPECT_FALSE(view->IsActive()) << "no objects";
    view->SetIsActive(true);  // a missing group counts as empty
    SetField(*view, "m_activeObjects", std::vector<engine::Handle<engine::SceneObject>>{on1, on2});
    SetField(*view, "m_inactiveObjects", std::vector<engine::Handle<engine::SceneObject>>{off});
    view->SetIsActive(true);
    EXPECT_TRUE(on1->ActiveSelf() && on2->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_TRUE(view->IsActive());
    view->SetIsActive(false);
    EXPECT_FALSE(on1->ActiveSelf() || on2->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_FALSE(view->IsActive());
    // The second active object and the inactive group are left as they were, so the view is in a
    // mixed state and the answer can only come from on1.
    on1->SetActive(true);
    EXPECT_TRUE(view->IsActive()) << "read from the first active object alone";
}

// ---- Leaderboard place, measured value, photo ----

struct PlaceCase {
    int position;
    const char* text;
    bool crown;
};
// Writes a negative place in words, so -3 is printed as PlaceMinus3.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "Place" << (c.position < 0 ? "Minus" : "") << std::abs(c.position); }

class LeaderboardPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LeaderboardPlace, ReadsItsOrdinalWithTheCrownOnlyForTheFirst) {
    const PlaceCase& c = GetParam();
    WidgetRig rig;
    auto* widget = AddOn<Widgets::LeaderboardPositionWidget>(rig, "Place");
    auto* crown = AddOn<engine::Image>(rig, "Crown");
    auto* text = AddOn<engine::Text>(rig, "Text");
    SetField(*widget, "m_crownImage", engine::Handle<engine::Image>(crown));
    SetField(*widget, "m_progressValueText", engine::Handle<engine::Text>(text));
    auto data = std::make_shared<Widgets::LeaderboardPositionData>();
    data->Position = c.position;
    widget->ShowWidget(data);
    EXPECT_EQ(text->GetText(), c.text);
    // The crown's object is active when created, so the places without a crown show that the
    // widget really hides it.
    EXPECT_EQ(crown->Object().ActiveSelf(), c.crown);
}

// Only the first place has the exclamation mark and the crown. 5, 0 and -3 lie outside the four
// places that have a text and give an empty string rather than a number.
INSTANTIATE_TEST_SUITE_P(Cases, LeaderboardPlace,
                         ::testing::Values(PlaceCase{1, "1st!", true}, PlaceCase{2, "2nd", false},
                                           PlaceCase{3, "3rd", false}, PlaceCase{4, "4th", false},
                                           PlaceCase{5, "", false}, PlaceCase{0, "", false}, PlaceCase{-3, "", false}));

TEST(TargetParameterWidget, ShowsTheValueInItsFormat) {
    WidgetRig rig;
    auto* widget = AddOn<Widgets::TargetParameterWidget>(rig, "Target");
    auto* text = AddOn<engine::Text>(rig, "Text");
    SetField(*widget, "m_targetParameterValueText", engine::Handle<engine::Text>(text));
    auto data = std::make_shared<Widgets::TargetParameterWidgetData>();
    data->TargetParameterValue = 3.14159f;
    widget->ShowWidget(data);
    // The value is cut to two decimals and gets its unit from the widget's format.
    EXPECT_EQ(text->GetText(), "3.14 CpS");
}

TEST(PhotoWidget, ShowsThePhotoOrNoneAndItsNextButtonOpensTheWinPlacement) {
    WidgetRig rig;
    engine::SceneObject* root = rig.rt.Create("Photo");
    auto* image = AddOn<engine::RawImage>(rig, "Image", root);
    auto* next = AddOn<engine::Button>(rig, "Next", root);
    root->SetActive(false);  // the fields are set before the widget wakes, as content does
    auto* widget = root->AddComponent<Widgets::PhotoWidget>();
    // Done while the object is still inactive, so the placement manager is there when the widget
    // wakes and its button is clicked.
    rig.Project().Inject(*widget);  // the placement manager its next button opens the interstitial with
    SetField(*widget, "m_photoRawImage", engine::Handle<engine::RawImage>(image));
    SetField(*widget, "m_butNext", engine::Handle<engine::Button>(next));
    root->SetActive(true);
    auto data = std::make_shared<Widgets::PhotoWidgetData>();
    data->PhotoTexture = std::make_shared<engine::Texture2D>(64, 48);
    widget->ShowWidget(data);
    EXPECT_EQ(image->Texture(), data->PhotoTexture->Id());
    // The same widget is shown again with empty data: the earlier photo must be removed, not left
    // standing.
    widget->ShowWidget(std::make_shared<Widgets::PhotoWidgetData>());
    EXPECT_EQ(image->Texture(), 0u) << "no photo: no texture";
    next->OnClick().Invoke();
    // The interstitial itself is not observed; the placement name in the log shows that the click
    // asked for it.
    EXPECT_TRUE(rig.rt.Log().Contains("level_win"));
    EXPECT_FALSE(widget->IsShowed().Value()) << "the next button ends the photo's turn on the result panel";
}

// ---- A 3D model in a holder ----

TEST(Model3DWidget, FitsACopyOfTheModelIntoItsHolderOnTheHoldersLayerAndClearsItOnHide) {
    WidgetRig rig;
    auto* widget = AddOn<Widgets::Model3DWidget>(rig, "Model3D");
    auto* holder = AddOn<::Modules::Core::Modules::Scripts::UI::UI3DObject>(rig, "Holder");
    // A layer other than the default 0, so a copy on layer 5 must have taken it from the holder.
    holder->Object().SetLayer(5);
    holder->SetBorderBounds(engine::Bounds(engine::Vec3(0.0f), engine::Vec3(1.0f)));  // centre, size
    SetField(*widget, "m_productUI3DObject", engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject>(holder));
    // A 2 x 2 x 2 box standing in the scene.
    engine::SceneObject* model = rig.rt.Create("Model");
    engine::SceneObject* part = rig.rt.Create("Part", &model->GetTransform());
    // The unit cube scaled by 2 measures 2 x 2 x 2. Fitting it into the border of size 1 needs the
    // factor 1 / 2, which is the 0.5 checked on the copy's root below.
    part->GetTransform().SetLocalScale(engine::Vec3(2.0f));
    part->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Cube));
    part->AddComponent<engine::MeshRenderer>();
    auto data = std::make_shared<Widgets::ModelData>();
    data->Model3d = engine::Handle<engine::SceneObject>(model);
    widget->ShowWidget(data);

    ASSERT_EQ(holder->GetTransform().ChildCount(), 1u);
    engine::SceneObject& copy = holder->GetTransform().Children()[0]->Object();
    EXPECT_NE(&copy, model) << "a copy: m_instantiateNewObject is on by default";
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_EQ(copy.GetTransform().Children()[0]->Object().Layer(), 5) << "the whole hierarchy";
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalScale().x, 0.5f) << "fitted into the 1 x 1 x 1 border";
    EXPECT_EQ(model->GetTransform().Parent(), nullptr) << "the template stays where it was";
    widget->HideWidget(false);
    // The child count is read after a step, which gives the removal of the copy a frame to take
    // effect.
    rig.rt.Step();
    EXPECT_EQ(holder->GetTransform().ChildCount(), 0u);
}

}  // namespace
}  // namespace gamecore_test::results
