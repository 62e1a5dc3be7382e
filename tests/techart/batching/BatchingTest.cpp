// Batching over a small scene: the cells and which cell a source joins, merging under the vertex limit, the
// sources switched off and exactly those switched on again, and the refusals (bad channel settings, a source
// too big for any patch, no renderer, no material, no objects); the list merge and the atlas layout.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/DebugDraw.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/batching/AreaBatcher.h"
#include "techart/batching/MeshBatcher.h"

namespace TechArtTests {
namespace {

using namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching;
using Settings::BatchSettings;
using engine::Vec3;
using engine::Vec4;

/// A mesh of `vertices` vertices in a little fan round its origin (triangles over the first ones).
std::shared_ptr<engine::Mesh> Fan(int vertices, const char* name = "Fan") {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    for (int i = 0; i < vertices; ++i) {
        // Vertex 0 lies at (0.1, 0, 0), since cos(0) = 1. The tests on world and parent space
        // below count on that offset from the object's origin.
        const float a = static_cast<float>(i) * 0.1f;
        mesh->vertices.emplace_back(std::cos(a) * 0.1f, 0.0f, std::sin(a) * 0.1f);
        mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
    }
    // At most five triangles are made, so a fan of eight vertices or of 40000 has the same 15
    // indices. The vertex count can then be pushed to the patch limit cheaply, and index positions
    // in a merged mesh stay easy to work out. Smaller fans get vertices - 2 triangles: Fan(6) has
    // four, which is 12 indices.
    for (int i = 1; i + 1 < vertices && i < 6; ++i)
        mesh->indices.insert(mesh->indices.end(), {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
    mesh->RecalculateBounds();
    return mesh;
}

// A level with an area of 10 x 2 x 2 round the origin, split in two along x: cell 0 covers x from
// -5 to 0 and cell 1 from 0 to 5. Sources are made as children of the level, which is also the
// batching root, so the batcher finds them there.
class Area : public ::testing::Test {
protected:
    void SetUp() override {
        root = rt.Create("Level");
        batcher = root->AddComponent<AreaBatcher>();
        batcher->m_boundingBox = Vec3(10, 2, 2);
        batcher->m_segmentCounts = {2, 1, 1};
        // Must run before PatchNames or Batch is used, because PatchNames reads the children of
        // m_patchesRoot without checking that it is set.
        batcher->OnValidate();  // makes the patches root, the batching root is the level itself
        rock = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Lit"));
        rock->name = "Rock";
    }
    // Without a material of its own the source shares `rock`, so sources in the same cell can end
    // up in the same patch.
    engine::SceneObject* Source(const char* name, Vec3 at, std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material = nullptr) {
        engine::SceneObject* o = rt.Create(name, &root->GetTransform());
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material ? material : rock);
        return o;
    }
    // Patch names read patch-<cell>-<material>-<number>, the number counting the patches of one
    // material within a cell. The list follows the child order under the patches root, so the
    // tests also fix the order in which patches are made.
    std::vector<std::string> PatchNames() const {
        std::vector<std::string> names;
        for (engine::Transform* c : batcher->m_patchesRoot.Get()->GetTransform().Children()) names.push_back(c->Object().Name());
        return names;
    }

    engine::TestRuntime rt;
    engine::SceneObject* root = nullptr;
    AreaBatcher* batcher = nullptr;
    std::shared_ptr<engine::Material> rock;
};

TEST_F(Area, CellsAreLaidOutFromTheAreaAndNamedByIndex) {
    // Each cell is 10 / 2 = 5 wide, which puts the centres at -2.5 and 2.5.
    batcher->Init();
    ASSERT_EQ(batcher->Cells().size(), 2u);
    EXPECT_EQ(batcher->Cells()[0]->Name(), "0");
    EXPECT_EQ(batcher->Cells()[0]->Bounds().center, Vec3(-2.5f, 0, 0));
    EXPECT_EQ(batcher->Cells()[1]->Bounds().center, Vec3(2.5f, 0, 0));
    EXPECT_EQ(batcher->Cells()[1]->Bounds().Size(), Vec3(5, 2, 2));

    // A cube of side 4 cut in two along each axis gives cells of side 2 with centres at -1 or 1.
    // Index 1 is one step along x, index 2 one along y and index 4 one along z. Calling Init again
    // replaces the earlier cells instead of adding to them.
    batcher->m_segmentCounts = {2, 2, 2};
    batcher->m_boundingBox = Vec3(4.0f);
    batcher->Init();
    ASSERT_EQ(batcher->Cells().size(), 8u);
    // x + y nx + z nx ny.
    EXPECT_EQ(batcher->Cells()[1]->Bounds().center, Vec3(1, -1, -1));
    EXPECT_EQ(batcher->Cells()[2]->Bounds().center, Vec3(-1, 1, -1));
    EXPECT_EQ(batcher->Cells()[4]->Bounds().center, Vec3(-1, -1, 1));
    EXPECT_EQ(batcher->Cells()[7]->Name(), "7");

    // A count of zero on one axis leaves no cells at all, and Init accepts it without an error.
    batcher->m_segmentCounts = {0, 1, 1};
    batcher->Init();
    EXPECT_TRUE(batcher->Cells().empty());
}

// One position along x, with y and z at 0, and the index of the cell expected to take the source.
struct CellCase {
    const char* name;
    float x;
    int cell;  // -1: none
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CellMembership : public Area, public ::testing::WithParamInterface<CellCase> {};

// Both cells are checked, so a source on the shared face that was taken twice would fail as well
// as one that was lost. The object's own position decides, not its vertices: placed at x = 5, the
// fan has its vertices beyond the area, from about 5.08 to 5.1, and still joins cell 1.
TEST_P(CellMembership, EachSourceJoinsOneCellAtMost) {
    const CellCase& c = GetParam();
    Source("Stone", Vec3(c.x, 0.0f, 0.0f), Fan(8));
    batcher->Init();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(batcher->Cells()[static_cast<std::size_t>(i)]->Renderers().size(), c.cell == i ? 1u : 0u) << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Init, CellMembership,
    ::testing::Values(CellCase{"InsideTheFirst", -2.0f, 0}, CellCase{"OnTheSharedFaceJoinsTheSecond", 0.0f, 1},
                      CellCase{"OnTheNearFace", -5.0f, 0}, CellCase{"OnTheFarFace", 5.0f, 1},
                      CellCase{"OutsideTheArea", 5.5f, -1}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// Both sources lie in cell 1. Two fans of 40000 would make 80000 vertices, over the limit of
// 65000, so the second one opens patch number 1. Two of 25000 make 50000 and share patch number 0.
TEST_F(Area, TwoLargeSourcesMakeTwoPatchesAndTwoSmallOnesOne) {
    engine::SceneObject* a = Source("A", Vec3(1, 0, 0), Fan(40000));
    engine::SceneObject* b = Source("B", Vec3(2, 0, 0), Fan(40000));
    ASSERT_TRUE(batcher->Batch());
    EXPECT_EQ(PatchNames(), (std::vector<std::string>{"patch-1-Rock-0", "patch-1-Rock-1"}));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(batcher->Batched());
    EXPECT_EQ(batcher->Patches().size(), 2u);

    // The first batch has to be undone before the second, since it left both sources switched off
    // and a source that is off is not merged.
    batcher->Dispose();
    b->GetComponent<engine::MeshFilter>()->SetSharedMesh(Fan(25000));
    a->GetComponent<engine::MeshFilter>()->SetSharedMesh(Fan(25000));
    ASSERT_TRUE(batcher->Batch());
    EXPECT_EQ(PatchNames(), (std::vector<std::string>{"patch-1-Rock-0"}));
    const auto& merged = batcher->Patches()[0].Get()->SharedMesh();
    EXPECT_EQ(merged->VertexCount(), 50000u);
    EXPECT_TRUE(merged->Validate().empty());
}

// The limit is inclusive: 32500 + 32500 is exactly 65000 and still fits. Together with the 65001
// case further down this pins the comparison from both sides.
TEST_F(Area, ExactlyTheLimitFitsInOnePatch) {
    Source("A", Vec3(1, 0, 0), Fan(32500));
    Source("B", Vec3(2, 0, 0), Fan(32500));
    ASSERT_TRUE(batcher->Batch());
    EXPECT_EQ(PatchNames().size(), 1u);
}

TEST_F(Area, MergedVerticesKeepTheirWorldPlaceAndTheSourcesComeBackOnDispose) {
    engine::SceneObject* a = Source("A", Vec3(-3, 0, 0), Fan(8));
    engine::SceneObject* b = Source("B", Vec3(3, 0.5f, 0), Fan(8));
    engine::SceneObject* hidden = Source("Hidden", Vec3(3, 0, 0), Fan(8));
    // Switched off before batching, so it must stay out of the merge and must not be switched on
    // by Dispose. That requires the batcher to remember which objects it switched off itself.
    hidden->SetActive(false);
    engine::SceneObject* bare = rt.Create("NoRenderer", &root->GetTransform());
    bare->AddComponent<engine::MeshFilter>()->SetSharedMesh(Fan(8));
    ASSERT_TRUE(batcher->Batch());
    EXPECT_EQ(PatchNames(), (std::vector<std::string>{"patch-0-Rock-0", "patch-1-Rock-0"}));
    EXPECT_TRUE(bare->ActiveSelf()) << "a source without a renderer is left alone";
    // The second patch sits at its cell's centre; its vertices bring B's back to where B drew them.
    engine::MeshFilter* second = batcher->Patches()[1].Get();
    // B's first vertex is at (3.1, 0.5, 0) in the world. Stored relative to the patch at (2.5, 0,
    // 0) it becomes (0.6, 0.5, 0), and the patch's transform has to add the centre back.
    const Vec3 world = second->GetTransform().TransformPoint(second->SharedMesh()->vertices[0]);
    EXPECT_NEAR(glm::distance(world, b->GetTransform().TransformPoint(Fan(8)->vertices[0])), 0.0f, 1e-5f);

    batcher->Dispose();
    rt.Step();
    EXPECT_TRUE(PatchNames().empty());
    EXPECT_FALSE(batcher->Batched());
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf()) << "only what the batch switched off is switched on";
}

TEST_F(Area, ManualDisposeUndoesABatchWithoutItsCells) {
    engine::SceneObject* a = Source("A", Vec3(-3, 0, 0), Fan(8));
    ASSERT_TRUE(batcher->Batch());
    // Init builds fresh cells that know nothing of the patch or of the source switched off for it.
    // ManualDispose therefore cannot rely on the cells' records and has to work from what is in
    // the scene.
    batcher->Init();  // the cells forget the batch, as after the scene was loaded again
    batcher->ManualDispose();
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(PatchNames().empty());
}

// One source over the limit is reported and left on, while the rest of the batch goes ahead and
// Batch still returns true. Its absence from the patches must not make it vanish from the picture.
TEST_F(Area, ASourceTooBigForAnyPatchIsSkippedAndStaysOn) {
    engine::SceneObject* big = Source("Cliff", Vec3(1, 0, 0), Fan(65001));
    engine::SceneObject* small = Source("Pebble", Vec3(2, 0, 0), Fan(8));
    rt.ExpectError("PatchMaterialBatcher -> Batch: 'Cliff' has 65001 vertices, more than 65000 fit in a patch");
    ASSERT_TRUE(batcher->Batch());
    EXPECT_TRUE(big->ActiveSelf());
    EXPECT_FALSE(small->ActiveSelf());
    EXPECT_EQ(PatchNames(), (std::vector<std::string>{"patch-1-Rock-0"}));
}

// Merged vertices follow the order of the sources: entries 0 to 3 are Red's and 4 to 7 Plain's. A
// channel that is switched on must have one entry per merged vertex, so what Plain lacks is filled
// in.
TEST_F(Area, SourcesWithoutColoursArePaddedWhiteAndPivotsFollowTheCopiedChannel) {
    auto red = Fan(4);
    red->colors.assign(4, engine::Color32{255, 0, 0, 255});
    red->SetUVs(0, std::vector<Vec4>(4, Vec4(0.5f)));
    Source("Red", Vec3(1, 0, 0), red);
    Source("Plain", Vec3(2, 0, 0), Fan(4));
    batcher->m_settings.Colors = true;
    batcher->m_settings.UV0 = true;
    // Channel 1 is the next free one because UV0 alone is copied; any other number would be
    // refused.
    batcher->m_settings.Pivots = {true, 1};
    ASSERT_TRUE(batcher->Batch());
    const auto& merged = batcher->Patches()[0].Get()->SharedMesh();
    ASSERT_EQ(merged->colors.size(), 8u);
    EXPECT_EQ(merged->colors[0], (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(merged->colors[7], (engine::Color32{255, 255, 255, 255}));
    // Red's origin at x = 1 minus the patch centre at 2.5 gives -1.5, and Plain's at x = 2 gives
    // -0.5. All vertices of one source carry the same pivot.
    EXPECT_EQ(merged->GetUVs(0)[0], Vec4(0.5f));
    EXPECT_EQ(merged->GetUVs(0)[7], Vec4(0.0f)) << "a source without channel 0 gives zeros";
    // Pivots: each source's origin in the patch's space; the patch sits at the cell's centre (2.5, 0, 0).
    EXPECT_EQ(merged->GetUVs(1)[0], Vec4(-1.5f, 0, 0, 0));
    EXPECT_EQ(merged->GetUVs(1)[4], Vec4(-0.5f, 0, 0, 0));
}

struct SettingsCase {
    const char* name;
    // The initialisers below are in the order Colors, UV0, UV1, Pivots, the last as a pair of
    // on/off and channel.
    BatchSettings settings;
    const char* error;
};
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class BadSettings : public Area, public ::testing::WithParamInterface<SettingsCase> {};

// The settings are checked before any source is touched, so a refusal leaves the source on and the
// patches root empty.
TEST_P(BadSettings, AreRefusedBeforeAnyChange) {
    const SettingsCase& c = GetParam();
    engine::SceneObject* a = Source("A", Vec3(1, 0, 0), Fan(8));
    batcher->m_settings = c.settings;
    rt.ExpectError(c.error);
    EXPECT_FALSE(batcher->Batch());
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(PatchNames().empty());
}

// Pivots must go to the first channel after the copied ones: channel 1 with UV0 alone, channel 2
// with UV0 and UV1. Channel 3 would leave a gap, and channel 1 beside UV1 would overwrite it. The
// third text starts mid-message, as a part of the message is enough to match.
INSTANTIATE_TEST_SUITE_P(
    Batch, BadSettings,
    ::testing::Values(
        SettingsCase{"ChannelOneWithoutZero", BatchSettings{false, false, true, {}},
                     "AreaBatcher -> Batch: UV1 is copied without UV0; texture channels are made in order!"},
        SettingsCase{"PivotsPastTheNextFreeChannel", BatchSettings{false, true, false, {true, 3}},
                     "AreaBatcher -> Batch: the pivots go to texture channel 3; the next free channel is 1!"},
        SettingsCase{"PivotsIntoACopiedChannel", BatchSettings{false, true, true, {true, 1}},
                     "the pivots go to texture channel 1; the next free channel is 2!"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// Neither case counts as a failure of Batch, which returns true both times. A caller who needs to
// know whether something was merged has to ask Batched.
TEST_F(Area, NoObjectsReturnsAtOnceAndAMissingMaterialIsReported) {
    ASSERT_TRUE(batcher->Batch());
    EXPECT_TRUE(PatchNames().empty());
    EXPECT_FALSE(batcher->Batched());

    engine::SceneObject* bare = Source("Bare", Vec3(1, 0, 0), Fan(8));
    // The renderer stays but its material list is empty, which differs from a source with no
    // renderer: this one is reported, that one is passed over in silence.
    bare->GetComponent<engine::MeshRenderer>()->SetSharedMaterials({});
    rt.ExpectError("Bare has no material!");
    ASSERT_TRUE(batcher->Batch());
    EXPECT_TRUE(bare->ActiveSelf());
    EXPECT_TRUE(PatchNames().empty());
}

TEST_F(Area, EachMaterialSlotMergesItsOwnSubMesh) {
    auto mesh = Fan(6);
    // The 12 indices of Fan(6) are split into two sub-meshes of 6, given as first index and count.
    // Material slot 0 draws the first and slot 1 the second, so one source feeds two patches.
    mesh->subMeshes = {{0, 6, {}}, {6, 6, {}}};
    auto wood = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Lit"));
    wood->name = "Wood";
    engine::SceneObject* crate = Source("Crate", Vec3(1, 0, 0), mesh);
    crate->GetComponent<engine::MeshRenderer>()->SetSharedMaterials({rock, wood});
    ASSERT_TRUE(batcher->Batch());
    EXPECT_EQ(PatchNames(), (std::vector<std::string>{"patch-1-Rock-0", "patch-1-Wood-0"}));
    for (const auto& patch : batcher->Patches()) {
        EXPECT_EQ(patch.Get()->SharedMesh()->VertexCount(), 6u) << "all vertices, also those the sub-mesh leaves out";
        EXPECT_EQ(patch.Get()->SharedMesh()->indices.size(), 6u);
    }
    EXPECT_EQ(batcher->Patches()[1].Get()->Object().GetComponent<engine::MeshRenderer>()->SharedMaterial(), wood);
}

TEST_F(Area, TheGizmoShowsEveryCellAndTheArea) {
    batcher->Init();
    auto& draw = rt.Rt().Get<engine::DebugDraw>();
    batcher->OnDrawGizmos(draw);
    // A box has 12 edges, and two cells plus the area make 3 x 12 = 36 lines. The cells come first
    // in blue and the area last in white.
    ASSERT_EQ(draw.Lines().size(), 36u);
    EXPECT_EQ(draw.Lines()[0].color, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(draw.Lines()[35].color, engine::Color(1.0f));
    EXPECT_EQ(batcher->m_patchesRoot.Get()->Name(), "PatchesRoot");
    EXPECT_EQ(batcher->m_batchingRoot.Get(), root);
}

// Unlike the area batch, the list merge needs no renderer or material on the objects and no cells;
// a mesh filter on each is enough.
TEST(MeshBatcher, AListOfObjectsMergesIntoOneMeshWithoutALimit) {
    engine::TestRuntime rt;
    engine::SceneObject* parent = rt.Create("Parent");
    parent->GetTransform().SetPosition(Vec3(0, 1, 0));
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* o = rt.Create("Part");
        o->GetTransform().SetPosition(Vec3(static_cast<float>(i), 1, 0));
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(Fan(25000));
        objects.push_back(o);
    }
    BatchSettings settings;
    settings.UV0 = true;
    const auto mesh = MeshBatcher::Batch(objects, parent->GetTransform(), Vec3(0.0f), settings, "Merged");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Merged");
    EXPECT_EQ(mesh->VertexCount(), 75000u) << "past the limit of a patch";
    EXPECT_TRUE(mesh->Validate().empty());
    // Each fan brings 15 indices, so entry 15 is the second object's first one: 0 in its own mesh,
    // 0 + 25000 after merging.
    EXPECT_EQ(mesh->indices[15], 25000u) << "the second object's triangles offset by the first's vertices";
    // Vertex 50000 is the third object's first one, at (2.1, 1, 0) in the world. Relative to the
    // parent at (0, 1, 0) its height becomes 0.
    EXPECT_NEAR(mesh->vertices[50000].x, 2.1f, 1e-5f) << "in the parent's space";
    EXPECT_NEAR(mesh->vertices[50000].y, 0.0f, 1e-5f);
}

TEST(UVBatcher, FiveObjectsLieInAThreeByTwoGrid) {
    engine::TestRuntime rt;
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 5; ++i) {
        auto mesh = Fan(3);
        mesh->SetUVs(0, {Vec4(0, 0, 0, 0), Vec4(1, 0, 0, 0), Vec4(1, 1, 0, 0)});
        engine::SceneObject* o = rt.Create("Part");
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        objects.push_back(o);
    }
    engine::Mesh merged;
    // UVBatcher writes coordinates to a mesh whose vertices are already merged and checks the two
    // counts against each other: five objects of 3 coordinates need 15 vertices. The positions
    // themselves play no part here.
    merged.vertices.assign(15, Vec3(0.0f));
    ASSERT_TRUE(UVBatcher::Batch(merged, objects, 0));
    const std::vector<Vec4> uv = merged.GetUVs(0);
    // Each object gets a tile 1/3 wide and 1/2 high. Object 4 owns vertices 12 to 14 and lies in
    // column 4 % 3 = 1, row 4 / 3 = 1, so its (0, 0) moves to (1/3, 1/2) and its (1, 1) to (2/3,
    // 1).
    EXPECT_NEAR(uv[12].x, 1.0f / 3.0f, 1e-6f) << "object 4: column 1";
    EXPECT_NEAR(uv[12].y, 0.5f, 1e-6f) << "row 1";
    EXPECT_NEAR(uv[14].x, 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(uv[14].y, 1.0f, 1e-6f);

    engine::Mesh wrong;
    wrong.vertices.assign(4, Vec3(0.0f));
    rt.ExpectError("UVBatcher -> Batch: 15 coordinates for the 4 vertices");
    EXPECT_FALSE(UVBatcher::Batch(wrong, objects, 0));
    rt.ExpectError("UVBatcher -> Batch: there are no objects to lay out!");
    EXPECT_FALSE(UVBatcher::Batch(merged, {}, 0));
}

}  // namespace
}  // namespace TechArtTests
