// The widget base and its typed form, and the framework button widget from the test catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/data/JsonFields.h"
#include "engine/scene/SceneWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "framework/ui/UIAnimProperties.h"
#include "framework/ui/support/UiKitRig.h"
#include "framework/ui/widgets/ButtonWidget.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"
#include "framework/FrameworkTestSupport.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::UI::UIPanelData;
using Korvo::Core::UI::UIPanelDataPtr;
using Korvo::Core::Ui::Widgets::ButtonWidget;
using Korvo::Core::Ui::Widgets::UiAnimatedWidget;

// The record type ScoreWidget is bound to. Describe gives it a type name and places it under
// UIPanelData.
class ScoreData : public UIPanelData {
public:
    static void Describe(engine::TypeBuilder<ScoreData>& t) { t.Name("Tests.Widgets.ScoreData").Base<UIPanelData>(); }
    int score = 0;
};

// Shares UIPanelData with ScoreData but is unrelated to it otherwise, so it serves as the record a
// ScoreWidget has to refuse.
class OtherData : public UIPanelData {
public:
    static void Describe(engine::TypeBuilder<OtherData>& t) { t.Name("Tests.Widgets.OtherData").Base<UIPanelData>(); }
};

// The typed widget under test. Its C++ base is UiAnimatedWidget<ScoreData>, while Describe names
// the untyped UiAnimatedWidget<> as base. The using lines make BaseData and Data public so the
// tests can read both views of the current record.
class ScoreWidget : public UiAnimatedWidget<ScoreData> {
public:
    static void Describe(engine::TypeBuilder<ScoreWidget>& t) {
        t.Name("Tests.Widgets.ScoreWidget").Base<UiAnimatedWidget<>>();
    }
    using UiAnimatedWidget<ScoreData>::BaseData;
    using UiAnimatedWidget<ScoreData>::Data;
    // Returns the widget's own driver by reference, so the fixture below configures the object the
    // widget really plays through and not a copy.
    Korvo::Core::UI::UIPanelAnimator& Driver() { return m_uiPanelAnimator; }
};

// The untyped form: it names no record type, so its RequiredPanelDataType is null and ShowWidget
// takes a record of another class.
class PlainWidget : public UiAnimatedWidget<> {
public:
    static void Describe(engine::TypeBuilder<PlainWidget>& t) { t.Name("Tests.Widgets.PlainWidget").Base<UiAnimatedWidget<>>(); }
    using UiAnimatedWidget<>::BaseData;
};

// With no animator set, showing and hiding are complete when the call returns, so the test never
// steps the runtime.
TEST(UiAnimatedWidget, WithoutAnAnimatorShowSetsTheFlagAndTheDataWithoutAnimating) {
    engine::TestRuntime rt;
    auto* widget = rt.Create("Score")->AddComponent<ScoreWidget>();
    std::vector<bool> flags;
    // Subscribing delivers the current value at once, so flags already holds one false before the
    // first ShowWidget.
    engine::Disposable sub = widget->IsShowed().Subscribe([&](const bool& v) { flags.push_back(v); });
    auto data = std::make_shared<ScoreData>();
    widget->ShowWidget(data);
    EXPECT_TRUE(widget->IsShowed().Value());
    EXPECT_EQ(widget->BaseData(), data);
    EXPECT_EQ(widget->Data(), data);
    widget->HideWidget();
    EXPECT_FALSE(widget->IsShowed().Value());
    EXPECT_EQ(widget->BaseData(), nullptr);
    EXPECT_EQ(widget->Data(), data);  // the typed record is kept
    // The first false comes from subscribing, the true from ShowWidget and the last false from
    // HideWidget; a repeated notification would make the list longer.
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
    // A null record passes the type check instead of throwing, and it replaces the typed record
    // that HideWidget had kept.
    widget->ShowWidget(nullptr);
    EXPECT_EQ(widget->Data(), nullptr);
    // The callback writes to flags by reference, and flags is destroyed before rt, so the
    // subscription is ended while both still exist.
    sub.Dispose();
}

TEST(UiAnimatedWidget, RequiredDataTypeAndWrongRecords) {
    engine::TypeOf<OtherData>();  // named in the error below
    engine::TestRuntime rt;
    // The expected error is announced before the call that logs it. Its text carries the described
    // type name and the object name, so renaming either one in this test means changing this
    // string too.
    rt.ExpectError("ERROR: Tests.Widgets.ScoreWidget on 'Score': ShowWidget: data of class");
    auto* typed = rt.Create("Score")->AddComponent<ScoreWidget>();
    auto* plain = rt.Create("Plain")->AddComponent<PlainWidget>();
    EXPECT_EQ(typed->RequiredPanelDataType(), &engine::TypeOf<ScoreData>());
    EXPECT_EQ(plain->RequiredPanelDataType(), nullptr);
    auto other = std::make_shared<OtherData>();
    plain->ShowWidget(other);  // the base takes any record
    EXPECT_EQ(plain->BaseData(), other);
    // The mismatch is reported twice: as a std::bad_cast to the caller and as an error in the log,
    // which the next check looks for.
    EXPECT_THROW(typed->ShowWidget(other), std::bad_cast);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "is not a Tests.Widgets.ScoreData"));
}

