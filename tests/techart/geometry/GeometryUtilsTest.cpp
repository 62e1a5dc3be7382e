// The convex hull (of points and of random cubes through its test component), planar texture coordinates from a
// world rectangle with their refusals, and the depth intersection with its gizmo.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/geometry/Convexer.h"
#include "techart/geometry/DepthIntersection.h"
#include "techart/geometry/GeometryFixture.h"
#include "techart/geometry/UVRectMapper.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::Geometry::Utils::Convexer;
using Korvo::TechArt::Tools::Geometry::Utils::ConvexerTest;
using Korvo::TechArt::Tools::Geometry::Utils::DepthIntersection;
using Korvo::TechArt::Tools::Geometry::Utils::DepthIntersectionTest;
using Korvo::TechArt::Tools::Geometry::Utils::UVRectMapper;
using engine::Vec3;
using engine::Vec4;

// These tests check geometry helpers by properties or by hand-worked numbers. Hulls are judged by
// their shape, with faces outward and no point outside, so the order and number of their triangles
// stay free. The random cube test replays the component's draws from its own generator to learn
// which points the hull must enclose. The mapper and the depth tests place bare scene objects and
// pass meshes in directly, while the gizmo test reads the lines left in the debug drawer.
std::vector<Vec3> CubeCorners() {
    std::vector<Vec3> corners;
    // Each bit of `i` picks the sign on one axis: 5 is binary 101 and gives (1, -1, 1).
    for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    return corners;
}

/// Every face's normal points away from `inside`, and every point lies behind every face.
void ExpectClosedHull(const engine::Mesh& hull, const std::vector<Vec3>& points, const Vec3& inside) {
    // Faces don't share vertices: three in a row form one face, and the normal of the first stands
    // for all three. A failed assertion leaves only this helper, and the calling test goes on.
    ASSERT_EQ(hull.VertexCount() % 3, 0u);
    for (std::size_t f = 0; f < hull.VertexCount(); f += 3) {
        const Vec3 n = hull.normals[f];
        const Vec3 a = hull.vertices[f];
        // The vector from `inside` to the face's centre must agree with the normal, so `inside`
        // has to lie strictly within the hull; a point on a face would give 0 and fail.
        EXPECT_GT(glm::dot(n, (a + hull.vertices[f + 1] + hull.vertices[f + 2]) / 3.0f - inside), 0.0f) << "face " << f / 3;
        // The small tolerance allows for rounding on points that lie in the face's own plane, such
        // as its corners.
        for (const Vec3& p : points) EXPECT_LE(glm::dot(n, p - a), 0.001f) << "face " << f / 3;
    }
}

// Ten points go in and nine are left, since Execute changes the vector it is given. The hull check
// then runs on the reduced list, which still holds the inner point.
TEST(Convexer, TheHullOfACubesCornersHasEveryFaceOutward) {
    std::vector<Vec3> corners = CubeCorners();
    corners.push_back(Vec3(1, 1, 1));  // a repeat, merged away
    corners.push_back(Vec3(0.2f, 0.1f, 0.0f));  // inside: on no face
    const auto hull = Convexer::Execute(corners);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(corners.size(), 9u) << "de-duplicated in place";
    // A lower bound rather than an exact count, because four corners in one plane can be split
    // into triangles in more than one way.
    EXPECT_GE(hull->VertexCount() / 3, 12u) << "the six square sides as at least two triangles each";
    ExpectClosedHull(*hull, corners, Vec3(0.0f));
    for (const Vec3& v : hull->vertices) EXPECT_NE(v, Vec3(0.2f, 0.1f, 0.0f));
}

// Only exactly equal points merge, despite the name: the one 0.0001 away in z stays. Of the five
// points the third and fifth repeat earlier ones, which leaves three in their first order.
TEST(Convexer, MergeKeepsTheFirstOfEqualPointsInOrder) {
    std::vector<Vec3> points = {Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 0.0001f), Vec3(2, 0, 0)};
    Convexer::MergeCloseVertices(points);
    EXPECT_EQ(points, (std::vector<Vec3>{Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(1, 0, 0.0001f)}));
}

