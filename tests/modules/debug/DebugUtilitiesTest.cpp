// The debugging aids: the Bezier point and the lerp clamp their parameter, the text forms of vectors and boxes,
// the conditional-field attribute's upper-cased values, and the console's crash test reporting every 61 frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/DebugConsole.h"
#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "modules/ModulesTypes.h"
#include "modules/debug/DebugUtilities.h"

namespace modules_test {
namespace {

using namespace Modules::Core::Utils;
using engine::Vec3;

TEST(DebugUtilities, TheBezierPointAndTheLerpClampTheirParameter) {
    const Vec3 p0(0.0f), p1(1.0f, 2.0f, 0.0f), p2(4.0f, 0.0f, 1.0f);
    // A parameter of 1.5 is held to 1 and gives the end point; -1 is held to 0 and gives the
    // start.
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 1.5f), p2);
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, -1.0f), p0);
    // At 0.5 the points weigh 0.25, 0.5 and 0.25, so x = 0.5*1 + 0.25*4 = 1.5, y = 0.5*2 = 1 and z
    // = 0.25*1 = 0.25.
    EXPECT_EQ(VectorExtension::GetBezierCurvePoint(p0, p1, p2, 0.5f), Vec3(1.5f, 1.0f, 0.25f));
    EXPECT_EQ(MathExtension::Lerp(10.0, 20.0, 2.0f), 20.0);
    EXPECT_EQ(MathExtension::Lerp(10.0, 20.0, 0.25f), 12.5);
}

TEST(DebugUtilities, TextFormsOfVectorsAndBoxes) {
    EXPECT_EQ(VectorExtension::ToFullString(engine::Vec2(1.5f, -2.0f)), "(1.5, -2)");
    // The half-strength blue, 0.5*255 = 127.5, rounds up to 128, written 80. Alpha does not appear
    // in the tag.
    EXPECT_EQ(VectorExtension::ToFullColoredString(Vec3(1.0f, 2.0f, 3.0f), engine::Color(1.0f, 0.0f, 0.5f, 1.0f), "p"),
              "<color=#FF0080>[p (1, 2, 3)]</color>");
    // The second argument is the full size, not the half extent: a size of 2 around 0 runs from -1
    // to 1.
    const engine::Bounds box(Vec3(0.0f), Vec3(2.0f));
    EXPECT_EQ(BoundsExtension::ToFullString(box, true), "bounds (min:(-1, -1, -1), max:(1, 1, 1))");
    EXPECT_EQ(BoundsExtension::ToFullString(box, false), "bounds (center:(0, 0, 0), size:(2, 2, 2))");
    EXPECT_EQ(BoundsExtension::ToFullColoredString(box, engine::Color(0.0f, 1.0f, 0.0f, 1.0f), false, "hit"),
              "<color=#00FF00>[hit (center:(0, 0, 0), size:(2, 2, 2))]</color>");
    // The way out and back keeps x and y, so the two array conversions undo each other for flat
    // vectors.
    EXPECT_EQ(VectorExtension::ToVector2Array(VectorExtension::ToVector3Array({{1.0f, 2.0f}})).front(),
              engine::Vec2(1.0f, 2.0f));
}

TEST(DebugUtilities, TheConditionalFieldAttributeUpperCasesItsValuesAndInvertsTheCondition) {
    // The flag is stored inverted: passing false sets Inverse, while the constructor without a
    // flag leaves it off.
    const ConditionalFieldAttribute shown("m_kind", false, {"Fight", "bonus"});
    EXPECT_EQ(shown.FieldToCheck, "m_kind");
    EXPECT_TRUE(shown.Inverse);
    EXPECT_EQ(shown.CompareValues, (std::vector<std::string>{"FIGHT", "BONUS"}));
    EXPECT_FALSE(ConditionalFieldAttribute("m_kind", {"a"}).Inverse);
}

TEST(DebugUtilities, TheCrashTestReportsOnItsFirstFrameAndThenEvery61Frames) {
    engine::RegisterEngineTypes();
    Modules::Core::RegisterModulesTypes();
    engine::TestRuntime rt;
    engine::DebugConsole& console = rt.Rt().Get<engine::DebugConsole>();
    AddDebugTools(rt.Rt());
    // The second call is deliberate: adding the tools again must not add a second page.
    AddDebugTools(rt.Rt());
    ASSERT_EQ(console.Entries().size(), 1u) << "one page for the run";
    EXPECT_EQ(console.Entries().front().Category(), "Tools");
    // One expectation for each report within the 62 steps below: the first on frame 1, the next on
    // frame 1 + 61 = 62. Fewer steps would leave the second one unmet.
    rt.ExpectError("Unhandled exception: test exception please ignore");
    rt.ExpectError("Unhandled exception: test exception please ignore");
    ASSERT_TRUE(console.Invoke("TestCrash"));
    ASSERT_NE(rt.Rt().Get<engine::SceneWorld>().Find("CraslyticsTester"), nullptr);
    rt.Step(62);
}

}  // namespace
}  // namespace modules_test
