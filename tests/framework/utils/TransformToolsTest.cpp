/*
 * Checks two helpers: one empties a parent, the other finds the uniform scale that fits one box
 * into another. The removal test hangs a component on each child that writes to a shared trace,
 * then compares the trace before and after a frame step to separate switching off from
 * destruction. The scale test runs a table of box sizes, and a last test covers a box without
 * size.
 */
#include "framework/utils/TransformTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Utils::Bounds;
using Korvo::Core::Utils::TransformTools;

/// Writes into a shared trace when it is switched off and when it is destroyed.
class Witness final : public engine::Component {
public:
    void OnDisable() override { trace->push_back("off " + Object().Name()); }
    void OnDestroy() override { trace->push_back("destroy " + Object().Name()); }
    // Both hooks write through this pointer without a check, so it must be set before the object
    // is switched off, and the vector must be alive whenever a hook runs.
    std::vector<std::string>* trace = nullptr;
};

TEST(TransformTools, RemoveAllChildrenSwitchesOffThenDestroysFromTheLast) {
    engine::TestRuntime rt;
    std::vector<std::string> trace;
    engine::SceneObject* parent = rt.Create("parent");
    // Handles, unlike raw pointers, can be asked after the removal: each must give null at once,
    // before the objects are freed.
    std::vector<engine::Handle<engine::SceneObject>> children;
    for (const char* name : {"a", "b", "c"}) {
        engine::SceneObject* child = rt.Create(name, &parent->GetTransform());
        child->AddComponent<Witness>()->trace = &trace;
        children.emplace_back(child);
    }
    TransformTools::RemoveAllChildren(parent->GetTransform());
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
    for (const auto& h : children) EXPECT_EQ(h.Get(), nullptr);
    // Only the "off" entries exist so far, last child first. Destruction follows in the same order
    // during the next step.
    EXPECT_EQ(trace, (std::vector<std::string>{"off c", "off b", "off a"}));
    rt.Step();  // freed at the end of the frame
    EXPECT_EQ(trace, (std::vector<std::string>{"off c", "off b", "off a", "destroy c", "destroy b", "destroy a"}));
    EXPECT_TRUE(parent->IsAlive());
}

TEST(TransformTools, RemoveAllChildrenOfALeafDoesNothing) {
    engine::TestRuntime rt;
    engine::SceneObject* leaf = rt.Create("leaf");
    TransformTools::RemoveAllChildren(leaf->GetTransform());
    EXPECT_TRUE(leaf->IsAlive());
}

// Sizes of the two boxes and the expected factor. Sizes may be negative or zero.
struct ScaleCase {
    const char* name;
    engine::Vec3 object;
    engine::Vec3 border;
    float scale;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ObjectScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ObjectScale, IsTheSmallestPerAxisRatio) {
    engine::TestRuntime rt;
    const ScaleCase& c = GetParam();
    const Bounds object(engine::Vec3(5.0f, -1.0f, 2.0f), c.object);  // centres do not matter
    const Bounds border(engine::Vec3(0.0f), c.border);
    // For sizes (2, 4, 1) in a unit box the ratios are 0.5, 0.25 and 1, and the smallest wins, so
    // no axis sticks out.
    EXPECT_FLOAT_EQ(TransformTools::Calculate3DObjectScale(object, border), c.scale);
}

// In the flat case the y axis has size 0 and gives no ratio, which leaves 1/2 and 4/2, hence 0.5.
// In the negative case magnitudes give 1/2, 1/4 and 1.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ObjectScale,
    ::testing::Values(ScaleCase{"TallObjectIntoUnitBox", {2, 4, 1}, {1, 1, 1}, 0.25f},
                      ScaleCase{"SmallObjectGrows", {1, 1, 1}, {2, 3, 4}, 2.0f},
                      ScaleCase{"NegativeSizesCountByMagnitude", {-2, 4, 1}, {1, -1, 1}, 0.25f},
                      ScaleCase{"FlatObjectIgnoresItsEmptyAxis", {2, 0, 2}, {1, 1, 4}, 0.5f},
                      ScaleCase{"SameBox", {3, 3, 3}, {3, 3, 3}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformTools, ObjectWithoutSizeKeepsScaleOneWithAWarning) {
    engine::TestRuntime rt;
    // No axis has a size to divide by, so there is no ratio to choose and the scale falls back to
    // 1.
    EXPECT_EQ(TransformTools::Calculate3DObjectScale(Bounds(), Bounds(engine::Vec3(0.0f), engine::Vec3(1.0f))), 1.0f);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "Calculate3DObjectScale"));
}

}  // namespace
}  // namespace FrameworkTests
