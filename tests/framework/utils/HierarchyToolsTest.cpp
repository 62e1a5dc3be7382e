/*
 * Checks the box that encloses the renderers of an object and its descendants. The tests build
 * small hierarchies of fake renderers with known world boxes and compare the centre and size of
 * the result. Renderers without a mesh, inactive descendants and boxes of zero size must not
 * affect it, and a hierarchy with nothing usable gives an empty box at the origin.
 */
#include "framework/utils/HierarchyTools.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "framework/utils/IRendererBounds.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Utils::Bounds;
using Korvo::Core::Utils::HierarchyTools;
using Korvo::Core::Utils::IRendererBounds;

/// A renderer whose world box is a local box moved by the object's world position.
class BoxRenderer final : public engine::Component, public IRendererBounds {
public:
    bool HasMesh() const override { return hasMesh; }
    void RecalculateMeshBounds() override { ++recalculated; }
    // Rotation and scale are left out, so the expected boxes can be worked out from positions and
    // sizes alone.
    Bounds WorldBounds() const override { return Bounds(GetTransform().Position() + local.center, local.size); }

    Bounds local{engine::Vec3(0.0f), engine::Vec3(1.0f)};
    bool hasMesh = true;
    int recalculated = 0;
};

// The position is in world space, whatever the parent. Place a parent before its children, since
// moving it later would carry them along.
BoxRenderer* AddBox(engine::SceneObject& o, engine::Vec3 position, engine::Vec3 size) {
    o.GetTransform().SetPosition(position);
    auto* r = o.AddComponent<BoxRenderer>();
    r->local = Bounds(engine::Vec3(0.0f), size);
    return r;
}

// Compares with a small tolerance, axis by axis, so a failure names the axis that is off.
void ExpectBox(const Bounds& b, engine::Vec3 center, engine::Vec3 size) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], center[i], 1e-5f) << "centre axis " << i;
        EXPECT_NEAR(b.size[i], size[i], 1e-5f) << "size axis " << i;
    }
}

// The root covers -1 to 1 on every axis, the arm reaches x = 5 and the head reaches y = 3.5. The
// centre is ((-1 + 5) / 2, (-1 + 3.5) / 2, 0) = (2, 1.25, 0) and the size is (6, 4.5, 2).
TEST(HierarchyTools, BoxAroundEveryRendererBelowTheObject) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("root");
    AddBox(*root, engine::Vec3(0.0f), engine::Vec3(2.0f));
    engine::SceneObject* arm = rt.Create("arm", &root->GetTransform());
    AddBox(*arm, engine::Vec3(4.0f, 0.0f, 0.0f), engine::Vec3(2.0f, 1.0f, 1.0f));
    engine::SceneObject* head = rt.Create("head", &arm->GetTransform());
    AddBox(*head, engine::Vec3(0.0f, 3.0f, 0.0f), engine::Vec3(1.0f));
    // min (-1, -1, -1), max (5, 3.5, 1)
    ExpectBox(HierarchyTools::GetHierarchyBounds(*root), engine::Vec3(2.0f, 1.25f, 0.0f), engine::Vec3(6.0f, 4.5f, 2.0f));
}

// The body covers y from 4 to 6. If the root's empty box at y = 0 counted, the result would run
// from 0 to 6 with its centre at y = 3.
TEST(HierarchyTools, EmptyRendererBoxesDoNotPullTowardsTheOrigin) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("root");
    AddBox(*root, engine::Vec3(10.0f, 0.0f, 0.0f), engine::Vec3(0.0f));  // a placeholder at the origin side
    engine::SceneObject* body = rt.Create("body", &root->GetTransform());
    AddBox(*body, engine::Vec3(10.0f, 5.0f, 0.0f), engine::Vec3(2.0f));
    ExpectBox(HierarchyTools::GetHierarchyBounds(*root), engine::Vec3(10.0f, 5.0f, 0.0f), engine::Vec3(2.0f));
}

// The skipped boxes lie far out at -20 and 30, so including either would change the result
// clearly. The counters show that mesh bounds are recalculated once for the used renderer and not
// at all for the one without a mesh.
TEST(HierarchyTools, SkipsRenderersWithoutMeshAndInactiveDescendants) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("root");
    BoxRenderer* meshless = AddBox(*root, engine::Vec3(-20.0f), engine::Vec3(1.0f));
    meshless->hasMesh = false;
    engine::SceneObject* shown = rt.Create("shown", &root->GetTransform());
    BoxRenderer* used = AddBox(*shown, engine::Vec3(1.0f), engine::Vec3(1.0f));
    engine::SceneObject* hidden = rt.Create("hidden", &root->GetTransform());
    AddBox(*hidden, engine::Vec3(30.0f), engine::Vec3(1.0f));
    hidden->SetActive(false);
    ExpectBox(HierarchyTools::GetHierarchyBounds(*root), engine::Vec3(1.0f), engine::Vec3(1.0f));
    EXPECT_EQ(meshless->recalculated, 0);
    EXPECT_EQ(used->recalculated, 1);
}

TEST(HierarchyTools, NoUsableMeshGivesTheEmptyBoxAtTheOrigin) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("root");
    // Moved off the origin so that an empty box placed at the object's own position would fail the
    // check.
    root->GetTransform().SetPosition(engine::Vec3(3.0f));
    ExpectBox(HierarchyTools::GetHierarchyBounds(*root), engine::Vec3(0.0f), engine::Vec3(0.0f));
}

// Negative extents on x and z come out as positive sizes: (-2, 1, -3) gives (2, 1, 3) around the
// same centre.
TEST(HierarchyTools, SizeIsNeverNegative) {
    engine::TestRuntime rt;
    engine::SceneObject* root = rt.Create("root");
    AddBox(*root, engine::Vec3(0.0f), engine::Vec3(-2.0f, 1.0f, -3.0f));
    ExpectBox(HierarchyTools::GetHierarchyBounds(*root), engine::Vec3(0.0f), engine::Vec3(2.0f, 1.0f, 3.0f));
}

}  // namespace
}  // namespace FrameworkTests
