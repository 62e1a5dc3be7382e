// The debug views: a mesh's normals as lines (nothing for a short normal list, hidden or deselected), the
// vertex labels with their highlight modes, and the scene-view pass that draws every gizmo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "techart/debug/DebugViews.h"
#include "techart/debug/Gizmos.h"
#include "techart/extensions/EvenSphereDistribution.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::DrawGizmos;
using Korvo::TechArt::Tools::Models::DebugTools::MeshNormals;
using Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes::SelectMode;
using Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes::VertexIndexes;
using Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes::VertexInfo;
using engine::Vec3;

// A new mesh on each call, so a test can shorten one without changing the mesh already assigned.
// Only UV channel 0 is filled, and the last vertex has fractional coordinates, so the label test
// can check the number format.
std::shared_ptr<engine::Mesh> Triangle() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    mesh->normals = {Vec3(0, 0, 1), Vec3(0, 0, 1), Vec3(0, 0, 1)};
    mesh->indices = {0, 1, 2};
    mesh->SetUVs(0, {engine::Vec4(0, 0, 0, 0), engine::Vec4(1, 0, 0, 0), engine::Vec4(0.25f, 0.5f, 0, 0)});
    return mesh;
}

struct Views : ::testing::Test {
    void SetUp() override {
        object = rt.Create("Mesh");
        normals = object->AddComponent<MeshNormals>();
        // No MeshFilter is added by hand: adding MeshNormals has to bring one along, or this
        // lookup would fail.
        object->GetComponent<engine::MeshFilter>()->SetSharedMesh(Triangle());
    }
    engine::DebugDraw& Draw() { return rt.Rt().Get<engine::DebugDraw>(); }
    engine::TestRuntime rt;
    engine::SceneObject* object = nullptr;
    MeshNormals* normals = nullptr;
};

// The object's position of 5 along x tells world space from mesh space: vertex 1 at (1, 0, 0) must
// start its line at (6, 0, 0). The gizmo method is called directly, so selection plays no part
// here.
TEST_F(Views, NormalsAreGreenLinesOfTheirSizeFromEachVertex) {
    object->GetTransform().SetPosition(Vec3(5, 0, 0));
    normals->m_size = 0.5f;
    normals->OnDrawGizmosSelected(Draw());
    ASSERT_EQ(Draw().Lines().size(), 3u);
    EXPECT_EQ(Draw().Lines()[1].from, Vec3(6, 0, 0));
    EXPECT_EQ(Draw().Lines()[1].to, Vec3(6, 0, 0.5f)) << "half a unit along the normal";
    EXPECT_EQ(Draw().Lines()[1].color, engine::Color(0, 1, 0, 1));
}

TEST_F(Views, NormalsDrawNothingWhenHiddenOrShortOrDeselected) {
    // The third argument is the selected object. With null nothing is selected, and the normals
    // are drawn for the selected object alone.
    DrawGizmos(rt.World(), Draw(), nullptr);
    EXPECT_TRUE(Draw().Lines().empty()) << "not selected";
    DrawGizmos(rt.World(), Draw(), object);
    EXPECT_EQ(Draw().Lines().size(), 3u) << "selected";
    // Shapes pile up until they are cleared or a new frame begins. Without this the three lines
    // just drawn would still be there for the empty check.
    Draw().Clear();
    normals->m_show = false;
    normals->OnDrawGizmosSelected(Draw());
    EXPECT_TRUE(Draw().Lines().empty());
    // Shown again first, so the short list is the one reason left for drawing nothing. The
    // component then skips the whole mesh, including the two vertices that do have normals.
    normals->m_show = true;
    auto shorter = Triangle();
    shorter->normals.pop_back();
    object->GetComponent<engine::MeshFilter>()->SetSharedMesh(shorter);
    normals->OnDrawGizmosSelected(Draw());
    EXPECT_TRUE(Draw().Lines().empty()) << "two normals for three vertices";
}

TEST_F(Views, LabelsShowIndicesOrCoordinatesAndHighlightTheChosenVertices) {
    auto* labels = object->AddComponent<VertexIndexes>();
    labels->OnDrawGizmos(Draw());
    EXPECT_TRUE(Draw().Texts().empty()) << "hidden by default";
    labels->m_show = true;
    // The highlight mode is still the default here, which takes the list as single vertices: 2 is
    // blue and 1 stays black.
    labels->m_highlightIndexes = {2};
    labels->OnDrawGizmos(Draw());
    ASSERT_EQ(Draw().Texts().size(), 3u);
    EXPECT_EQ(Draw().Texts()[1].text, "1");
    EXPECT_EQ(Draw().Texts()[1].position, Vec3(1, 0, 0));
    EXPECT_EQ(Draw().Texts()[1].color, engine::Color(0, 0, 0, 1));
    EXPECT_EQ(Draw().Texts()[2].color, engine::Color(0, 0, 1, 1));

    Draw().Clear();
    labels->m_info = VertexInfo::UV;
    labels->m_highlightMode = SelectMode::Range;
    // In range mode the two entries are the ends of an inclusive range, and they may come in
    // falling order: {2, 1} covers 1 and 2 but not 0.
    labels->m_highlightIndexes = {2, 1};
    labels->OnDrawGizmos(Draw());
    ASSERT_EQ(Draw().Texts().size(), 3u);
    EXPECT_EQ(Draw().Texts()[2].text, "0.25, 0.50");
    EXPECT_FALSE(labels->IsHighlighted(0));
    EXPECT_TRUE(labels->IsHighlighted(1));
    EXPECT_TRUE(labels->IsHighlighted(2));

    Draw().Clear();
    // When the chosen channel is missing the labels are left out altogether, with no fallback to
    // indices or zeros.
    labels->m_info = VertexInfo::UV3;
    labels->OnDrawGizmos(Draw());
    EXPECT_TRUE(Draw().Texts().empty()) << "the mesh has no third channel";
}

// Nothing is selected, so the fixture's own normals add no lines and the count belongs to the
// distribution alone. Three rings of 24 lines make 72 per sphere, 144 for two. The pass also has
// to skip a disabled component.
TEST_F(Views, TheSceneViewPassDrawsEveryGizmoAlways) {
    auto* distribution = rt.Create("Distribution")->AddComponent<Korvo::TechArt::Tools::Extensions::Math::DistributionTest>();
    distribution->m_count = 2;
    distribution->m_radius = 1.0f;
    DrawGizmos(rt.World(), Draw(), nullptr);
    EXPECT_EQ(Draw().Lines().size(), 2u * 72u) << "two spheres of three rings";
    distribution->SetEnabled(false);
    Draw().Clear();
    DrawGizmos(rt.World(), Draw(), nullptr);
    EXPECT_TRUE(Draw().Lines().empty());
}

}  // namespace
}  // namespace TechArtTests
