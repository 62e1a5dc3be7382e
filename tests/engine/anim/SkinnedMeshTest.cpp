// Skinned meshes (skin matrices, baking with and without scale, bounds, rebinding) and rotation constraints.
#include "engine/anim/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "HumanoidRig.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using anim_test::HumanoidRig;

// Checks skinning on a bar small enough to work out by hand, then the rotation constraints. The
// bar's six vertices follow two bones, and the tests bend the second bone, move the renderer or
// change the skeleton before they compare baked vertices and bounds with computed positions.
// Baking and bounds are asked for directly after a transform changes, with no frame in between.
// Constraints are different: they take effect in a step of the runtime, so those tests change a
// setting, step, and then read the rotation.
bool Near(const Vec3& a, const Vec3& b, float tol = 1e-4f) { return glm::length(a - b) < tol; }
// Rotations within a tenth of a degree (weighted quaternion blends are close to, not exactly, angle blends).
bool Near(const Quat& a, const Quat& b) { return math::Angle(a, b) < 0.1f; }

// A bar along x from 0 to 2: its left half follows bone 0 at the origin, its right half bone 1 at x = 1.
std::shared_ptr<Mesh> Bar() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Bar";
    // Vertices come in pairs at x = 0, 1 and 2, the even index at y = 0 and the odd one at y = 1.
    // Vertex 5 is thus the far upper corner that several tests follow.
    mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    mesh->normals.assign(6, Vec3(0, 0, 1));
    mesh->colors.assign(6, Color32{255, 0, 0, 255});
    for (int v = 0; v < 6; ++v) {
        BoneWeight w;
        // The pair at x = 1 still belongs to bone 0, so turning bone 1 about that place moves
        // vertices 4 and 5 alone and stretches the right half between them and the fixed pair.
        w.boneIndex[0] = v < 4 ? 0 : 1;
        w.weight[0] = 1.0f;
        mesh->boneWeights.push_back(w);
    }
    // A bind pose takes a mesh vertex into its bone's space, so it is the inverse of the bone's
    // placement at rest. For bone 1 at x = 1 it subtracts 1: vertex 5 at (2, 1, 0) becomes (1, 1,
    // 0), and the unmoved bone puts it back at (2, 1, 0).
    mesh->bindposes = {Mat4(1.0f), glm::translate(Mat4(1.0f), Vec3(-1, 0, 0))};
    mesh->indices = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    mesh->subMeshes = {{0, 12, ""}};
    mesh->RecalculateBounds();
    return mesh;
}

class SkinnedMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = rt.Create("Root");
        bone0 = rt.Create("B0", &root->GetTransform());
        bone1 = rt.Create("B1", &bone0->GetTransform());
        // Has to match the second bind pose of the bar; otherwise the mesh would already be
        // distorted at rest.
        bone1->GetTransform().SetLocalPosition({1, 0, 0});
        // The holder is a sibling of the bones and not their parent, so the tests can move or
        // scale the renderer without moving the skeleton.
        holder = rt.Create("Bar", &root->GetTransform());
        renderer = holder->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(Bar());
        // The order counts: slot 0 and slot 1 are what the vertices' bone indices and the bind
        // poses refer to.
        renderer->SetBones({&bone0->GetTransform(), &bone1->GetTransform()});
    }

    TestRuntime rt;
    SceneObject *root = nullptr, *bone0 = nullptr, *bone1 = nullptr, *holder = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshTest, TheBindPoseBakesToTheMeshAndABentBoneMovesItsVertices) {
    Mesh baked;
    renderer->BakeMesh(baked);
    ASSERT_EQ(baked.VertexCount(), 6u);
    for (std::size_t v = 0; v < 6; ++v) EXPECT_TRUE(Near(baked.vertices[v], renderer->SharedMesh()->vertices[v])) << v;
    EXPECT_EQ(baked.colors, renderer->SharedMesh()->colors);
    // The baked pose is a plain mesh. Weights left in it would allow it to be skinned a second
    // time.
    EXPECT_TRUE(baked.boneWeights.empty());

    bone1->GetTransform().SetLocalRotation(math::Euler(0, 0, 90));  // the right half turns up about x = 1
    renderer->BakeMesh(baked);
    // In the space of bone 1 vertex 4 is (1, 0, 0). A quarter turn makes it (0, 1, 0), and the
    // bone's place adds 1 to x. Vertex 5 goes from (1, 1, 0) to (-1, 1, 0) and so ends at (0, 1,
    // 0).
    EXPECT_TRUE(Near(baked.vertices[4], {1, 1, 0}));
    EXPECT_TRUE(Near(baked.vertices[5], {0, 1, 0}));
    EXPECT_TRUE(Near(baked.normals[4], {0, 0, 1}));
    EXPECT_TRUE(Near(baked.bounds.Min(), {0, 0, 0}));
    EXPECT_TRUE(Near(baked.bounds.Max(), {1, 1, 0}));
}

