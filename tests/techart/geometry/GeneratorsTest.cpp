// The path builder's counts, rings and caps; the plane and gas-fire generators' counts, placement, jitter and
// refusals; the sector generator's triangles and coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Noise.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/geometry/GasFireGenerator.h"
#include "techart/geometry/GeometryFixture.h"
#include "techart/geometry/InitialSectorGenerator.h"
#include "techart/geometry/PathMeshBuilder.h"
#include "techart/geometry/PlaneGenerator.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::Editor::Generators::InitialSectorGenerator;
using Korvo::TechArt::Tools::Geometry::PathMeshBuilder;
using Korvo::TechArt::Tools::Geometry::Data::ProfileData;
using Korvo::TechArt::Tools::Geometry::Data::SimpleMesh;
using Korvo::TechArt::Tools::Geometry::Generators::GasFireGenerator;
using Korvo::TechArt::Tools::Geometry::Generators::PlaneGenerator;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// These tests run each generator on inputs small enough to work out by hand, then check the
// resulting counts, positions and coordinates. The default profile's sector, checked first, is
// also what the path builder tests sweep along z, so a fault in it shows up there too. Refusal
// tests register the expected message on the test runtime before the call, then check for false
// and, for the path builder and the plane, that the earlier geometry is still there. The plane
// tests share a fixture with one generator, and parameter tables supply the coordinate cases and
// the refused planes.
const Quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// ---- sector ----

TEST(InitialSectorGenerator, TheDefaultProfileGivesTwoTrianglesOverItsDoubledCorners) {
    const std::optional<SimpleMesh> sector = InitialSectorGenerator::GenerateSmooth(ProfileData());
    ASSERT_TRUE(sector.has_value());
    EXPECT_EQ(sector->VCount(), 8);
    const std::vector<int> tris = sector->Tris();
    EXPECT_EQ(tris.size(), 6u) << "the doubled corners are dropped as repeated points";
    // The square has a side of 0.5, from -0.25 to 0.25, so its area is 0.25. Overlapping or
    // missing triangles would change this sum even when the index count is right.
    EXPECT_NEAR(TriangleArea(sector->Vertices(), tris), 0.25f, 1e-6f);
    const std::vector<Vec4> uv = *sector->GetUV(0);
    EXPECT_EQ(uv[0], Vec4(0, 0, 0, 0));
    // Vertices 0 and 4 lie on opposite sides in x, so they get the two ends of the u range.
    EXPECT_EQ(uv[4], Vec4(1, 0, 0, 0));
}

// One row of input x values with the u expected for each; `xs` and `us` are parallel and must have
// equal length.
struct UVCase {
    const char* name;
    std::vector<float> xs;
    std::vector<float> us;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const UVCase& c, std::ostream* os) { *os << c.name; }

class SectorUVs : public ::testing::TestWithParam<UVCase> {};

// The expected u is (x - min) / (max - min). For the row 2, 0, 1 the range is 2, which gives 1, 0
// and 0.5, so the order of the vertices doesn't matter. When all x are equal the range is 0, and
// the result must be 0 rather than the NaN of 0 / 0.
TEST_P(SectorUVs, SpanTheSmallestToTheLargestX) {
    const UVCase& c = GetParam();
    std::vector<Vec3> vertices;
    for (float x : c.xs) vertices.emplace_back(x, 1.0f, 0.0f);
    const std::vector<Vec4> uv = InitialSectorGenerator::GenerateUV(vertices);
    ASSERT_EQ(uv.size(), c.us.size());
    for (std::size_t i = 0; i < uv.size(); ++i) EXPECT_EQ(uv[i], Vec4(c.us[i], 0, 0, 0)) << "vertex " << i;
}

// The lambda turns the case name into the test name, so names must be unique and made of letters
// and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    GenerateUV, SectorUVs,
    ::testing::Values(UVCase{"TheSquare", {-0.25f, -0.25f, 0.25f, 0.25f}, {0, 0, 1, 1}},
                      UVCase{"AnUnevenRow", {2.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.5f}},
                      UVCase{"EveryXTheSameGivesZero", {0.3f, 0.3f, 0.3f}, {0, 0, 0}}, UVCase{"NoVertices", {}, {}}),
    [](const ::testing::TestParamInfo<UVCase>& info) { return std::string(info.param.name); });

