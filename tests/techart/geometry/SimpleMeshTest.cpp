// The editable mesh and the profile: triangle offsets, texture channels made in order, appending a moved mesh,
// the round trip through an engine mesh with its checks, and the profile's sector with its corner normals.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/testing/TestRuntime.h"
#include "techart/geometry/GeometryFixture.h"
#include "techart/geometry/ProfileData.h"
#include "techart/geometry/SimpleMesh.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::Geometry::Data::ProfileData;
using Korvo::TechArt::Tools::Geometry::Data::SimpleMesh;
using engine::Vec3;
using engine::Vec4;

// Corners run bottom-left, bottom-right, top-right, top-left in the XY plane. No triangles,
// normals or channels are set, so each test adds just the lists it is about. The name "Quad" turns
// up again in the error texts expected from ToMesh.
SimpleMesh FourVertices() {
    SimpleMesh mesh("Quad");
    mesh.AddVertices({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0)});
    return mesh;
}

TEST(SimpleMesh, TrianglesAreOffsetByTheVertexCountUnlessAbsolute) {
    SimpleMesh mesh = FourVertices();
    // With false, the indices count from the vertices already held: 0, 1, 2 plus 4 gives 4, 5, 6.
    // They point past the four vertices here and are still accepted, because the range is checked
    // in ToMesh and not on adding.
    mesh.AddTris({0, 1, 2}, false);
    EXPECT_EQ(mesh.Tris(), (std::vector<int>{4, 5, 6}));
    mesh.AddTris({0, 1, 2}, true);
    EXPECT_EQ(mesh.Tris(), (std::vector<int>{4, 5, 6, 0, 1, 2}));
}

TEST(SimpleMesh, ChannelsAreMadeInOrderAndALaterOneIsRefusedBeforeAnyChange) {
    engine::TestRuntime rt;
    SimpleMesh mesh = FourVertices();
    rt.ExpectError("SimpleMesh -> AddUV: channel 2 is past the next free channel 0; channels are made in order!");
    // With no channel yet, only channel 0 may be made. Accepting 2 would leave a gap at 0 and 1.
    EXPECT_FALSE(mesh.AddUV({Vec4(1.0f)}, 2));
    EXPECT_EQ(mesh.UVCount(), 0) << "nothing made";

    // A channel number equal to the count makes that channel, and a lower one appends to it.
    // Channel 0 therefore ends with 2 + 1 = 3 entries before channel 1 is made.
    ASSERT_TRUE(mesh.AddUV({Vec4(1.0f), Vec4(2.0f)}, 0));
    ASSERT_TRUE(mesh.AddUV({Vec4(3.0f)}, 0));
    ASSERT_TRUE(mesh.AddUV({Vec4(4.0f)}, 1));
    EXPECT_EQ(mesh.UVCount(), 2);
    EXPECT_EQ(mesh.GetUV(0)->size(), 3u);
    // The single value overwrites each entry and the length stays 3.
    ASSERT_TRUE(mesh.SetUV(Vec4(7.0f), 0));
    EXPECT_EQ(*mesh.GetUV(0), (std::vector<Vec4>(3, Vec4(7.0f))));

    // An absent channel is reported in three ways, depending on the return type: an empty optional
    // from GetUV, false from SetUV and a null pointer from LinkUV. Callers have to test the result
    // before using it.
    rt.ExpectError("SimpleMesh -> GetUV: there is no texture channel 5 (2 channels)!");
    EXPECT_FALSE(mesh.GetUV(5).has_value());
    rt.ExpectError("SimpleMesh -> SetUV: there is no texture channel 2");
    EXPECT_FALSE(mesh.SetUV(Vec4(0.0f), 2));
    rt.ExpectError("SimpleMesh -> LinkUV: there is no texture channel 3");
    EXPECT_EQ(mesh.LinkUV(3), nullptr);
    // Channel 1 held one entry, so a push through the pointer must show as two when GetUV reads
    // the mesh again.
    mesh.LinkUV(1)->push_back(Vec4(9.0f));
    EXPECT_EQ(mesh.GetUV(1)->size(), 2u) << "the link edits the mesh itself";
}

