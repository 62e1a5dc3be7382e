// The small UI helpers: text binding, canvas-group alpha tween, pivot and anchor changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/reactive/Observable.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/CanvasGroupTween.h"
#include "framework/ui/widgets/RectTransformExt.h"
#include "framework/ui/widgets/UIComponentExtensions.h"

namespace FrameworkTests {
namespace {

using namespace Korvo::Core::Ui::Scripts::Extensions;

// Disposing ends the updates but leaves the label as it is: "13" stays after "14" is sent.
TEST(UIComponentExtensions, EveryValueBecomesTheLabelTextUntilDisposed) {
    engine::TestRuntime rt;
    auto* label = rt.Create("Label")->AddComponent<engine::Text>();
    engine::Subject<std::string> source;
    engine::Disposable sub = UIComponentExtensions::SubscribeToText(source.AsObservable(), label);
    source.OnNext("12");
    EXPECT_EQ(label->GetText(), "12");
    source.OnNext("13");
    EXPECT_EQ(label->GetText(), "13");
    sub.Dispose();
    source.OnNext("14");
    EXPECT_EQ(label->GetText(), "13");
}

TEST(UIComponentExtensions, DestroyedLabelEndsTheBindingAndNullLabelIsAnError) {
    engine::TestRuntime rt;
    rt.ExpectError("ERROR: UIComponentExtensions: SubscribeToText: text is NULL!");
    auto* label = rt.Create("Label")->AddComponent<engine::Text>();
    engine::Subject<std::string> source;
    engine::Disposable sub = UIComponentExtensions::SubscribeToText(source.AsObservable(), label);
    // Destroying the label's object disposes the binding at once, before any step, so the next
    // value cannot be written to a dead label.
    rt.World().Destroy(&label->Object());
    EXPECT_TRUE(sub.IsDisposed());
    source.OnNext("after");  // reaches nothing
    rt.Step();

    // A null label logs an error and gives back a subscription that is already disposed, so the
    // caller can handle it like any other.
    engine::Disposable none = UIComponentExtensions::SubscribeToText(source.AsObservable(), nullptr);
    EXPECT_TRUE(none.IsDisposed());
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "SubscribeToText: text is NULL"));
}

TEST(CanvasGroupTween, DoAlphaTweensFromTheCurrentAlphaWithTheDefaultEase) {
    // Steps of 0.125 s split the 0.5 s tween into exactly four, so the halfway point and the end
    // both fall on a step.
    engine::TestRuntime rt(0.125f);
    auto* group = rt.Create("Group")->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(1.0f);
    engine::Tween tween = CanvasGroupTween::DoAlpha(group, 0.0f, 0.5f);
    EXPECT_TRUE(tween.IsActive());
    // OutQuad at t = 0.5 is 1 - (1 - 0.5)^2 = 0.75, so alpha has gone from 1 to 1 - 0.75 = 0.25. A
    // linear ease would give 0.5 and fail the check.
    rt.Step(2);  // half the time: OutQuad gives three quarters of the way
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
    rt.Step(2);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST(CanvasGroupTween, TheGroupIsTheTargetAndTheLifetime) {
    engine::TestRuntime rt;
    rt.ExpectError("ERROR: CanvasGroupTween: DoAlpha: target is NULL!");
    auto* group = rt.Create("Group")->AddComponent<engine::CanvasGroup>();
    engine::Tween killed = CanvasGroupTween::DoAlpha(group, 0.0f, 1.0f);
    // KillTarget finds the tween by the group pointer, and the count of 1 shows that DoAlpha
    // registered the group itself as target.
    EXPECT_EQ(engine::Tweens(rt).KillTarget(group), 1);
    EXPECT_FALSE(killed.IsActive());

    // The second tween is ended by destroying the group's object instead of by an explicit kill.
    engine::Tween dies = CanvasGroupTween::DoAlpha(group, 0.0f, 1.0f);
    rt.World().Destroy(&group->Object());
    rt.Step(2);
    EXPECT_FALSE(dies.IsActive());

    // A null group logs an error and yields a tween that is not active, so no tween is left
    // running without a target.
    EXPECT_FALSE(CanvasGroupTween::DoAlpha(nullptr, 0.0f, 1.0f).IsActive());
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "DoAlpha: target is NULL"));
}