// ---- path builder ----

SimpleMesh Sector() { return *InitialSectorGenerator::GenerateSmooth(ProfileData()); }

// With 8 vertices per sector the mesh holds the start cap at 0 to 7, the path rings at 8, 16 and
// 24, and the end cap at 32 to 39, which makes 40. The caps have their own vertices because their
// normals point along z, unlike those of the sides. Each of the two spans adds two triangles per
// sector vertex, 16, and each cap adds 2, so there are 36 triangles.
TEST(PathMeshBuilder, TwoSectorsBetweenCapsGiveFiveRingsOfVertices) {
    PathMeshBuilder builder;
    builder.Init(Sector());
    ASSERT_TRUE(builder.StartPath(Vec3(0, 0, 0), Vec2(1.0f), kIdentity));
    ASSERT_TRUE(builder.AddSector(Vec3(0, 0, 1), Vec2(1.0f), kIdentity, 0.5f));
    ASSERT_TRUE(builder.AddSector(Vec3(0, 0, 2), Vec2(2.0f), kIdentity, 1.0f));
    ASSERT_TRUE(builder.ClosePath(true));
    const SimpleMesh& mesh = builder.Mesh();
    EXPECT_EQ(mesh.VCount(), 40);
    EXPECT_EQ(mesh.Tris().size() / 3, 2u + 16u + 16u + 2u);
    ASSERT_NE(mesh.ToMesh(), nullptr) << "every index lands on a vertex";
    const std::vector<Vec4> uv = *mesh.GetUV(0);
    const std::vector<Vec4> sectorUV = *Sector().GetUV(0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(uv[8 + i], Vec4(sectorUV[i].x, 0, 0, 0)) << "the first ring";
        EXPECT_EQ(uv[16 + i], Vec4(sectorUV[i].x, 0.5f, 0, 0)) << "the default rule: (u, t)";
    }
    // The caps: the start faces back, the end forward, and their triangles wind the other way round.
    EXPECT_TRUE(Near(mesh.Normals()[0], Vec3(0, 0, -1)));
    EXPECT_TRUE(Near(mesh.Normals()[32], Vec3(0, 0, 1)));
    // Corner (-0.25, -0.25) of the sector times the last scale of 2 gives (-0.5, -0.5); with the
    // start scale it would stay at -0.25.
    EXPECT_TRUE(Near(mesh.Vertices()[32], Vec3(-0.5f, -0.5f, 2.0f))) << "the end cap at the last ring's size";
    const std::vector<int> tris = mesh.Tris();
    const std::vector<Vec3> v = mesh.Vertices();
    // Gives the z part of a triangle's cross product, whose sign tells which way along the path it
    // winds; `t` is the position of its first index, not a triangle number.
    auto facing = [&](std::size_t t) {
        return glm::cross(v[tris[t + 1]] - v[tris[t]], v[tris[t + 2]] - v[tris[t]]).z;
    };
    // The first and last triangles in the index list stand for the two caps. Opposite signs make
    // the product negative, while a side triangle of the unscaled first span would give 0 and
    // fail.
    EXPECT_LT(facing(0) * facing(tris.size() - 3), 0.0f);
}

TEST(PathMeshBuilder, ClosingWithoutASectorIsRefused) {
    engine::TestRuntime rt;
    PathMeshBuilder builder;
    builder.Init(Sector());
    ASSERT_TRUE(builder.StartPath(Vec3(0.0f), Vec2(1.0f), kIdentity));
    // The count is taken after StartPath, so the check holds whatever StartPath itself has added.
    const int before = builder.Mesh().VCount();
    rt.ExpectError("PathMeshBuilder -> ClosePath: no sector was added since the path started!");
    EXPECT_FALSE(builder.ClosePath(true));
    EXPECT_EQ(builder.Mesh().VCount(), before);
}