// A widget whose driver points at an animator of the test catalogue's show and hide graph.
struct AnimatedWidgetFixture {
    // A step of 1/64 s is exact in binary, so step counts convert to times without rounding: 32
    // steps are exactly 0.5 s.
    engine::TestRuntime rt{1.0f / 64.0f};
    ScoreWidget* widget = nullptr;
    engine::Animator* animator = nullptr;

    // Builds the scene in dependency order: types and animation properties are registered first,
    // then the catalogue is indexed, the graph is loaded, and the widget receives its animator.
    // showDelay goes into the show config so a test can tell whether the delay is applied.
    explicit AnimatedWidgetFixture(float showDelay) {
        engine::RegisterEngineTypes();
        Korvo::Core::UI::RegisterPanelTypes();
        Korvo::Core::UI::RegisterUIAnimProperties(rt);
        auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
        // Has to come before the lookup by guid, whose result is dereferenced on the next line.
        catalogue.Index(std::string(POSEFIGHT_TEST_DATA) + "/framework/uikit");
        auto* graph = dynamic_cast<engine::DocumentAsset*>(catalogue.LoadNow(*catalogue.FindByGuid("7e570000000000000000000000000021")));
        engine::SceneObject* object = rt.Create("Score");
        // Sits on the same object as the animator; the show test reads its alpha through the
        // animator's object to see that the animation really drove it.
        object->AddComponent<engine::CanvasGroup>();
        animator = object->AddComponent<engine::Animator>();
        using Korvo::Core::UI::AnimatorControllerSource;
        auto& graphs = framework_test::Service<AnimatorControllerSource::Cache>(rt);
        animator->SetController(AnimatorControllerSource::ControllerOf(graphs, *graph));
        widget = object->AddComponent<ScoreWidget>();
        // The delay is set by reading JSON into the driver, by field name and without a setter.
        // For showDelay 0.5 the document is {"m_showConfig": {"m_delay": 0.5}}.
        engine::data::ReadContext ctx;
        engine::data::ReadObject(engine::TypeOf<Korvo::Core::UI::UIPanelAnimator>(), &widget->Driver(),
                                 nlohmann::json{{"m_showConfig", {{"m_delay", showDelay}}}}, ctx);
        widget->Driver().SetAnimator(animator);
        // One step lets the animator enter its starting state, which the show test then expects to
        // be the hide state.
        rt.Step();
    }
};

