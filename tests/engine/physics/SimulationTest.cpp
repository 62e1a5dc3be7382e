#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsTestHelpers.h"

namespace engine {
namespace {

using testing::BodyKind;
using testing::MakeBox;
using testing::MakeFloor;
using testing::Physics;

TEST(PhysicsSimulation, BodiesFallAndComeToRestOnABox) {
    TestRuntime rt;
    MakeFloor(rt);
    SceneObject* box = MakeBox(rt, "Box", {0, 3, 0}, {1, 1, 1});
    SceneObject* ball = rt.Create("Ball");
    ball->GetTransform().SetPosition({2, 5, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);

    rt.Step(10);
    EXPECT_LT(box->GetTransform().Position().y, 3.0f);  // falling, written back to the transform
    auto* boxBody = box->GetComponent<Rigidbody>();
    auto* ballBody = ball->GetComponent<Rigidbody>();
    ASSERT_TRUE(rt.StepUntil([&] { return boxBody->IsSleeping() && ballBody->IsSleeping(); }, 900));
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(box->GetTransform().Position().x, 0.0f, 0.01f);
    EXPECT_LT(math::Magnitude(boxBody->Velocity()), 0.1f);
}

// A small ball rolling slowly across the floor: by the default speeds it never rests (it turns at 2 rad/s);
// with an angular rest speed of its own it rests, and with a short delay it sleeps soon after.
TEST(PhysicsSimulation, ABodyRestsBySpeedsOfItsOwnAndSleepsAfterItsOwnDelay) {
    TestRuntime rt;
    MakeFloor(rt);
    auto roll = [&](float x, float angularRest, float delay) {
        SceneObject* ball = rt.Create("Ball");
        ball->GetTransform().SetPosition({x, 0.05f, 0});
        auto* rb = ball->AddComponent<Rigidbody>();
        rb->SetAngularDrag(0.0f);
        ball->AddComponent<SphereCollider>()->SetRadius(0.05f);
        if (angularRest > 0.0f) rb->SetSleepThresholds(0.2f, angularRest);
        rb->SetSleepDelay(delay);
        rb->SetVelocity({0.1f, 0, 0});
        rb->SetAngularVelocity({0, 0, -2.0f});
        return rb;
    };
    Rigidbody* plain = roll(-5.0f, 0.0f, 2.0f);
    Rigidbody* quick = roll(0.0f, 4.0f, 0.1f);
    Rigidbody* patient = roll(5.0f, 4.0f, 2.0f);
    EXPECT_FLOAT_EQ(quick->SleepAngular(), 4.0f);
    EXPECT_FLOAT_EQ(quick->SleepDelay(), 0.1f);
    rt.StepSeconds(0.5);
    EXPECT_TRUE(quick->IsSleeping());
    EXPECT_FALSE(patient->IsSleeping());
    EXPECT_FALSE(plain->IsSleeping());
    rt.StepSeconds(2.0);
    EXPECT_TRUE(patient->IsSleeping());
    EXPECT_FALSE(plain->IsSleeping()) << "still turning faster than the default rest speed";
}

TEST(PhysicsSimulation, ChildCollidersJoinTheirBodysCompound) {
    TestRuntime rt;
    MakeFloor(rt);
    // A dumbbell: two boxes on children, 2 m apart, no collider on the body's own object.
    SceneObject* body = rt.Create("Dumbbell");
    body->GetTransform().SetPosition({0, 2, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    SceneObject* left = MakeBox(rt, "Left", {-1, 2, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::None, &body->GetTransform());
    SceneObject* right = MakeBox(rt, "Right", {1, 2, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::None, &body->GetTransform());
    EXPECT_EQ(left->GetComponent<Collider>()->AttachedRigidbody(), rb);

    ASSERT_TRUE(rt.StepUntil([&] { return rb->IsSleeping(); }, 900));
    // Resting level on both ends: the children move with the body, not on their own.
    EXPECT_NEAR(left->GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(right->GetTransform().Position().y, 0.25f, 0.03f);
    EXPECT_NEAR(math::Distance(left->GetTransform().Position(), right->GetTransform().Position()), 2.0f, 1e-3f);
    EXPECT_EQ(Physics(rt).BodyCount(), 1u);
}

TEST(PhysicsSimulation, ConvexCollidersFromAMeshRestOnTheirHull) {
    TestRuntime rt;
    rt.ExpectError("MeshCollider: the vertices of 'Flat' span no volume; it takes no part in physics.");
    MakeFloor(rt);
    // A square pyramid given as many points (some inside), the way a baked mesh's vertices come.
    std::vector<Vec3> points{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0},
                             {0, 0.2f, 0},      {0.1f, 0.1f, 0}};
    SceneObject* piece = rt.Create("Piece");
    piece->GetTransform().SetPosition({0, 1, 0});
    auto* rb = piece->AddComponent<Rigidbody>();
    piece->AddComponent<MeshCollider>()->SetVertices(points);
    ASSERT_TRUE(rt.StepUntil([&] { return rb->IsSleeping(); }, 900));
    EXPECT_NEAR(piece->GetTransform().Position().y, 0.0f, 0.05f);  // its base on the floor
    EXPECT_NEAR(math::Dot(piece->GetTransform().Up(), Vec3(0, 1, 0)), 1.0f, 1e-3f);

    // Flat points span no volume: no collider, a clear error, and the body simply falls.
    SceneObject* flat = rt.Create("Flat");
    flat->GetTransform().SetPosition({3, 1, 0});
    flat->AddComponent<Rigidbody>();
    flat->AddComponent<MeshCollider>()->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    rt.Step(60);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "MeshCollider: the vertices of 'Flat' span no volume"));
    EXPECT_LT(flat->GetTransform().Position().y, -1.0f);
}

// A tumbling heap, stepped through the runtime's fixed steps: the positions it ends with.
std::vector<Vec3> RunHeap(float timeScale, float seconds) {
    TestRuntime rt(1.0f / 50.0f);
    rt.Time().SetTimeScale(timeScale);
    rt.Time().SetFixedDeltaTime(0.02f * timeScale);
    MakeFloor(rt);
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        SceneObject* b = MakeBox(rt, "Box" + std::to_string(i), {(i % 4) * 1.1f - 1.5f, 0.6f + (i / 4) * 1.05f, 0},
                                 {1, 1, 1});
        boxes.push_back(b);
    }
    const int frames = static_cast<int>(std::lround(seconds / timeScale * 50.0f));
    rt.Step(frames);
    EXPECT_NEAR(rt.Time().Time(), seconds, 1e-3);
    std::vector<Vec3> out;
    for (SceneObject* b : boxes) out.push_back(b->GetTransform().Position());
    return out;
}

TEST(PhysicsSimulation, TwoRunsOfOneSceneGiveIdenticalPositions) {
    const auto first = RunHeap(1.0f, 2.0f);
    const auto second = RunHeap(1.0f, 2.0f);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
        EXPECT_EQ(first[i].z, second[i].z) << i;
    }
}

TEST(PhysicsSimulation, SlowMotionWithAProportionalStepGivesTheSameResults) {
    // The same game time at full speed and at 0.3 with a step of 0.3 × 0.02: the same number of steps per
    // real second, a smaller step each, and a stacked heap that settles the same.
    const auto normal = RunHeap(1.0f, 3.0f);
    const auto slow = RunHeap(0.3f, 3.0f);
    for (std::size_t i = 0; i < normal.size(); ++i) EXPECT_LT(math::Distance(normal[i], slow[i]), 0.05f) << i;
}

TEST(PhysicsSimulation, FrozenAxesAndGravityFlags) {
    TestRuntime rt;
    SceneObject* frozen = MakeBox(rt, "Frozen", {0, 5, 0}, {1, 1, 1});
    auto* rb = frozen->GetComponent<Rigidbody>();
    rb->SetConstraints(kFreezePositionZ | kFreezeRotation);
    rb->SetVelocity({1, 0, 3});
    rb->SetAngularVelocity({0, 5, 0});
    SceneObject* floating = MakeBox(rt, "Floating", {5, 5, 0}, {1, 1, 1});
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    rt.StepSeconds(1.0);
    const Vec3 p = frozen->GetTransform().Position();
    EXPECT_NEAR(p.z, 0.0f, 1e-6f);
    EXPECT_GT(p.x, 0.9f);
    EXPECT_LT(p.y, 1.0f);
    EXPECT_NEAR(math::Dot(frozen->GetTransform().Forward(), Vec3(0, 0, 1)), 1.0f, 1e-5f);
    EXPECT_NEAR(floating->GetTransform().Position().y, 5.0f, 1e-5f);
}

TEST(PhysicsSimulation, ImpulsesVelocitiesAndTeleports) {
    TestRuntime rt;
    SceneObject* a = MakeBox(rt, "A", {0, 0, 0}, {1, 1, 1});
    auto* rb = a->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetMass(2.0f);
    rb->AddForce({4, 0, 0}, ForceMode::Impulse);  // before the first step: kept until the body is built
    rt.Step(1);
    EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);
    rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->Velocity().z, 1.0f, 1e-5f);