TEST(ConvexerTest, GenerateHullsRandomCubesAndDestroysTheCopies) {
    engine::TestRuntime rt;
    engine::SceneObject* cube = rt.Create("Cube");
    cube->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Cube));
    engine::SceneObject* holder = rt.Create("Hull");
    auto* test = holder->AddComponent<ConvexerTest>();
    test->m_filter = engine::Handle<engine::MeshFilter>(holder->AddComponent<engine::MeshFilter>());
    test->m_cube = engine::Handle<engine::SceneObject>(cube);
    test->m_count = 3;
    // Counted after the source cube and the holder exist, so any copy left behind would raise it.
    const std::size_t objects = rt.World().Roots().size();

    // The same seven draws per copy, in order: position, Euler angles, scale.
    engine::Random replay = rt.Rt().Rng();
    std::vector<Vec3> points;
    for (int i = 0; i < 3; ++i) {
        float r[7];
        for (float& v : r) v = replay.Value();
        // A draw r becomes a position of 2r - 1, an angle of 360r or a uniform scale of 1 + r.
        // With r = 0.5 that is 0, 180 degrees and 1.5. Changing the order or number of draws in
        // the component breaks this replay.
        const engine::Mat4 m = engine::math::TRS(Vec3(2 * r[0] - 1, 2 * r[1] - 1, 2 * r[2] - 1),
                                                 engine::math::Euler(360 * r[3], 360 * r[4], 360 * r[5]), Vec3(1 + r[6]));
        for (const Vec3& v : cube->GetComponent<engine::MeshFilter>()->SharedMesh()->vertices)
            points.push_back(engine::math::MultiplyPoint(m, v));
    }
    ASSERT_TRUE(test->Generate());
    EXPECT_EQ(rt.World().Roots().size(), objects) << "the copies are gone at once";
    const auto& hull = test->m_filter.Get()->SharedMesh();
    ASSERT_NE(hull, nullptr);
    // Also keeps the average below from dividing by zero.
    ASSERT_GT(hull->VertexCount(), 0u);
    Vec3 centre(0.0f);
    for (const Vec3& v : hull->vertices) centre += v;
    // The average of a solid convex hull's vertices lies inside it, which gives the helper its
    // inner point without knowing where the cubes landed.
    ExpectClosedHull(*hull, points, centre / static_cast<float>(hull->VertexCount()));
}

// Makes an object with only a name and a position; tests that need a mesh supply it themselves.
engine::SceneObject* Quad(engine::TestRuntime& rt, Vec3 at) {
    engine::SceneObject* o = rt.Create("Quad");
    o->GetTransform().SetPosition(at);
    return o;
}

// The object's position is added first, then x and z are divided by the rect's size of 4. Vertex 2
// lands at world (2, 5, 3) and gives (0.5, 0.75); the height of 5 has no effect. The initial nines
// make an entry that was left unwritten stand out.
TEST(UVRectMapper, WorldXAndZBecomeFractionsOfTheRect) {
    engine::TestRuntime rt;
    engine::SceneObject* o = Quad(rt, Vec3(1, 5, 2));
    engine::Mesh mesh;
    mesh.vertices = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 1), Vec3(-1, 0, -2)};
    mesh.SetUVs(0, std::vector<Vec4>(4, Vec4(9.0f)));
    ASSERT_TRUE(UVRectMapper::Map(o->GetTransform(), mesh, engine::UiRect{0.0f, 0.0f, 4.0f, 4.0f}));
    EXPECT_EQ(mesh.GetUVs(0), (std::vector<Vec4>{Vec4(0.25f, 0.5f, 0, 0), Vec4(0.5f, 0.5f, 0, 0),
                                                 Vec4(0.5f, 0.75f, 0, 0), Vec4(0.0f, 0.0f, 0, 0)}));
    EXPECT_EQ(mesh.uv[1], engine::Vec2(0.5f, 0.5f)) << "what the renderer draws with";
}

TEST(UVRectMapper, AZeroRectOrTooFewCoordinatesAreRefused) {
    engine::TestRuntime rt;
    engine::SceneObject* o = Quad(rt, Vec3(0.0f));
    engine::Mesh mesh;
    mesh.name = "Floor";
    mesh.vertices = {Vec3(0, 0, 0), Vec3(1, 0, 0)};
    mesh.SetUVs(0, {Vec4(7.0f)});
    rt.ExpectError("UVRectMapper -> Map: mesh 'Floor' has 1 channel-0 entries for 2 vertices!");
    EXPECT_FALSE(UVRectMapper::Map(o->GetTransform(), mesh, engine::UiRect{0, 0, 1, 1}));
    // The entry count is put right first, so the second call gets as far as the rect, whose width
    // is 0. The sevens must survive both refusals.
    mesh.SetUVs(0, {Vec4(7.0f), Vec4(7.0f)});
    rt.ExpectError("UVRectMapper -> Map: the rect of mesh 'Floor' has no area!");
    EXPECT_FALSE(UVRectMapper::Map(o->GetTransform(), mesh, engine::UiRect{0, 0, 0, 1}));
    EXPECT_EQ(mesh.GetUVs(0)[0], Vec4(7.0f));
}