// The config asks for a delay of 0.5 s, which is 32 steps. The widget is in the show state after 1
// + 9 = 10 steps, about 0.16 s, so the delay cannot have been waited for.
TEST(UiAnimatedWidget, ShowAndHidePlayAtOnceWithoutTheConfigDelay) {
    AnimatedWidgetFixture f(0.5f);
    ASSERT_TRUE(f.animator->IsInState(0, "ui_panel_anim_hide"));
    f.widget->ShowWidget(std::make_shared<ScoreData>());
    f.rt.Step();  // the trigger is taken on the next animator step, not 0.5 s later
    EXPECT_TRUE(f.animator->IsInState(0, "showing"));
    f.rt.Step(9);
    EXPECT_TRUE(f.animator->IsInState(0, "ui_panel_anim_show"));
    EXPECT_FLOAT_EQ(f.animator->Object().GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    // Hiding starts from the finished show state and gets the same 10 steps to return to the hide
    // state.
    f.widget->HideWidget();
    f.rt.Step(10);
    EXPECT_TRUE(f.animator->IsInState(0, "ui_panel_anim_hide"));
}

// No step follows ShowWidget: the zero speed, the use_instance flag and the showed flag must all
// be set inside the call. It also covers an immediate show without a record.
TEST(UiAnimatedWidget, ImmediateShowAsksForTheInstantVariant) {
    AnimatedWidgetFixture f(0.0f);
    f.widget->ShowWidget(nullptr, true);
    EXPECT_FLOAT_EQ(f.animator->Speed(), 0.0f);
    EXPECT_TRUE(f.animator->GetBool("use_instance"));
    EXPECT_TRUE(f.widget->IsShowed().Value());
}

// Instantiates the button template from the catalogue and keeps pointers to its widget, its button
// and its click animator. When the template does not load, the pointers stay null, which is why
// the tests assert on widget before using it.
struct ButtonFixture {
    engine::TestRuntime rt{1.0f / 64.0f};
    ButtonWidget* widget = nullptr;
    engine::Button* button = nullptr;
    engine::Animator* click = nullptr;

    ButtonFixture() {
        engine::RegisterEngineTypes();
        Korvo::Core::UI::RegisterPanelTypes();
        Korvo::Core::UI::RegisterUiKitTypes();
        Korvo::Core::UI::RegisterUIAnimProperties(rt);
        auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
        catalogue.Index(std::string(POSEFIGHT_TEST_DATA) + "/framework/uikit");
        auto* asset = dynamic_cast<engine::TemplateAsset*>(catalogue.LoadNow(*catalogue.FindByGuid("7e570000000000000000000000000020")));
        engine::SceneObject* root = asset ? engine::Instantiate(*asset, nullptr) : nullptr;
        // ASSERT macros cannot be used in a constructor, so a failed load leaves early and the
        // test body reports it.
        if (!root) return;
        widget = root->GetComponent<ButtonWidget>();
        button = widget->Button();
        // The click animator is on the child "Body", not on the root that carries the widget, so
        // it is that child's scale that changes on a click.
        click = root->GetTransform().Find("Body")->Object().GetComponent<engine::Animator>();
        rt.Step();
    }
};

TEST(ButtonWidget, ClicksPlayTheClickAnimationAndReachTheListeners) {
    ButtonFixture f;
    ASSERT_NE(f.widget, nullptr);
    ASSERT_NE(f.button, nullptr);
    ASSERT_TRUE(f.click->IsInState(0, "idle"));
    int heard = 0;
    const engine::ListenerToken token = f.widget->AddListener([&] { ++heard; });
    // Invoking the button's own signal covers the whole path from button to widget to listener.
    // The listener runs inside the call, while the animation shows only after the next step.
    f.button->OnClick().Invoke();
    EXPECT_EQ(heard, 1);
    f.rt.Step();
    EXPECT_TRUE(f.click->IsInState(0, "click"));
    // This makes 5 steps since the click, about 0.08 s, which is still inside the squash.
    f.rt.Step(4);
    EXPECT_LT(f.click->Object().GetTransform().LocalScale().x, 1.0f);  // squashed on press
    // After 11 steps in all, about 0.17 s, the click state has ended and the animator is back in
    // idle without a further trigger.
    f.rt.Step(6);
    EXPECT_TRUE(f.click->IsInState(0, "idle"));
    f.widget->RemoveListener(token);
    f.button->OnClick().Invoke();
    EXPECT_EQ(heard, 1);
}

TEST(ButtonWidget, ShowMakesTheButtonInteractableAndHideTakesItAway) {
    ButtonFixture f;
    ASSERT_NE(f.widget, nullptr);
    // Hiding comes first so that the later show has a visible effect on both the button and the
    // flag.
    f.widget->HideWidget();
    EXPECT_FALSE(f.button->Interactable());
    EXPECT_FALSE(f.widget->IsShowed().Value());
    f.widget->ShowWidget();
    EXPECT_TRUE(f.button->Interactable());
    EXPECT_TRUE(f.widget->IsShowed().Value());
    f.widget->SetInteractable(false);
    EXPECT_FALSE(f.button->Interactable());
    // SetActive acts on the widget's whole object, as ActiveSelf confirms, whereas SetInteractable
    // acts on the button.
    f.widget->SetActive(false);
    EXPECT_FALSE(f.widget->Object().ActiveSelf());
    f.widget->SetActive(true);
    EXPECT_TRUE(f.widget->Object().ActiveSelf());
}

// A Button sits on the same object, but the widget uses just the one in its field and does not
// search for a neighbour. AddListener therefore returns token 0 and the listener stays at zero
// calls, even when that Button is clicked.
TEST(ButtonWidget, WithoutTargetAnimatorOnlyTheAddedListenersHearClicks) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("Plain");
    auto* button = root->AddComponent<engine::Button>();
    auto* widget = root->AddComponent<ButtonWidget>();  // no fields set: no button, no animator
    int heard = 0;
    EXPECT_EQ(widget->AddListener([&] { ++heard; }), 0u);
    widget->OnClick();  // nothing to animate
    button->OnClick().Invoke();
    EXPECT_EQ(heard, 0);
    widget->SetInteractable(false);  // no button: nothing happens
    EXPECT_TRUE(button->Interactable());
}

TEST(ButtonWidget, DestroyedWidgetStopsListeningToItsButton) {
    ButtonFixture f;
    ASSERT_NE(f.widget, nullptr);
    // The count is compared with its earlier value because the template may have other listeners
    // on the button; exactly one, the widget's, has to go.
    const std::size_t before = f.button->OnClick().ListenerCount();
    // Destroys the widget component alone. The button and the click animator live on, so a click
    // can still be sent and its lack of effect observed.
    f.rt.World().Destroy(f.widget);
    f.rt.Step();
    EXPECT_EQ(f.button->OnClick().ListenerCount(), before - 1);
    f.button->OnClick().Invoke();  // reaches no freed widget
    f.rt.Step();
    EXPECT_TRUE(f.click->IsInState(0, "idle"));
}

}  // namespace
}  // namespace FrameworkTests