// One pivot change. The name becomes the suffix of the test name, so it must be unique and hold
// only letters, digits or underscores.
struct PivotCase {
    const char* name;
    engine::Vec2 from;
    engine::Vec2 to;
};
// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }

class RectTransformExtPivotTest : public ::testing::TestWithParam<PivotCase> {};

// Moving the pivot alone would shift the rect, so SetPivot has to move the position by the pivot
// change times the size. For CentreToCorner with size 80 x 40 that is (-0.5 * 80, -0.5 * 40) =
// (-40, -20), and the four world corners stay put.
TEST_P(RectTransformExtPivotTest, SetPivotKeepsTheRectInPlace) {
    const PivotCase& c = GetParam();
    engine::TestRuntime rt;
    engine::SceneObject* parent = rt.Create("Parent");
    engine::EnsureRectTransform(*parent).SetSizeDelta({400.0f, 300.0f});
    auto& rect = engine::EnsureRectTransform(*rt.Create("Box", &parent->GetTransform()));
    rect.SetSizeDelta({80.0f, 40.0f});
    rect.SetPivot(c.from);
    rect.SetAnchoredPosition({10.0f, -20.0f});
    // A depth other than zero shows that the correction leaves z alone; with z at 0 an overwrite
    // would go unnoticed.
    rect.GetTransform().SetLocalPosition({rect.GetTransform().LocalPosition().x, rect.GetTransform().LocalPosition().y, 3.0f});
    const auto before = rect.GetWorldCorners();

    RectTransformExt::SetPivot(&rect, c.to);
    EXPECT_EQ(rect.Pivot(), c.to);
    const auto after = rect.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << i;
    }
    EXPECT_FLOAT_EQ(rect.GetTransform().LocalPosition().z, 3.0f);
}

// "Unchanged" must produce no shift at all. "Outside" shows that pivots beyond 0..1 are not
// clamped: its correction is (-1 * 80, 1.5 * 40) = (-80, 60).
INSTANTIATE_TEST_SUITE_P(RectTransformExt, RectTransformExtPivotTest,
                         ::testing::Values(PivotCase{"CentreToCorner", {0.5f, 0.5f}, {0.0f, 0.0f}},
                                           PivotCase{"CornerToTopRight", {0.0f, 0.0f}, {1.0f, 1.0f}},
                                           PivotCase{"Unchanged", {0.5f, 0.5f}, {0.5f, 0.5f}},
                                           PivotCase{"Outside", {0.5f, 0.5f}, {-0.5f, 2.0f}}),
                         [](const ::testing::TestParamInfo<PivotCase>& info) { return std::string(info.param.name); });

// The anchor moves from the parent's centre to its top-left corner, which lies at (-200, 150) from
// the centre of a 400 x 300 parent. To stay in place, the anchored position becomes (25 + 200, 35
// - 150) = (225, -115).
TEST(RectTransformExt, SetAnchorKeepsTheWorldPosition) {
    engine::TestRuntime rt;
    engine::SceneObject* parent = rt.Create("Parent");
    engine::EnsureRectTransform(*parent).SetSizeDelta({400.0f, 300.0f});
    auto& rect = engine::EnsureRectTransform(*rt.Create("Box", &parent->GetTransform()));
    rect.SetAnchoredPosition({25.0f, 35.0f});
    const engine::Vec3 world = rect.GetTransform().Position();

    // The anchors are passed as three-component vectors. The differing z values 7 and 9 are there
    // to show that z has no influence on the result.
    RectTransformExt::SetAnchor(&rect, {0.0f, 1.0f, 7.0f}, {0.0f, 1.0f, 9.0f});
    EXPECT_EQ(rect.AnchorMin(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(rect.AnchorMax(), engine::Vec2(0.0f, 1.0f));
    const engine::Vec3 now = rect.GetTransform().Position();
    EXPECT_NEAR(now.x, world.x, 1e-3f);
    EXPECT_NEAR(now.y, world.y, 1e-3f);
    // The anchored position now counts from the parent's top-left corner.
    EXPECT_NEAR(rect.AnchoredPosition().x, 225.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, -115.0f, 1e-3f);
}

// Both helpers return quietly on a null rect; the test passes if the calls come back.
TEST(RectTransformExt, NullRectIsLeftAlone) {
    RectTransformExt::SetPivot(nullptr, {0.0f, 0.0f});
    RectTransformExt::SetAnchor(nullptr, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f});
    SUCCEED();
}

}  // namespace
}  // namespace FrameworkTests