// `cut` is the expected answer; `depth` is how far the model must reach on both sides of the
// knife, and `maxDistance` limits which vertices count.
struct CutCase {
    const char* name;
    std::vector<Vec3> vertices;  // the model's, at the origin
    float depth, maxDistance;
    bool cut;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class Cuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(Cuts, AreFound) {
    const CutCase& c = GetParam();
    engine::TestRuntime rt;
    engine::SceneObject* knife = Quad(rt, Vec3(0, 0, 0));
    // The test vertices have their sides along world z, so they count as left and right of the
    // knife only if its rotation is applied. Without it, both would sit at local x = 0 in the
    // first case.
    knife->GetTransform().SetRotation(engine::math::AngleAxis(90.0f, Vec3(0, 1, 0)));  // local x along world -z
    engine::SceneObject* model = Quad(rt, Vec3(0, 0, 0));
    engine::Mesh mesh;
    mesh.vertices = c.vertices;
    EXPECT_EQ(DepthIntersection::Intersect(knife->GetTransform(), model->GetTransform(), mesh, c.depth, c.maxDistance), c.cut);
}

INSTANTIATE_TEST_SUITE_P(
    DepthIntersection, Cuts,
    ::testing::Values(CutCase{"BothSidesDeepEnough", {Vec3(0, 0, 0.2f), Vec3(0, 0, -0.2f)}, 0.1f, 1.0f, true},
                      CutCase{"OneSideOnly", {Vec3(0, 0, -0.2f), Vec3(0, 0, -0.5f)}, 0.1f, 1.0f, false},
                      CutCase{"NotDeepEnough", {Vec3(0, 0, 0.05f), Vec3(0, 0, -0.2f)}, 0.1f, 1.0f, false},
                      CutCase{"BeyondTheSearchRadius", {Vec3(0, 0, 0.2f), Vec3(5, 0, -0.2f)}, 0.1f, 1.0f, false},
                      CutCase{"NoVertices", {}, 0.1f, 1.0f, false}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// The knife isn't rotated here, so the vertices at x = -0.2 and 0.2 lie on its two sides. A depth
// of 0.1 is reached by both and draws red; 0.3 is reached by neither and draws green.
TEST(DepthIntersectionTest, DrawsTheModelsBoxRedWhenCutAndGreenWhenNot) {
    engine::TestRuntime rt;
    engine::SceneObject* knife = Quad(rt, Vec3(0.0f));
    engine::SceneObject* model = Quad(rt, Vec3(0.0f));
    auto* filter = model->AddComponent<engine::MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {Vec3(-0.2f, 0, 0), Vec3(0.2f, 0, 0)};
    mesh->RecalculateBounds();
    filter->SetSharedMesh(mesh);
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    auto* test = knife->AddComponent<DepthIntersectionTest>();
    auto& draw = rt.Rt().Get<engine::DebugDraw>();

    test->OnDrawGizmos(draw);
    EXPECT_TRUE(draw.Lines().empty()) << "references missing: nothing";

    test->m_knife = engine::Handle<engine::SceneObject>(knife);
    test->m_model = engine::Handle<engine::SceneObject>(model);
    test->m_renderer = engine::Handle<engine::MeshRenderer>(renderer);
    test->m_filter = engine::Handle<engine::MeshFilter>(filter);
    test->m_depth = 0.1f;
    test->m_maxDepth = 1.0f;
    test->OnDrawGizmos(draw);
    // A box has 12 edges, one line each.
    ASSERT_EQ(draw.Lines().size(), 12u);
    EXPECT_EQ(draw.Lines()[0].color, engine::Color(1, 0, 0, 1));
    draw.Clear();
    test->m_depth = 0.3f;
    test->OnDrawGizmos(draw);
    EXPECT_EQ(draw.Lines()[0].color, engine::Color(0, 1, 0, 1));
}

}  // namespace
}  // namespace TechArtTests
