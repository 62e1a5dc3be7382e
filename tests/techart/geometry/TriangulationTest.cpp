// Ear clipping of outlines as a table (convex, concave, counter-clockwise, collinear, repeated points,
// degenerate), the orientation rule, and the test component that triangulates a chain of objects.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/DebugDraw.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/geometry/GeometryFixture.h"
#include "techart/geometry/Triangulator.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::Geometry::Triangulation::TriangulationTest;
using Korvo::TechArt::Tools::Geometry::Triangulation::Triangulator;
using engine::Vec3;

// One row of the table. A row that leaves the area at its default must cover its whole outline, so
// a gap shows up even when the triangle count is right.
struct OutlineCase {
    const char* name;
    std::vector<Vec3> outline;
    int triangles;             // how many come out
    std::vector<int> exactly;  // when not empty, the indices themselves
    bool warns = false;        // the pass that clips nothing
    float area = -1.0f;        // the area they cover; -1 for the outline's own
};
// GoogleTest finds this overload by the argument's type and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class Outlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, AreTriangulated) {
    const OutlineCase& c = GetParam();
    // The capture has to exist before Execute runs, or the warning checked at the end would be
    // missed.
    engine::log::Capture log;
    const std::vector<int> tris = Triangulator::Execute(c.outline);
    ASSERT_EQ(tris.size() % 3, 0u);
    EXPECT_EQ(static_cast<int>(tris.size() / 3), c.triangles);
    if (!c.exactly.empty()) {
        EXPECT_EQ(tris, c.exactly);
    }
    // The cast turns a negative index into a huge value, so this one comparison guards both ends
    // of the range.
    for (int i : tris) EXPECT_LT(static_cast<std::size_t>(i), c.outline.size());
    // Fewer than three points enclose no area, so for them the count alone is checked.
    if (c.outline.size() > 2) {
        const float area = c.area >= 0.0f ? c.area : OutlineArea(c.outline);
        EXPECT_NEAR(TriangleArea(c.outline, tris), area, 1e-4f);
    }
    // Comparing with the flag works both ways: a missing warning fails the case, and so does an
    // unexpected one.
    EXPECT_EQ(log.Contains(engine::log::Level::Warning, "Triangulator -> ExecuteRecursively: no corner"), c.warns);
}

// The head is 4 wide and 2 high and the shaft 2 by 2, so the triangles must add up to 4 + 4 = 8.
std::vector<Vec3> Arrow() {
    // A clockwise arrow pointing up, concave at its two inner corners; the shaft's top corners lie on the line of
    // the head's base, so once the head is clipped they are dropped as straight: four triangles cover it.
    return {Vec3(0, 0, 0), Vec3(0, 2, 0), Vec3(-1, 2, 0), Vec3(1, 4, 0), Vec3(3, 2, 0), Vec3(2, 2, 0), Vec3(2, 0, 0)};
}

std::vector<Vec3> Star(int points) {
    // A clockwise star: outer and inner corners taken turning clockwise from the top.
    std::vector<Vec3> out;
    for (int i = 0; i < points * 2; ++i) {
        // Each step turns by pi / points, which is 36 degrees for five points, because outer and
        // inner corners alternate.
        const float a = -static_cast<float>(i) * 3.14159265f / points;
        const float r = i % 2 ? 0.4f : 1.0f;
        // The angle is negative and negated again inside the sine, so x grows to the right from
        // the top and the order is clockwise. For five points, corner 0 is (0, 1) and corner 1 is
        // about (0.235, 0.324).
        out.emplace_back(std::sin(-a) * r, std::cos(a) * r, 0.0f);
    }
    return out;
}