// The two halves separate a sector with nothing in it, which passes through the whole sequence as
// a success, from one whose vertices lack coordinates, which StartPath already stops before any
// vertex is added.
TEST(PathMeshBuilder, AnEmptySectorAddsNothingAndOneWithoutCoordinatesIsRefused) {
    engine::TestRuntime rt;
    PathMeshBuilder empty;
    empty.Init(SimpleMesh("Empty"));
    EXPECT_TRUE(empty.StartPath(Vec3(0.0f), Vec2(1.0f), kIdentity));
    EXPECT_TRUE(empty.AddSector(Vec3(0, 0, 1), Vec2(1.0f), kIdentity, 1.0f));
    EXPECT_TRUE(empty.ClosePath(true));
    EXPECT_EQ(empty.Mesh().VCount(), 0);

    SimpleMesh bare("Bare");
    bare.AddVertices({Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0)});
    PathMeshBuilder builder;
    builder.Init(bare);
    rt.ExpectError("PathMeshBuilder -> StartPath: the sector has 0 channel-0 entries for 3 vertices!");
    EXPECT_FALSE(builder.StartPath(Vec3(0.0f), Vec2(1.0f), kIdentity));
    EXPECT_EQ(builder.Mesh().VCount(), 0);
}

// ---- plane ----

class Plane : public ::testing::Test {
protected:
    void SetUp() override {
        generator = rt.Create("Plane")->AddComponent<PlaneGenerator>();
        // With a cell of 1 x 1, `m_size` directly gives the number of cells along each side.
        generator->m_segmentSize = Vec2(1.0f);
    }
    // Reads the mesh through the filter on the generator's object, which must exist. The raw
    // pointer doesn't keep the mesh alive, so fetch it again after a successful Generate.
    const engine::Mesh* Mesh() const {
        return generator->Object().GetComponent<engine::MeshFilter>()->SharedMesh().get();
    }
    engine::TestRuntime rt;
    PlaneGenerator* generator = nullptr;
};

