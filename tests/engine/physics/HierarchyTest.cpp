// Colliders below their body's object: they are found where they are now after moving within the body (a bone
// under a kinematic root), they leave a body when moved out from under it, and each meets other colliders by
// its own layer, not its body's.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/physics/PhysicsTestHelpers.h"

namespace engine {
namespace {

using testing::BodyKind;
using testing::ContactRecorder;
using testing::MakeBox;
using testing::Physics;

constexpr int kWeaponLayer = 13;
constexpr int kVoxelLayer = 14;

bool Overlaps(TestRuntime& rt, const Vec3& at, const Collider* c) {
    const auto found = Physics(rt).OverlapSphere(at, 0.05f);
    return std::find(found.begin(), found.end(), c) != found.end();
}

/// A kinematic root at the origin with an upper arm at (1, 1, 0) and a forearm box on it at (2, 1, 0).
struct Rig {
    TestRuntime rt{0.02f};
    SceneObject* root = nullptr;
    SceneObject* upper = nullptr;
    SceneObject* fore = nullptr;
    Collider* foreBox = nullptr;

    Rig() {
        root = rt.Create("Root");
        auto* body = root->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        root->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        upper = rt.Create("Upper", &root->GetTransform());
        upper->GetTransform().SetLocalPosition({1, 1, 0});
        fore = MakeBox(rt, "Fore", {2, 1, 0}, {0.4f, 0.4f, 0.4f}, BodyKind::None, &upper->GetTransform());
        foreBox = fore->GetComponent<Collider>();
        rt.Step(1);
    }
};

TEST(PhysicsHierarchy, AColliderThatMovesWithinItsBodyIsFoundWhereItIsNow) {
    Rig rig;
    TestRuntime& rt = rig.rt;
    ASSERT_TRUE(Overlaps(rt, {2, 1, 0}, rig.foreBox));
    // A static post at (2, 3, 0) that the forearm will swing into, and a recorder on the root's object.
    SceneObject* post = MakeBox(rt, "Post", {2, 3, 0}, {0.2f, 0.2f, 0.2f}, BodyKind::None);
    auto* rootLog = rig.root->AddComponent<ContactRecorder>();
    rt.Step(1);
    EXPECT_TRUE(rootLog->events.empty());

    // The upper arm turns a quarter about z (its own place stays): the forearm goes from (2, 1, 0) to (1, 2, 0).
    rig.upper->GetTransform().SetLocalRotation(math::Euler(0.0f, 0.0f, 90.0f));
    rt.Step(1);
    EXPECT_TRUE(Overlaps(rt, {1, 2, 0}, rig.foreBox));
    EXPECT_FALSE(Overlaps(rt, {2, 1, 0}, rig.foreBox));
    RaycastHit hit;
    ASSERT_TRUE(Physics(rt).Raycast({1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), rig.foreBox);
    EXPECT_NEAR(hit.point.y, 2.2f, 1e-4f);

    // The forearm itself slides up its arm onto the post: a contact, reported on the body's object.
    rig.upper->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    rig.fore->GetTransform().SetLocalPosition({1, 2, 0});
    rt.Step(1);
    EXPECT_TRUE(Overlaps(rt, {2, 3, 0}, rig.foreBox));
    EXPECT_EQ(rootLog->events, (std::vector<std::string>{"enter Post"}));
    EXPECT_EQ(post->GetComponent<Collider>()->AttachedRigidbody(), nullptr);

    // Moving the root moves the children with it, as before.
    rig.root->GetTransform().SetPosition({0, 0, 5});
    rt.Step(1);
    EXPECT_TRUE(Overlaps(rt, {2, 3, 5}, rig.foreBox));
    EXPECT_EQ(rootLog->Count("exit Post"), 1);
}

TEST(PhysicsHierarchy, AColliderMovedOutFromUnderItsBodyLeavesIt) {
    Rig rig;
    TestRuntime& rt = rig.rt;
    auto* rootBody = rig.root->GetComponent<Rigidbody>();
    ASSERT_EQ(rig.foreBox->AttachedRigidbody(), rootBody);

    // Out to the scene root, where it is: a static collider that stays when the body moves on.
    rig.fore->GetTransform().SetParent(nullptr, true);
    EXPECT_EQ(rig.foreBox->AttachedRigidbody(), nullptr);
    rig.root->GetTransform().SetPosition({0, 0, 5});
    rt.Step(1);
    EXPECT_TRUE(Overlaps(rt, {2, 1, 0}, rig.foreBox));
    EXPECT_FALSE(Overlaps(rt, {2, 1, 5}, rig.foreBox));

    // Under another body: it moves with that one.
    SceneObject* other = rt.Create("Other");
    other->GetTransform().SetPosition({-4, 0, 0});
    auto* otherBody = other->AddComponent<Rigidbody>();
    otherBody->SetIsKinematic(true);
    rig.fore->GetTransform().SetParent(&other->GetTransform(), true);
    EXPECT_EQ(rig.foreBox->AttachedRigidbody(), otherBody);
    other->GetTransform().SetPosition({-4, 0, -3});
    rt.Step(1);
    EXPECT_TRUE(Overlaps(rt, {2, 1, -3}, rig.foreBox));
    EXPECT_FALSE(Overlaps(rt, {2, 1, 0}, rig.foreBox));
    // A contact with it names its new body.
    SceneObject* probe = MakeBox(rt, "Probe", {2, 1, -3}, {0.2f, 0.2f, 0.2f}, BodyKind::Kinematic);
    Collision seen;
    probe->AddComponent<ContactRecorder>()->onEnter = [&](const Collision& c) { seen = c; };
    rt.Step(1);
    EXPECT_EQ(seen.rigidbody.Get(), otherBody);

    // Back under the first body's arm (kept where it is): it joins that body again.
    rig.fore->GetTransform().SetParent(&rig.upper->GetTransform(), true);
    EXPECT_EQ(rig.foreBox->AttachedRigidbody(), rootBody);
    rig.root->GetTransform().SetPosition({0, 0, 0});
    rt.Step(1);
    EXPECT_TRUE(Overlaps(rt, {2, 1, -8}, rig.foreBox));
    EXPECT_EQ(Physics(rt).BodyCount(), 3u);
}

// A kinematic root on "Default" sweeps along x with a blade child on "Weapon"; the matrix keeps "Weapon" and
// "Voxel" apart. In its path: a piece on "Voxel" (the blade must pass it) and a post on "Default".
TEST(PhysicsHierarchy, ContactsFollowEachCollidersOwnLayer) {
    TestRuntime rt(0.02f);
    Physics(rt).IgnoreLayerCollision(kWeaponLayer, kVoxelLayer);
    SceneObject* root = rt.Create("Root");
    root->GetTransform().SetPosition({-2, 0, 0});
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* rootLog = root->AddComponent<ContactRecorder>();
    SceneObject* blade = MakeBox(rt, "Blade", {-2, 1, 0}, {0.2f, 0.2f, 0.2f}, BodyKind::None, &root->GetTransform());
    blade->SetLayer(kWeaponLayer);
    // A second child on "Default" lower down: the body's other colliders still meet voxels.
    MakeBox(rt, "Hilt", {-2, -1, 0}, {0.2f, 0.2f, 0.2f}, BodyKind::None, &root->GetTransform());
    SceneObject* piece = MakeBox(rt, "Piece", {0, 1, 0}, {0.3f, 0.3f, 0.3f}, BodyKind::Kinematic);
    piece->SetLayer(kVoxelLayer);
    auto* pieceLog = piece->AddComponent<ContactRecorder>();
    SceneObject* low = MakeBox(rt, "LowPiece", {0, -1, 0}, {0.3f, 0.3f, 0.3f}, BodyKind::Kinematic);
    low->SetLayer(kVoxelLayer);
    MakeBox(rt, "Post", {1, 1, 0}, {0.3f, 0.3f, 0.3f}, BodyKind::None);
    for (int i = 0; i < 80; ++i) {
        root->GetTransform().Translate({0.05f, 0, 0}, Space::World);
        rt.Step(1);
    }
    EXPECT_EQ(pieceLog->events, std::vector<std::string>{});
    EXPECT_EQ(rootLog->Count("enter Piece"), 0);
    EXPECT_EQ(rootLog->Count("enter Post"), 1);
    EXPECT_EQ(rootLog->Count("enter LowPiece"), 1);

    // A falling voxel passes through the blade held out flat under it, and lands on the post's twin on
    // "Default" beside it.
    root->GetTransform().SetPosition({5, 0, 0});
    blade->GetComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
    MakeBox(rt, "Shelf", {8, 1, 0}, {2, 0.2f, 2}, BodyKind::None);
    SceneObject* drop = MakeBox(rt, "Drop", {5, 3, 0}, {0.2f, 0.2f, 0.2f});
    drop->SetLayer(kVoxelLayer);
    SceneObject* rest = MakeBox(rt, "Rest", {8, 3, 0}, {0.2f, 0.2f, 0.2f});
    rest->SetLayer(kVoxelLayer);
    rt.StepSeconds(1.5);
    EXPECT_LT(drop->GetTransform().Position().y, 0.5f) << "through the blade";
    EXPECT_NEAR(rest->GetTransform().Position().y, 1.2f, 0.03f) << "on the shelf";
}

// A body whose one collider sits on a child (a voxel's sphere, a piece's box): the shape stands alone, without
// a compound, when it is turned as the body (a sphere always is), and in a compound when it is not. Either way
// the body rests on the shape and the shape is found where the child is, also after the child moves.
struct ChildShapeCase {
    const char* name;
    bool sphere;
    float turnDegrees;  // the child's own turn about y
};
void PrintTo(const ChildShapeCase& c, std::ostream* os) { *os << c.name; }

class PhysicsChildShape : public ::testing::TestWithParam<ChildShapeCase> {};

TEST_P(PhysicsChildShape, RestsOnItsShapeAndIsFoundWhereTheChildIs) {
    const ChildShapeCase& c = GetParam();
    TestRuntime rt(0.02f);
    testing::MakeFloor(rt);
    SceneObject* body = rt.Create("Body");
    body->GetTransform().SetPosition({0, 2, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    SceneObject* child = rt.Create("Shape", &body->GetTransform());
    child->GetTransform().SetLocalPosition({0.5f, 0, 0});
    child->GetTransform().SetLocalRotation(math::Euler(0.0f, c.turnDegrees, 0.0f));
    Collider* shape = nullptr;
    if (c.sphere) {
        auto* sphere = child->AddComponent<SphereCollider>();
        sphere->SetRadius(0.25f);
        shape = sphere;
    } else {
        auto* box = child->AddComponent<BoxCollider>();
        box->SetSize({0.5f, 0.5f, 0.5f});
        shape = box;
    }
    ASSERT_TRUE(rt.StepUntil([&] { return rb->IsSleeping(); }, 900));
    const Vec3 at = child->GetTransform().Position();
    EXPECT_NEAR(at.y, 0.25f, 0.02f) << "resting on its shape";
    EXPECT_NEAR(math::Distance(body->GetTransform().Position(), at), 0.5f, 1e-3f) << "the child keeps its place";
    EXPECT_TRUE(Overlaps(rt, at, shape));

    // Held still, the child moves up within the body: its shape goes with it.
    rb->SetIsKinematic(true);
    child->GetTransform().SetLocalPosition({0.5f, 1.0f, 0});
    rt.Step(1);
    const Vec3 moved = child->GetTransform().Position();
    EXPECT_NEAR(moved.y, at.y + 1.0f, 0.05f);
    EXPECT_TRUE(Overlaps(rt, moved, shape));
    EXPECT_FALSE(Overlaps(rt, at, shape));
    EXPECT_EQ(Physics(rt).BodyCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsChildShape,
                         ::testing::Values(ChildShapeCase{"SphereTurnedOnItsOwn", true, 30.0f},
                                           ChildShapeCase{"BoxTurnedAsTheBody", false, 0.0f},
                                           ChildShapeCase{"BoxTurnedOnItsOwn", false, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