TEST(SimpleMesh, AppendMovesTheOtherMeshAndCopiesOnlySharedChannels) {
    SimpleMesh mesh = FourVertices();
    mesh.AddNormals(std::vector<Vec3>(4, Vec3(0, 0, 1)));
    mesh.AddUV(std::vector<Vec4>(4, Vec4(0.0f)), 0);
    SimpleMesh other = FourVertices();
    other.AddTris({0, 1, 2}, true);
    other.AddNormals(std::vector<Vec3>(4, Vec3(0, 0, 2)));
    other.AddUV(std::vector<Vec4>(4, Vec4(1.0f)), 0);
    other.AddUV(std::vector<Vec4>(4, Vec4(2.0f)), 1);
    other.AddColors(std::vector<engine::Color>(4, engine::Color(1.0f)));

    // Scale comes first, then the turn, then the move. Vertex (1, 0, 0) becomes (2, 0, 0), turns
    // to (0, 0, -2) and ends at (10, 0, -2).
    const engine::Mat4 m = engine::math::TRS(Vec3(10, 0, 0), engine::math::AngleAxis(90.0f, Vec3(0, 1, 0)), Vec3(2.0f));
    mesh.Append(other, m);
    EXPECT_EQ(mesh.VCount(), 8);
    // The other mesh's indices are shifted by the 4 vertices present before the append; otherwise
    // they would point at the receiver's own corners.
    EXPECT_EQ(mesh.Tris(), (std::vector<int>{4, 5, 6}));
    // Index 5 is the other mesh's vertex 1, placed after the first four.
    EXPECT_TRUE(Near(mesh.Vertices()[5], engine::math::MultiplyPoint(m, Vec3(1, 0, 0))));
    // Normals take the turn but not the move, and their length is brought back to 1: (0, 0, 2)
    // comes out as (1, 0, 0).
    EXPECT_TRUE(Near(mesh.Normals()[4], Vec3(1, 0, 0))) << "turned and normalised";
    EXPECT_EQ(mesh.UVCount(), 1) << "channel 1 only the other mesh had";
    EXPECT_EQ(mesh.GetUV(0)->size(), 8u);
    EXPECT_TRUE(mesh.Colors().empty()) << "colours are not copied";
}

TEST(SimpleMesh, ToMeshOfAnEmptyMeshIsAnEmptyNamedEngineMesh) {
    const SimpleMesh empty("Nothing");
    const auto mesh = empty.ToMesh();
    // An empty mesh is a valid result. Null is kept for refusals, so a caller can tell the two
    // apart.
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Nothing");
    EXPECT_EQ(mesh->VertexCount(), 0u);
    EXPECT_TRUE(mesh->Validate().empty());
}