struct BakeCase {
    const char* name;
    Vec3 holderScale;
    Vec3 holderPosition;
    bool useScale;
    Vec3 expectFar;  // the baked far corner (vertex 5), in the holder's space
};

void PrintTo(const BakeCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so the parameter is added through the interface class;
// TestWithParam would bring in a second Test base.
class BakeScaleTest : public SkinnedMeshTest, public ::testing::WithParamInterface<BakeCase> {};

// The bones stay put; only the renderer's own object moves and scales.
TEST_P(BakeScaleTest, TheBakedMeshIsInTheRenderersSpaceWithItsScaleOnlyWhenAsked) {
    const BakeCase& tc = GetParam();
    holder->GetTransform().SetLocalScale(tc.holderScale);
    holder->GetTransform().SetLocalPosition(tc.holderPosition);
    Mesh baked;
    // The posed corner lies at (2, 1, 0) in the world. Without useScale it is taken into the
    // holder's scaled space, and a scale of 2 halves it to (1, 0.5, 0). With useScale the size
    // stays in the vertices, so only the holder's position comes off: a holder at x = 1 gives (1,
    // 1, 0).
    renderer->BakeMesh(baked, tc.useScale);
    EXPECT_TRUE(Near(baked.vertices[5], tc.expectFar)) << baked.vertices[5].x << ", " << baked.vertices[5].y;
}

INSTANTIATE_TEST_SUITE_P(SkinnedMesh, BakeScaleTest,
                         ::testing::Values(BakeCase{"UnitScale", {1, 1, 1}, {0, 0, 0}, false, {2, 1, 0}},
                                           BakeCase{"ScaledWithoutScale", {2, 2, 2}, {0, 0, 0}, false, {1, 0.5f, 0}},
                                           BakeCase{"ScaledWithScale", {2, 2, 2}, {0, 0, 0}, true, {2, 1, 0}},
                                           BakeCase{"MovedWithScale", {2, 2, 2}, {1, 0, 0}, true, {1, 1, 0}}),
                         [](const ::testing::TestParamInfo<BakeCase>& info) { return std::string(info.param.name); });

TEST_F(SkinnedMeshTest, WorldBoundsFollowThePoseAndTheModel) {
    root->GetTransform().SetLocalPosition({0, 0, 5});
    bone1->GetTransform().SetLocalRotation(math::Euler(0, 0, -90));  // the right half turns down
    const Bounds b = renderer->WorldBounds();
    // The turn takes vertex 4 to (1, -1) and vertex 5 to (2, -1), while the left half still
    // reaches up to y = 1. The root adds 5 to z.
    EXPECT_TRUE(Near(b.Min(), {0, -1, 5}));
    EXPECT_TRUE(Near(b.Max(), {2, 1, 5}));
    EXPECT_TRUE(Near(b.center, {1, 0, 5}));
}

// The culling box comes from the bones: it holds every vertex of the pose, and it stays close to the pose.
TEST_F(SkinnedMeshTest, CullingBoundsHoldThePoseFromTheBonesAlone) {
    root->GetTransform().SetLocalPosition({0, 0, 5});
    for (const Vec3& turn : {Vec3(0, 0, 0), Vec3(0, 0, 90), Vec3(0, 0, -135), Vec3(40, 70, 10)}) {
        bone1->GetTransform().SetLocalRotation(math::Euler(turn.x, turn.y, turn.z));
        const Bounds exact = renderer->WorldBounds();
        const Bounds culling = renderer->CullingBounds();
        SCOPED_TRACE(turn.z);
        for (int a = 0; a < 3; ++a) {
            EXPECT_LE(culling.Min()[a], exact.Min()[a] + 1e-4f);
            EXPECT_GE(culling.Max()[a], exact.Max()[a] - 1e-4f);
        }
        // The box can be this tight because of the bar's shape: the vertices of bone 1 form a line
        // along one of its axes, which stays a line however it turns, and bone 0 is not turned.
        // One box around the whole mesh, turned with bone 1, would be larger.
        EXPECT_LE(glm::length(culling.Size() - exact.Size()), 1e-4f) << "each bone moves its own vertices only";
    }
    root->GetTransform().SetLocalPosition({10, 0, 0});
    EXPECT_TRUE(Near(renderer->CullingBounds().center, renderer->WorldBounds().center)) << "it follows the model";
}

TEST_F(SkinnedMeshTest, CullingBoundsHoldVerticesNoBoneMovesWhereTheRendererStands) {
    // Works on a copy, so the extra vertex goes into a new mesh and the one already set on the
    // renderer is left as it was.
    auto mesh = std::make_shared<Mesh>(*renderer->SharedMesh());
    mesh->vertices.push_back({0, 5, 0});  // weighs nothing: it is drawn with the renderer's own placement
    mesh->boneWeights.push_back(BoneWeight{});
    mesh->RecalculateBounds();
    renderer->SetSharedMesh(mesh);
    holder->GetTransform().SetLocalPosition({0, 0, 3});
    bone1->GetTransform().SetLocalRotation(math::Euler(0, 0, -90));
    const Bounds culling = renderer->CullingBounds();
    // The weightless vertex is placed by the holder at (0, 5, 3), away from all bones. A box built
    // from the bones alone would end at y = 1 and z = 0 and miss it.
    EXPECT_GE(culling.Max().y, 5.0f - 1e-4f);
    EXPECT_GE(culling.Max().z, 3.0f - 1e-4f);
    EXPECT_LE(culling.Min().y, -1.0f + 1e-4f) << "the bent half is held as well";
}

TEST_F(SkinnedMeshTest, RebindingToAnotherSkeletonMovesTheMeshWithIt) {
    SceneObject* other = rt.Create("Other");
    SceneObject* o0 = rt.Create("B0", &other->GetTransform());
    SceneObject* o1 = rt.Create("B1", &o0->GetTransform());
    o1->GetTransform().SetLocalPosition({1, 0, 0});
    other->GetTransform().SetLocalPosition({0, 3, 0});
    renderer->SetBones({&o0->GetTransform(), &o1->GetTransform()});
    EXPECT_EQ(renderer->Bones()[1], &o1->GetTransform());
    // The new skeleton has the same layout as the old one but stands 3 higher, so the lowest
    // corner of the bar rises from (0, 0, 0) to (0, 3, 0).
    EXPECT_TRUE(Near(renderer->WorldBounds().Min(), {0, 3, 0}));
    // A slot left empty stands still with the renderer.
    renderer->SetBones({&o0->GetTransform(), nullptr});
    EXPECT_EQ(renderer->Bones()[1], nullptr);
    Mesh baked;
    renderer->BakeMesh(baked);
    // Vertex 5 belongs to the empty slot and keeps its place in the mesh, without the lift of 3
    // and without the bind pose, which would have put it at x = 1. Vertex 1 follows the first bone
    // from y = 1 to y = 4.
    EXPECT_TRUE(Near(baked.vertices[5], {2, 1, 0}));
    EXPECT_TRUE(Near(baked.vertices[1], {0, 4, 0}));
}

// ---- rotation constraints ----

class ConstraintTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = rt.Create("A");
        b = rt.Create("B");
        parent = rt.Create("Parent");
        // With a turned parent the target's world and local rotation differ, so a constraint that
        // mixed up the two spaces would fail the checks.
        parent->GetTransform().SetLocalRotation(math::Euler(0, 30, 0));
        target = rt.Create("Target", &parent->GetTransform());
        constraint = target->AddComponent<RotationConstraint>();
        a->GetTransform().SetLocalRotation(math::Euler(0, 0, 40));
        b->GetTransform().SetLocalRotation(math::Euler(0, 0, 80));
    }
    Quat World() const { return target->GetTransform().Rotation(); }

    TestRuntime rt;
    SceneObject *a = nullptr, *b = nullptr, *parent = nullptr, *target = nullptr;
    RotationConstraint* constraint = nullptr;
};