// Two cells by one need 3 x 2 vertices and 2 * 2 * 3 = 12 indices. Vertices run along x first,
// starting at the +z edge, so W is 3 and the last vertex is the corner at +x, -z.
TEST_F(Plane, TwoByOneHasSixVerticesAndFourTriangles) {
    ASSERT_NE(generator->Object().GetComponent<engine::MeshRenderer>(), nullptr) << "added when missing";
    generator->m_size = Vec2(2.0f, 1.0f);
    ASSERT_TRUE(generator->Generate());
    const engine::Mesh* mesh = Mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Plane 2.0x1.0");
    ASSERT_EQ(mesh->VertexCount(), 6u);
    EXPECT_EQ(mesh->indices.size(), 12u);
    EXPECT_EQ(mesh->vertices[0], Vec3(-1, 0, 0.5f));
    EXPECT_EQ(mesh->vertices[5], Vec3(1, 0, -0.5f));
    EXPECT_EQ(mesh->normals[3], Vec3(0, 1, 0));
    EXPECT_EQ(mesh->uv[5], Vec2(1, 1));
    EXPECT_EQ(mesh->indices[0], 0u);
    EXPECT_EQ(mesh->indices[2], 3u) << "(e, e + 1, e + W)";
    EXPECT_TRUE(mesh->Validate().empty());
    // Seen from above every triangle faces up.
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vec3 a = mesh->vertices[mesh->indices[t]], b = mesh->vertices[mesh->indices[t + 1]],
                   c = mesh->vertices[mesh->indices[t + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

// A width of 2.5 takes 3 cells and so 4 columns. Three full cells from -1.25 would end at 1.75;
// the last column is put at 1.25 instead, and u still ends at 1.
TEST_F(Plane, ASizeNotAMultipleOfTheCellPullsTheLastColumnBack) {
    generator->m_size = Vec2(2.5f, 1.0f);
    ASSERT_TRUE(generator->Generate());
    const engine::Mesh* mesh = Mesh();
    ASSERT_EQ(mesh->VertexCount(), 4u * 2u);
    EXPECT_EQ(mesh->vertices[3].x, 1.25f);
    EXPECT_EQ(mesh->uv[3].x, 1.0f);
    EXPECT_EQ(mesh->name, "Plane 2.5x1.0");
}

TEST_F(Plane, FlatEdgesJitterOnlyTheInnerVertices) {
    generator->m_size = Vec2(4.0f);
    generator->m_randomizeVertices = true;
    generator->m_value = 0.5f;
    generator->m_flatEdge = true;
    ASSERT_TRUE(generator->Generate());
    const engine::Mesh* flat = Mesh();
    int moved = 0;
    for (int i = 0; i <= 4; ++i)
        for (int a = 0; a <= 4; ++a) {
            const Vec3 v = flat->vertices[static_cast<std::size_t>(i * 5 + a)];
            // The undisturbed position in a 5 x 5 grid centred on the origin: row 0 is at z = 2
            // and column 0 at x = -2. Corners meet both border checks below, so they keep x and z.
            const Vec3 grid(a - 2.0f, 0.0f, 2.0f - i);
            if (a == 0 || a == 4) {
                EXPECT_EQ(v.x, grid.x) << "a border column stays on its line";
            }
            if (i == 0 || i == 4) {
                EXPECT_EQ(v.z, grid.z) << "a border row stays on its line";
            }
            if (v != grid) ++moved;
        }
    // Only 3 x 3 = 9 vertices are inner, so passing needs at least one border vertex to move as
    // well, which it can do without leaving its line.
    EXPECT_GT(moved, 9) << "the inner vertices move";

    generator->m_flatEdge = false;
    generator->m_usePerlinNoise = true;
    generator->m_perlinNoiseScale = 0.37f;
    generator->m_perlinNoiseOffset = 0.21f;
    ASSERT_TRUE(generator->Generate());
    EXPECT_NE(Mesh()->vertices[0], Vec3(-2, 0, 2)) << "without flat edges the corners move too";
    // The noise is sampled at offset + coordinate * scale, here 0.21 + 1 * 0.37 and 0.21 + 2 *
    // 0.37. The raw noise is expected back: `m_value`, still 0.5, plays no part in it.
    EXPECT_EQ(generator->GetRandomValue(1.0f, 2.0f), engine::math::PerlinNoise(0.21f + 0.37f, 0.21f + 0.74f));
}

struct PlaneCase {
    const char* name;
    Vec2 size, segment;
    const char* error;
};
void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }

// Joins the plane fixture with a parameter, so each case gets a fresh runtime and generator.
class RefusedPlanes : public Plane, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(RefusedPlanes, KeepTheMeshTheFilterHad) {
    const PlaneCase& c = GetParam();
    generator->m_size = Vec2(1.0f);
    ASSERT_TRUE(generator->Generate());
    // A valid 1 x 1 plane goes in first, so the later pointer comparison shows that the refused
    // call didn't swap or clear the filter's mesh.
    const engine::Mesh* before = Mesh();
    generator->m_size = c.size;
    generator->m_segmentSize = c.segment;
    rt.ExpectError(c.error);
    EXPECT_FALSE(generator->Generate());
    EXPECT_EQ(Mesh(), before);
}

// Comparisons with NaN are false, so a check written as "not above 0" catches it, while "at or
// below 0" would let it through.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// A 1000 x 1000 plane needs 1001 * 1001 = 1002001 vertices. The tiny cell asks for about 1e30
// cells per side, which no integer type holds, so the limit has to act before the count is
// converted.
INSTANTIATE_TEST_SUITE_P(
    Generate, RefusedPlanes,
    ::testing::Values(PlaneCase{"AZeroCell", Vec2(2.0f), Vec2(0.0f, 1.0f), "the cell size 0 x 1 is not above 0"},
                      PlaneCase{"ANegativeCell", Vec2(2.0f), Vec2(1.0f, -1.0f), "the cell size 1 x -1 is not above 0"},
                      PlaneCase{"ANotANumberCell", Vec2(2.0f), Vec2(kNaN, 1.0f), "the cell size NaN x 1 is not above 0"},
                      PlaneCase{"AZeroSize", Vec2(0.0f, 2.0f), Vec2(1.0f), "the size 0 x 2 is not above 0"},
                      PlaneCase{"TooManyVertices", Vec2(1000.0f), Vec2(1.0f), "more than 65000 vertices"},
                      PlaneCase{"ATinyCell", Vec2(1.0f), Vec2(1e-30f), "more than 65000 vertices"}),
    [](const ::testing::TestParamInfo<PlaneCase>& info) { return std::string(info.param.name); });

// Only the cell size is zeroed here. One 1 x 1 cell then gives the 4 vertices.
TEST_F(Plane, TheEditorHookReplacesZeroSizesAndGenerates) {
    generator->m_segmentSize = Vec2(0.0f);
    generator->OnValidate();
    EXPECT_EQ(generator->m_size, Vec2(1.0f));
    EXPECT_EQ(generator->m_segmentSize, Vec2(1.0f));
    ASSERT_NE(Mesh(), nullptr);
    EXPECT_EQ(Mesh()->VertexCount(), 4u);
}

// ---- gas fire ----

TEST(GasFireGenerator, TheDefaultsGiveFiveQuadsWithTheirPivotsOnTheCircle) {
    engine::TestRuntime rt;
    auto* fire = rt.Create("Fire")->AddComponent<GasFireGenerator>();
    fire->Reset();
    ASSERT_TRUE(fire->UpdateMesh());
    const auto& mesh = fire->m_meshFilter.Get()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->VertexCount(), 20u);
    EXPECT_EQ(mesh->indices.size(), 30u);
    const std::vector<Vec4> pivots = mesh->GetUVs(1);
    ASSERT_EQ(pivots.size(), 20u);
    for (int q = 0; q < 5; ++q) {
        // A step is 360 / 5 = 72 degrees, turned into radians. Quad 1 thus has its pivot near x =
        // 0.951, z = 0.309.
        const float angle = q * 72.0f * 0.017453292f;  // from +z toward +x
        for (int k = 0; k < 4; ++k) {
            const Vec4 p = pivots[static_cast<std::size_t>(q * 4 + k)];
            EXPECT_NEAR(p.x, std::sin(angle), 1e-5f);
            EXPECT_NEAR(p.z, std::cos(angle), 1e-5f);
            EXPECT_EQ(p.w, 1.0f);
        }
        EXPECT_EQ(mesh->vertices[static_cast<std::size_t>(q * 4)], Vec3(-0.5f, 1.0f, 0.0f)) << "at the origin";
    }
    EXPECT_EQ(mesh->normals[0], Vec3(0.0f)) << "the matrix flattens z";
    EXPECT_EQ(mesh->GetUVs(0)[3], Vec4(1, 1, 0, 0));
}

TEST(GasFireGenerator, NoSegmentsGiveAnEmptyMeshAndTooManyAreRefused) {
    engine::TestRuntime rt;
    auto* fire = rt.Create("Fire")->AddComponent<GasFireGenerator>();
    fire->Reset();
    fire->m_segments = 0;
    fire->OnValidate();
    ASSERT_NE(fire->m_meshFilter.Get()->SharedMesh(), nullptr);
    EXPECT_EQ(fire->m_meshFilter.Get()->SharedMesh()->VertexCount(), 0u);
    // Four vertices per segment make 80000, over the limit.
    fire->m_segments = 20000;
    rt.ExpectError("GasFireGenerator -> UpdateMesh: 20000 segments would pass 65000 vertices!");
    EXPECT_FALSE(fire->UpdateMesh());
    // The segment count is still 20000, so getting the filter's message shows that the filter is
    // checked before the count.
    fire->m_meshFilter = {};
    rt.ExpectError("GasFireGenerator -> UpdateMesh: meshFilter is NULL!");
    EXPECT_FALSE(fire->UpdateMesh());
}

}  // namespace
}  // namespace TechArtTests