// A plain outline of n corners gives n - 2 triangles, so the star's 10 corners give 8. A dropped
// point lowers that by one: five points with one on a line give 2, and six with two repeats give
// 2. Counter-clockwise rows expect area 0 because nothing is clipped. The case names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Triangulator, Outlines,
    ::testing::Values(
        OutlineCase{"AClockwiseSquare", {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, 0)}, 2, {0, 1, 2, 0, 2, 3}},
        OutlineCase{"ACounterClockwiseSquareClipsNothingAndStops",
                    {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0)}, 0, {}, true, 0.0f},
        OutlineCase{"AConcaveArrow", Arrow(), 4, {}},
        OutlineCase{"AStar", Star(5), 8, {}},
        OutlineCase{"ACollinearPointIsDropped",
                    {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(0, 2, 0), Vec3(2, 2, 0), Vec3(2, 0, 0)}, 2, {}},
        OutlineCase{"RepeatedPointsAreDropped",
                    {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, 0), Vec3(1, 0, 0)}, 2, {}},
        OutlineCase{"ThreeClockwisePoints", {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0)}, 1, {0, 1, 2}},
        OutlineCase{"ThreeCounterClockwisePoints", {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)}, 0, {}, true, 0.0f},
        OutlineCase{"ThreePointsOnALine", {Vec3(0, 0, 0), Vec3(1, 1, 0), Vec3(2, 2, 0)}, 0, {}},
        OutlineCase{"TwoPoints", {Vec3(0, 0, 0), Vec3(1, 0, 0)}, 0, {}},
        OutlineCase{"OnePoint", {Vec3(0, 0, 0)}, 0, {}},
        OutlineCase{"NoPoints", {}, 0, {}}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

TEST(Triangulator, OrientationIsTheSignOfTheTurnAndOnlyXYCount) {
    // The differing z values must not change the result. Going up and then right is a clockwise
    // turn, which counts as 1.
    EXPECT_EQ(Triangulator::Orientation(Vec3(0, 0, 0), Vec3(0, 1, 5), Vec3(1, 1, -3)), 1);
    EXPECT_EQ(Triangulator::Orientation(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0)), -1);
    EXPECT_EQ(Triangulator::Orientation(Vec3(0, 0, 0), Vec3(1, 1, 0), Vec3(3, 3, 0)), 0);
    EXPECT_TRUE(Triangulator::ClockWise(Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0)));
    // The first three points form the triangle under test. (1, 1) lies inside it, since 1 + 1 is
    // less than 4, and (0, 2) lies on its left edge.
    const std::vector<Vec3> points = {Vec3(0, 0, 0), Vec3(0, 4, 0), Vec3(4, 0, 0), Vec3(1, 1, 0), Vec3(0, 2, 0)};
    EXPECT_TRUE(Triangulator::ContainsVertex(points, 0, 1, 2));
    // The inner point is left out here, so only the triangle's own corners and the edge point
    // remain, and none of them counts as contained.
    EXPECT_FALSE(Triangulator::ContainsVertex({points[0], points[1], points[2], points[4]}, 0, 1, 2))
        << "a point on an edge is not inside";
    // Index 9 is past the five points; the answer is false instead of a read outside the list.
    EXPECT_FALSE(Triangulator::ContainsVertex(points, 0, 1, 9));
}

TEST(TriangulationTest, ExecuteTriangulatesTheLocalPositionsAndTheGizmoChainsTheWorldOnes) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("Outline");
    // Moving the root along z makes local and world positions differ, so the checks can tell which
    // of the two was used.
    root->GetTransform().SetPosition(Vec3(0, 0, 5));
    auto* test = root->AddComponent<TriangulationTest>();
    test->m_filter = engine::Handle<engine::MeshFilter>(root->AddComponent<engine::MeshFilter>());
    for (const Vec3& p : {Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, 0)}) {
        engine::SceneObject* corner = rt.Create("Corner", &root->GetTransform());
        corner->GetTransform().SetLocalPosition(p);
        test->m_transforms.emplace_back(corner);
    }
    ASSERT_TRUE(test->Execute());
    const auto& mesh = test->m_filter.Get()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    // World positions would give z = 5 here.
    EXPECT_EQ(mesh->vertices[2], Vec3(1, 1, 0)) << "local positions";
    EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(mesh->normals.empty());

    auto& draw = rt.Rt().Get<engine::DebugDraw>();
    test->OnDrawGizmos(draw);
    // Four points give three lines, since the last is not joined back to the first. The ends carry
    // z = 5 because the gizmo works in world space.
    ASSERT_EQ(draw.Lines().size(), 3u) << "an open chain";
    EXPECT_EQ(draw.Lines()[0].from, Vec3(0, 0, 5));
    EXPECT_EQ(draw.Lines()[2].to, Vec3(1, 0, 5));

    // An emptied handle in the middle of the chain stops Execute, and the message gives its index.
    test->m_transforms[1] = {};
    rt.ExpectError("TriangulationTest -> Execute: transforms[1] is NULL!");
    EXPECT_FALSE(test->Execute());
}

}  // namespace
}  // namespace TechArtTests