TEST_F(ConstraintTest, SourcesBlendByTheirWeightsAndTheOverallWeightGoesFromRest) {
    constraint->AddSource(*a, 1.0f);
    constraint->AddSource(*b, 1.0f);
    rt.Step();
    EXPECT_TRUE(Near(World(), math::Euler(0, 0, 60)));

    // Replaces both earlier sources. The weights count in proportion: (3 * 40 + 1 * 80) / 4 = 50
    // degrees.
    constraint->SetSources({{Handle<SceneObject>(a), 3.0f}, {Handle<SceneObject>(b), 1.0f}});
    rt.Step();
    EXPECT_TRUE(Near(World(), math::Euler(0, 0, 50)));

    constraint->SetRotationAtRest({0, 0, 0});
    constraint->SetWeight(0.0f);
    rt.Step();
    EXPECT_TRUE(math::ApproxEqual(target->GetTransform().LocalRotation(), math::Identity()));
    constraint->SetWeight(0.5f);
    rt.Step();
    // The overall weight blends in local space. The sources' world rotation of 50 degrees is first
    // brought under the parent by the inverse of its 30 degree turn, and the result is then
    // halfway from the rest rotation to that.
    EXPECT_TRUE(Near(target->GetTransform().LocalRotation(),
                     math::Slerp(math::Identity(), glm::inverse(math::Euler(0, 30, 0)) * math::Euler(0, 0, 50), 0.5f)));
}