TEST(SimpleMesh, ToMeshWritesEveryListAndFromMeshReadsThemBack) {
    SimpleMesh mesh = FourVertices();
    mesh.AddTris({0, 2, 1, 0, 3, 2}, true);
    mesh.AddNormals(std::vector<Vec3>(4, Vec3(0, 0, -1)));
    mesh.AddColors(std::vector<engine::Color>(4, engine::Color(1, 0, 0, 1)));
    mesh.AddUV({Vec4(0, 0, 1, 2), Vec4(1, 0, 0, 0), Vec4(1, 1, 0, 0), Vec4(0, 1, 0, 0)}, 0);
    mesh.AddUV(std::vector<Vec4>(4, Vec4(5, 6, 7, 1)), 1);
    auto target = std::make_shared<engine::Mesh>();
    // A stray vertex already in the target shows that ToMesh replaces the lists: the count must be
    // 4 afterwards, not 5, and the bounds must not reach out to 9.
    target->vertices = {Vec3(9.0f)};
    const auto written = mesh.ToMesh(target);
    ASSERT_EQ(written, target) << "written into the given mesh";
    EXPECT_TRUE(target->Validate().empty()) << target->Validate();
    EXPECT_EQ(target->name, "Quad");
    EXPECT_EQ(target->VertexCount(), 4u);
    EXPECT_EQ(target->subMeshes.size(), 1u);
    EXPECT_EQ(target->colors[0], (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(target->GetUVs(0)[0], Vec4(0, 0, 1, 2));
    EXPECT_EQ(target->GetUVs(1)[3], Vec4(5, 6, 7, 1));
    EXPECT_TRUE(Near(target->bounds.Max(), Vec3(1, 1, 0)));

    SimpleMesh back("Back");
    // Adding an empty list still makes the channel. FromMesh fills only channels that exist
    // beforehand, so channel 1 of the target is left out and the count stays 1.
    back.AddUV({}, 0);
    back.FromMesh(*target);
    EXPECT_EQ(back.Name(), "Back");
    EXPECT_EQ(back.Tris(), mesh.Tris());
    EXPECT_EQ(back.Normals(), mesh.Normals());
    EXPECT_EQ(*back.GetUV(0), *mesh.GetUV(0));
    EXPECT_EQ(back.UVCount(), 1) << "only the channels it had";
}

TEST(SimpleMesh, ToMeshRefusesListsThatDisagreeAndLeavesTheTargetAlone) {
    engine::TestRuntime rt;
    SimpleMesh mesh = FourVertices();
    // Index 4 is the first one outside the valid range 0 to 3.
    mesh.AddTris({0, 1, 4}, true);
    auto target = std::make_shared<engine::Mesh>();
    // A successful ToMesh overwrites the name, so finding "Kept" afterwards shows that the checks
    // come before the first write.
    target->name = "Kept";
    rt.ExpectError("SimpleMesh -> ToMesh: mesh 'Quad': triangle index 4 is outside the 4 vertices!");
    EXPECT_EQ(mesh.ToMesh(target), nullptr);
    EXPECT_EQ(target->name, "Kept");

    SimpleMesh normals = FourVertices();
    normals.AddNormals({Vec3(0, 0, 1)});
    rt.ExpectError("SimpleMesh -> ToMesh: mesh 'Quad': 1 normals for 4 vertices!");
    EXPECT_EQ(normals.ToMesh(), nullptr);
}

TEST(ProfileData, TheDefaultSquareGivesEachHardCornerTwiceWithItsEdgesNormals) {
    const ProfileData profile;
    const std::optional<SimpleMesh> sector = profile.CalculateVertices();
    ASSERT_TRUE(sector.has_value());
    ASSERT_EQ(sector->VCount(), 8);
    // Two normals per corner, first that of the edge arriving and then that of the edge leaving.
    // Corner 0 is bottom-left on a clockwise outline, so it gets down, then left.
    const std::vector<Vec3> expected = {Vec3(0, -1, 0), Vec3(-1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                        Vec3(0, 1, 0),  Vec3(1, 0, 0),  Vec3(1, 0, 0),  Vec3(0, -1, 0)};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Near(sector->Normals()[i], expected[i])) << "vertex " << i;
        // Halving the index maps the pairs back to corners: vertices 0 and 1 are corner 0, 2 and 3
        // are corner 1.
        EXPECT_EQ(sector->Vertices()[i], profile.Vertices[i / 2]) << "vertex " << i;
    }
    EXPECT_TRUE(sector->Tris().empty());
    EXPECT_EQ(sector->UVCount(), 0);
}

TEST(ProfileData, SmoothCornersTakeTheChordsNormalAndTheSizeScales) {
    ProfileData profile;
    // One flag per corner is required. A smooth corner gives one vertex instead of two, hence 4
    // below and not 8.
    profile.Smooth.assign(4, 1);
    profile.Size = engine::Vec2(2.0f, 4.0f);
    const std::optional<SimpleMesh> sector = profile.CalculateVertices();
    ASSERT_EQ(sector->VCount(), 4);
    // Corner 0 is stored as (-0.25, -0.25) and multiplied by the size (2, 4). Normals are taken
    // from the scaled corners: the chord from (0.5, -1) to (-0.5, 1) is (-1, 2), whose outward
    // perpendicular points along (-1, -0.5).
    EXPECT_EQ(sector->Vertices()[0], Vec3(-0.5f, -1.0f, 0.0f));
    // Perpendicular to the chord from the previous corner to the next one, pointing out of the square.
    EXPECT_TRUE(Near(sector->Normals()[0], engine::math::Normalized(Vec3(-1.0f, -0.5f, 0.0f))));
    EXPECT_TRUE(Near(sector->Normals()[2], engine::math::Normalized(Vec3(1.0f, 0.5f, 0.0f))));
}

TEST(ProfileData, CornersAreInsertedHardAndRemovedWithTheirFlags) {
    engine::TestRuntime rt;
    ProfileData profile;
    // This one set flag is a marker: inserting at 1 must push it to index 2, and removing corner 2
    // must take it away.
    profile.Smooth[1] = 1;
    ASSERT_TRUE(profile.Insert(1, Vec3(-0.3f, 0.0f, 0.0f)));
    EXPECT_EQ(profile.Length(), 5);
    EXPECT_EQ(profile.Smooth, (std::vector<std::uint8_t>{0, 0, 1, 0, 0}));
    ASSERT_TRUE(profile.RemoveAt(2));
    EXPECT_EQ(profile.Smooth, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    rt.ExpectError("ProfileData -> Insert: index 9 on 4 corners and 4 flags!");
    EXPECT_FALSE(profile.Insert(9, Vec3(0.0f)));
    rt.ExpectError("ProfileData -> RemoveAt: index 4 on 4 corners and 4 flags!");
    // Index 4 equals the corner count, so it is the first one that names no corner to remove.
    EXPECT_FALSE(profile.RemoveAt(4));
    // The lists are public and can be changed apart from each other, so CalculateVertices compares
    // their lengths and returns nothing on a mismatch.
    profile.Smooth.pop_back();
    rt.ExpectError("ProfileData -> CalculateVertices: 4 corners and 3 smooth flags!");
    EXPECT_FALSE(profile.CalculateVertices().has_value());
}

}  // namespace
}  // namespace TechArtTests
