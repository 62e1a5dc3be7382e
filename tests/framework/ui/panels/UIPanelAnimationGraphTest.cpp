/*
 * Runs the panel animation graph found in the framework/ui content on a bare object and checks the
 * alpha, position and scale it produces. MakeVisual builds the object and gives its Animator the
 * graph, Play sets the parameters and the trigger, and the parameterised test then steps the
 * runtime from hidden to shown and back. A second test takes the instant route, where no animator
 * time passes. The last one checks the errors logged for an object without an Animator or without
 * a graph.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/AnimatorControllerSource.h"
#include "framework/ui/panels/PanelTestSupport.h"
#include "framework/FrameworkTestSupport.h"

namespace PanelTests {
namespace {

inline const std::string kGraphGuid = "5b0e7c2a91d84f3e8a6c1d2b3e4f5a61";

// Borrowed pointers into one test's runtime; they must not be used after that TestRuntime is gone.
// Scale() reads x alone and so stands for a uniform scale.
struct Visual {
    engine::SceneObject* object = nullptr;
    engine::Animator* animator = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* rect = nullptr;

    float Alpha() const { return group->Alpha(); }
    engine::Vec2 Position() const { return rect->AnchoredPosition(); }
    float Scale() const { return object->GetTransform().LocalScale().x; }
};

// If the asset does not load as a document, the animator is left without a controller. Tests
// therefore assert Controller() before they rely on any state.
Visual MakeVisual(engine::TestRuntime& rt) {
    RegisterTestTypes();
    auto& catalogue = rt.Rt().Get<engine::AssetCatalogue>();
    catalogue.Index(GameContent("framework/ui"));
    auto* document = dynamic_cast<engine::DocumentAsset*>(catalogue.LoadNow(*catalogue.FindByGuid(kGraphGuid)));
    Visual v;
    v.object = rt.Create("Visual");
    v.rect = &engine::EnsureRectTransform(*v.object);
    v.group = v.object->AddComponent<engine::CanvasGroup>();
    v.animator = v.object->AddComponent<engine::Animator>();
    using Korvo::Core::UI::AnimatorControllerSource;
    auto& graphs = framework_test::Service<AnimatorControllerSource::Cache>(rt);
    if (document) v.animator->SetController(AnimatorControllerSource::ControllerOf(graphs, *document));
    return v;
}

// Everything is set between two updates, so the next step sees the parameters and the trigger
// together. use_instance is cleared to keep the graph on its moving routes.
void Play(engine::Animator& a, const char* trigger, bool useScale, int horizontal, int vertical) {
    a.Update(0.0f);
    a.SetBool("use_instance", false);
    a.SetBool("use_scale", useScale);
    a.SetInteger("horizontal_align", horizontal);
    a.SetInteger("vertical_align", vertical);
    a.SetTrigger(trigger);
}

struct GraphCase {
    const char* name;
    bool useScale;
    int horizontal;
    int vertical;
    const char* showState;
    const char* hideState;
    // Signs of the visual's offset from its rest while the show moves: x, y, and scale below 1.
    int xSign;
    int ySign;
    bool scaled;
};
// GoogleTest finds this by argument lookup and prints the case name on a failure instead of raw
// bytes.
void PrintTo(const GraphCase& c, std::ostream* os) { *os << c.name; }

class UIPanelAnimationGraph : public ::testing::TestWithParam<GraphCase> {};

TEST_P(UIPanelAnimationGraph, ShowsAndHidesByFadeSlideAndScale) {
    const GraphCase& c = GetParam();
    engine::TestRuntime rt;
    Visual v = MakeVisual(rt);
    ASSERT_NE(v.animator->Controller(), nullptr);
    // A zero-length update lets the graph enter its start state and write its values, so alpha is
    // already 0 before any trigger.
    v.animator->Update(0.0f);
    EXPECT_TRUE(v.animator->IsInState(0, "ui_panel_anim_hide"));
    EXPECT_FLOAT_EQ(v.Alpha(), 0.0f);

    Play(*v.animator, "play_show", c.useScale, c.horizontal, c.vertical);
    rt.Step();
    EXPECT_TRUE(v.animator->IsInState(0, c.showState)) << v.animator->GetCurrentStateName(0);
    EXPECT_LT(v.Alpha(), 1.0f);
    // Yields -1, 0 or 1 with a dead band of one unit: x = -40 gives 0 - 1 = -1, while x = 0.5
    // gives 0.
    EXPECT_EQ((v.Position().x > 1.0f) - (v.Position().x < -1.0f), c.xSign);
    EXPECT_EQ((v.Position().y > 1.0f) - (v.Position().y < -1.0f), c.ySign);
    EXPECT_EQ(v.Scale() < 0.99f, c.scaled);
    ASSERT_TRUE(rt.StepUntil([&] { return v.animator->IsInState(0, "ui_panel_anim_show"); }, 40));
    // One more frame runs in the rest state before the exact comparisons below.
    rt.Step();
    EXPECT_FLOAT_EQ(v.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(v.Position().x, 0.0f);
    EXPECT_FLOAT_EQ(v.Position().y, 0.0f);
    EXPECT_FLOAT_EQ(v.Scale(), 1.0f);

    Play(*v.animator, "play_hide", c.useScale, c.horizontal, c.vertical);
    rt.Step();
    EXPECT_TRUE(v.animator->IsInState(0, c.hideState)) << v.animator->GetCurrentStateName(0);
    ASSERT_TRUE(rt.StepUntil([&] { return v.animator->IsInState(0, "ui_panel_anim_hide"); }, 40));
    rt.Step();
    EXPECT_FLOAT_EQ(v.Alpha(), 0.0f);
}

// In the alignments 1 means left or top, 2 right or bottom, and 0 no slide on that axis. The last
// case asks for scale and a left slide at once; its xSign of 0 shows that no slide is mixed in.
INSTANTIATE_TEST_SUITE_P(
    UIPanelAnimation, UIPanelAnimationGraph,
    ::testing::Values(GraphCase{"Fade", false, 0, 0, "show_fade", "hide_fade", 0, 0, false},
                      GraphCase{"SlideLeft", false, 1, 0, "show_slide_left", "hide_slide_left", -1, 0, false},
                      GraphCase{"SlideRight", false, 2, 0, "show_slide_right", "hide_slide_right", 1, 0, false},
                      GraphCase{"SlideTop", false, 0, 1, "show_slide_top", "hide_slide_top", 0, 1, false},
                      GraphCase{"SlideBottom", false, 0, 2, "show_slide_bottom", "hide_slide_bottom", 0, -1, false},
                      GraphCase{"ScaleWinsOverSlide", true, 1, 0, "show_scale", "hide_scale", 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIPanelAnimation, InstantFormsLandAtSpeedZeroInOneZeroTimeStep) {
    engine::TestRuntime rt;
    Visual v = MakeVisual(rt);
    ASSERT_NE(v.animator->Controller(), nullptr);
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Warning), 0u);  // the graph reads without a problem
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Error), 0u);
    v.animator->Update(0.0f);
    // At speed zero the animator's own time stands still, so the shown state can only be reached
    // by a transition that needs no time.
    v.animator->SetSpeed(0.0f);
    v.animator->SetBool("use_instance", true);
    v.animator->SetTrigger("play_show");
    v.animator->Update(rt.FrameDelta());
    EXPECT_TRUE(v.animator->IsInState(0, "ui_panel_anim_show"));
    EXPECT_FLOAT_EQ(v.Alpha(), 1.0f);
    // use_instance is still true, so the hide also takes the instant route, this time with a zero
    // delta.
    v.animator->SetTrigger("play_hide");
    v.animator->Update(0.0f);
    EXPECT_TRUE(v.animator->IsInState(0, "ui_panel_anim_hide"));
    EXPECT_FLOAT_EQ(v.Alpha(), 0.0f);
}

TEST(AnimatorControllerSource, ReportsAMissingAnimatorOrGraph) {
    engine::TestRuntime rt;
    // Both errors are announced first because they are logged from inside AddComponent below,
    // before any frame is stepped.
    rt.ExpectError("AnimatorControllerSource: 'Lonely' has no Animator to give a graph");
    rt.ExpectError("AnimatorControllerSource: 'NoGraph': m_controller ('') is not an animator file");
    RegisterTestTypes();
    rt.Create("Lonely")->AddComponent<Korvo::Core::UI::AnimatorControllerSource>();
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "has no Animator to give a graph to"));
    auto* object = rt.Create("NoGraph");
    // With an Animator in place the first check passes, so the error left to report is the empty
    // controller reference.
    object->AddComponent<engine::Animator>();
    object->AddComponent<Korvo::Core::UI::AnimatorControllerSource>();
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "is not an animator file of the catalogue"));
}

}  // namespace
}  // namespace PanelTests