TEST_F(ConstraintTest, WithoutWeightedSourcesTheRestRotationStandsAndAnInactiveOneLeavesTheObjectAlone) {
    constraint->SetRotationAtRest({10, 0, 0});
    // The source exists but weighs nothing, so there is nothing to blend, and the constraint falls
    // back to its rest rotation.
    constraint->AddSource(*a, 0.0f);
    rt.Step();
    EXPECT_TRUE(math::ApproxEqual(target->GetTransform().LocalRotation(), math::Euler(10, 0, 0)));

    constraint->SetSources({{Handle<SceneObject>(b), 1.0f}});
    rt.World().Destroy(b);
    rt.Step(2);  // a destroyed source counts as none
    EXPECT_TRUE(math::ApproxEqual(target->GetTransform().LocalRotation(), math::Euler(10, 0, 0)));

    constraint->SetConstraintActive(false);
    // Differs from the rest rotation, so a constraint that still wrote to the object would be
    // noticed after the step.
    target->GetTransform().SetLocalRotation(math::Euler(0, 0, 5));
    rt.Step();
    EXPECT_TRUE(math::ApproxEqual(target->GetTransform().LocalRotation(), math::Euler(0, 0, 5)));
}

TEST_F(ConstraintTest, TheOffsetTurnsTheSourcesBlend) {
    constraint->AddSource(*a);
    constraint->SetRotationOffset({0, 0, 20});
    rt.Step();
    // The offset comes on top of the source: 40 + 20 = 60 degrees, both about z, so here the order
    // of the two turns makes no difference.
    EXPECT_TRUE(Near(World(), math::Euler(0, 0, 60)));
}

// A constraint follows a bone in the same frame its animator and IK moved it.
TEST(RotationConstraint, RunsAfterTheAnimatorsOfTheFrame) {
    TestRuntime rt;
    HumanoidRig rig(rt);
    SceneObject* follower = rt.Create("Follower");
    auto* constraint = follower->AddComponent<RotationConstraint>();
    constraint->AddSource(rig.Bone("Head")->Object());
    rig.probe->onIK = [](Animator& a) {
        // The target is as far to the side as in front, which asks for a turn of 45 degrees. It is
        // taken from the head's position during the pass.
        a.SetLookAtPosition(a.GetBoneTransform(HumanBone::Head)->Position() + Vec3(2, 0, 2));
        a.SetLookAtWeight(1.0f);
    };
    rt.Step();
    // Guards the next check: if the head had not turned, both rotations could be the identity and
    // the comparison would prove nothing. After a single step, a constraint that ran before the
    // animator would still hold the unturned head.
    EXPECT_FALSE(math::ApproxEqual(rig.Bone("Head")->Rotation(), math::Identity()));
    EXPECT_TRUE(math::ApproxEqual(follower->GetTransform().Rotation(), rig.Bone("Head")->Rotation()));
}

}  // namespace
}  // namespace engine