    // Setting the transform teleports the body; the velocity stays.
    a->GetTransform().SetPosition({10, 0, 0});
    rt.Step(1);
    EXPECT_GT(a->GetTransform().Position().x, 10.0f);
    EXPECT_LT(a->GetTransform().Position().x, 10.2f);
    rb->MovePosition({-5, 0, 0});
    rt.Step(2);
    EXPECT_LT(a->GetTransform().Position().x, -4.8f);
}

TEST(PhysicsSimulation, KinematicBodiesFollowMovePositionAndPushDynamicOnes) {
    TestRuntime rt(0.02f);
    MakeFloor(rt);
    SceneObject* bar = MakeBox(rt, "Bar", {-3, 0.5f, 0}, {0.4f, 1, 4}, BodyKind::Kinematic);
    SceneObject* box = MakeBox(rt, "Box", {0, 0.5f, 0}, {1, 1, 1});
    auto* barBody = bar->GetComponent<Rigidbody>();
    for (int i = 0; i < 100; ++i) {
        barBody->MovePosition({-3 + 0.06f * static_cast<float>(i + 1), 0.5f, 0});
        rt.Step(1);
    }
    EXPECT_NEAR(bar->GetTransform().Position().x, 3.0f, 1e-4f);
    EXPECT_GT(box->GetTransform().Position().x, 2.5f);  // swept along in front of the bar
    EXPECT_FALSE(barBody->IsSleeping());
}

TEST(PhysicsSimulation, JointsHoldTheirBodies) {
    TestRuntime rt;
    // A pendulum hung from the world, and a second link held to it by a fixed joint.
    SceneObject* link = MakeBox(rt, "Link", {1, 5, 0}, {0.2f, 0.2f, 0.2f});
    auto* joint = link->AddComponent<CharacterJoint>();
    joint->SetAnchor({-1, 0, 0});
    joint->SetSwingLimits(85, 180);
    joint->SetTwistLimits(-180, 180);
    SceneObject* tip = MakeBox(rt, "Tip", {1.5f, 5, 0}, {0.2f, 0.2f, 0.2f});
    tip->AddComponent<FixedJoint>()->SetConnectedBody(link->GetComponent<Rigidbody>());
    rt.StepSeconds(1.5);
    const Vec3 pivot(0, 5, 0);
    EXPECT_NEAR(math::Distance(link->GetTransform().Position(), pivot), 1.0f, 0.05f);
    EXPECT_NEAR(math::Distance(tip->GetTransform().Position(), pivot), 1.5f, 0.08f);
    EXPECT_LT(link->GetTransform().Position().y, 4.9f);  // it swings down

    // The fighters find the joints by enumeration and stop their bodies.
    for (CharacterJoint* j : link->GetComponentsInChildren<CharacterJoint>()) {
        auto* rb = j->Object().GetComponent<Rigidbody>();
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
        EXPECT_EQ(rb->Velocity(), Vec3(0.0f));
    }
}

TEST(PhysicsSimulation, BodiesAndCollidersChangeAtRunTime) {
    TestRuntime rt;
    MakeFloor(rt);
    SceneObject* ball = rt.Create("Ball");
    ball->GetTransform().SetPosition({0, 0.5f, 0});
    auto* rb = ball->AddComponent<Rigidbody>();
    auto* sphere = ball->AddComponent<SphereCollider>();
    rt.StepSeconds(1.0);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.03f);
    // Radius, then scale: the sphere grows and lifts itself out of the floor.
    sphere->SetRadius(1.0f);
    rt.StepSeconds(1.5);
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.05f);
    ball->GetTransform().SetLocalScale(Vec3(1.5f));
    rt.StepSeconds(1.5);
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.5f, 0.05f);

    // Removing the body leaves a static collider where it was; a trigger lets things through.
    Destroy(rb);
    rt.Step(1);
    SceneObject* box = MakeBox(rt, "Box", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    rt.StepSeconds(2.0);
    EXPECT_NEAR(box->GetTransform().Position().y, 3.0f + 0.25f, 0.05f);
    EXPECT_EQ(sphere->AttachedRigidbody(), nullptr);
    sphere->SetIsTrigger(true);
    rt.StepSeconds(1.5);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.25f, 0.05f);

    // Disabling a collider takes it out; the runtime keeps going when objects die under the world.
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    rt.StepSeconds(0.5);
    EXPECT_LT(box->GetTransform().Position().y, 0.0f);
    Destroy(box);
    Destroy(ball);
    rt.Step(2);
    EXPECT_EQ(Physics(rt).BodyCount(), 0u);
    EXPECT_EQ(Physics(rt).ColliderCount(), 1u);  // the floor
}

TEST(PhysicsSimulation, CollidersWithoutABodyFollowTheirAnimatedTransform) {
    TestRuntime rt;
    // A static collider on a "bone" that the animation moves every frame.
    SceneObject* bone = rt.Create("Bone");
    bone->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 1});
    RaycastHit hit;
    for (float y : {0.0f, 2.0f, -1.0f}) {
        bone->GetTransform().SetPosition({0, y, 0});
        rt.Step(1);
        ASSERT_TRUE(Physics(rt).Raycast({0, 10, 0}, {0, -1, 0}, hit));
        EXPECT_NEAR(hit.point.y, y + 0.1f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
