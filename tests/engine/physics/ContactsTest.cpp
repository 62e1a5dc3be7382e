#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTestHelpers.h"

namespace engine {
namespace {

using testing::BodyKind;
using testing::ContactRecorder;
using testing::MakeBox;
using testing::MakeFloor;
using testing::Physics;

// Moves the object along x by `dx` per frame for `frames` frames at one fixed step a frame.
void Sweep(TestRuntime& rt, SceneObject* o, float dx, int frames) {
    for (int i = 0; i < frames; ++i) {
        o->GetTransform().Translate({dx, 0, 0}, Space::World);
        rt.Step(1);
    }
}

TEST(PhysicsContacts, AKinematicWeaponEnteringKinematicBodyPartsReportsOncePerContactToPartAndBody) {
    TestRuntime rt(0.02f);
    SceneObject* body = rt.Create("Body");
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* bodyLog = body->AddComponent<ContactRecorder>();
    SceneObject* arm = MakeBox(rt, "Arm", {0, 1, 0}, {0.3f, 0.3f, 0.3f}, BodyKind::None, &body->GetTransform());
    SceneObject* leg = MakeBox(rt, "Leg", {0, -1, 0}, {0.3f, 0.3f, 0.3f}, BodyKind::None, &body->GetTransform());
    auto* armLog = arm->AddComponent<ContactRecorder>();
    auto* legLog = leg->AddComponent<ContactRecorder>();
    SceneObject* weapon = MakeBox(rt, "Weapon", {-2, 0, 0}, {0.2f, 4, 0.2f}, BodyKind::Kinematic);
    auto* weaponLog = weapon->AddComponent<ContactRecorder>();
    // A static post further along: kinematic against static reports too.
    SceneObject* post = MakeBox(rt, "Post", {1, 0, 0}, {0.3f, 0.3f, 0.3f}, BodyKind::None);
    auto* postLog = post->AddComponent<ContactRecorder>();

    Sweep(rt, weapon, 0.05f, 80);  // through the body and the post, out the other side

    for (auto* log : {armLog, legLog}) {
        EXPECT_EQ(log->Count("enter Weapon"), 1);
        EXPECT_EQ(log->Count("exit Weapon"), 1);
        EXPECT_GT(log->contacts, 0);
        EXPECT_EQ(log->events.size(), 2u);  // no stay: nobody asked
    }
    EXPECT_EQ(bodyLog->Count("enter Weapon"), 2);  // once per part, on the body's object too
    EXPECT_EQ(weaponLog->events, (std::vector<std::string>{"enter Arm", "enter Leg", "exit Arm", "exit Leg",
                                                           "enter Post", "exit Post"}));
    EXPECT_EQ(postLog->events, (std::vector<std::string>{"enter Weapon", "exit Weapon"}));
    EXPECT_EQ(arm->GetComponent<Collider>()->AttachedRigidbody(), body->GetComponent<Rigidbody>());
}

TEST(PhysicsContacts, ACollisionRecordNamesBothSidesAndItsContacts) {
    TestRuntime rt(0.02f);
    MakeFloor(rt);
    SceneObject* box = MakeBox(rt, "Box", {0, 1, 0}, {1, 1, 1});
    Collision seen;
    auto* log = box->AddComponent<ContactRecorder>();
    log->onEnter = [&](const Collision& c) { seen = c; };
    ASSERT_TRUE(rt.StepUntil([&] { return !log->events.empty(); }, 200));
    ASSERT_NE(seen.collider.Get(), nullptr);
    EXPECT_EQ(seen.collider->Object().Name(), "Floor");
    EXPECT_EQ(seen.rigidbody.Get(), nullptr);  // the floor is static
    EXPECT_EQ(seen.thisCollider.Get(), box->GetComponent<Collider>());
    ASSERT_GT(seen.ContactCount(), 0);
    const ContactPoint& first = seen.GetContact(0);
    EXPECT_NEAR(first.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(first.normal.y, 1.0f, 1e-3f);  // from the floor toward the box
    EXPECT_EQ(first.otherCollider.Get(), seen.collider.Get());
}

TEST(PhysicsContacts, StayGoesOnlyToComponentsThatAskForIt) {
    TestRuntime rt(0.02f);
    MakeFloor(rt);
    SceneObject* box = MakeBox(rt, "Box", {0, 0.5f, 0}, {1, 1, 1});
    auto* quiet = box->AddComponent<ContactRecorder>();
    auto* keen = box->AddComponent<ContactRecorder>();
    keen->WantStay();
    rt.Step(5);
    EXPECT_EQ(quiet->events, (std::vector<std::string>{"enter Floor"}));
    EXPECT_EQ(keen->Count("enter Floor"), 1);
    EXPECT_EQ(keen->Count("stay Floor"), 4);
}

TEST(PhysicsContacts, TriggersReportWhenAtLeastOneSideHasABody) {
    TestRuntime rt(0.02f);
    // A static trigger zone that a falling body passes through.
    SceneObject* zone = MakeBox(rt, "Zone", {0, 2, 0}, {2, 1, 2}, BodyKind::None);
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    SceneObject* ball = MakeBox(rt, "Ball", {0, 4, 0}, {0.2f, 0.2f, 0.2f});
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    // A static collider inside a static trigger: no body, no report.
    SceneObject* post = MakeBox(rt, "Post", {5, 2, 0}, {0.2f, 3, 0.2f}, BodyKind::None);
    SceneObject* gate = MakeBox(rt, "Gate", {5, 2, 0}, {1, 1, 1}, BodyKind::None);
    gate->GetComponent<Collider>()->SetIsTrigger(true);
    auto* gateLog = gate->AddComponent<ContactRecorder>();
    // A kinematic body's trigger child moving into that post: reported, with a body on one side only.
    SceneObject* probe = rt.Create("Probe");
    probe->GetTransform().SetPosition({3, 2, 0});
    probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject* sensor = MakeBox(rt, "Sensor", {3, 2, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::None, &probe->GetTransform());
    sensor->GetComponent<Collider>()->SetIsTrigger(true);
    auto* probeLog = probe->AddComponent<ContactRecorder>();
    auto* postLog = post->AddComponent<ContactRecorder>();

    rt.StepSeconds(1.5);
    probe->GetTransform().SetPosition({5, 2, 0});
    rt.Step(2);

    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger-enter Ball", "trigger-exit Ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"trigger-enter Zone", "trigger-exit Zone"}));
    EXPECT_TRUE(gateLog->events.empty() || gateLog->events == std::vector<std::string>{"trigger-enter Sensor"});
    EXPECT_EQ(gateLog->Count("trigger-enter Post"), 0);
    EXPECT_EQ(probeLog->Count("trigger-enter Post"), 1);  // on the body's object, from its child trigger
    EXPECT_EQ(postLog->Count("trigger-enter Sensor"), 1);
    EXPECT_EQ(postLog->Count("enter Sensor"), 0);  // a trigger never collides
}

TEST(PhysicsContacts, TheCollisionMatrixFromContentKeepsWeaponsAndVoxelsApart) {
    RegisterEngineTypes();
    TestRuntime rt(0.02f);
    rt.ExpectError("PhysicsSettings: there is no layer named 'Props'; its pair is skipped");
    ASSERT_TRUE(rt.Rt().Get<AssetCatalogue>().Index(std::string(POSEFIGHT_TEST_DATA) + "/physics/settings"));
    LayerSettings::Apply(rt.Rt());
    PhysicsSettings::Apply(rt.Rt());
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "PhysicsSettings: there is no layer named 'Props'"));
    const int weaponLayer = rt.World().LayerFromName("Weapon");
    const int voxelLayer = rt.World().LayerFromName("Voxel");
    const int handleLayer = rt.World().LayerFromName("Handle");
    PhysicsWorld& physics = Physics(rt);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(weaponLayer, voxelLayer));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(voxelLayer, weaponLayer));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(voxelLayer, voxelLayer));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(weaponLayer, 0));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(handleLayer, 0));
    EXPECT_NEAR(physics.Gravity().y, -9.8f, 1e-6f);

    SceneObject* weapon = MakeBox(rt, "Weapon", {-2, 0, 0}, {0.2f, 1, 0.2f}, BodyKind::Kinematic);
    weapon->SetLayer(weaponLayer);
    auto* weaponLog = weapon->AddComponent<ContactRecorder>();
    SceneObject* piece = MakeBox(rt, "Piece", {0, 0, 0}, {0.3f, 0.3f, 0.3f}, BodyKind::Kinematic);
    piece->SetLayer(voxelLayer);
    SceneObject* part = MakeBox(rt, "Part", {0, 0, 1}, {0.3f, 0.3f, 0.3f}, BodyKind::Kinematic);
    Sweep(rt, weapon, 0.05f, 80);
    EXPECT_EQ(weaponLog->Count("enter Piece"), 0);
    EXPECT_EQ(weaponLog->Count("enter Part"), 0);  // not in its path

    // Changing the matrix at run time and moving a layer take effect at the next step.
    part->GetTransform().SetPosition({2, 0, 0});
    rt.Step(1);
    EXPECT_EQ(weaponLog->Count("enter Part"), 1);
    physics.IgnoreLayerCollision(weaponLayer, voxelLayer, false);
    piece->GetTransform().SetPosition({2, 0, 0.1f});
    rt.Step(1);
    EXPECT_EQ(weaponLog->Count("enter Piece"), 1);
    part->SetLayer(handleLayer);
    rt.Step(1);
    EXPECT_EQ(weaponLog->Count("exit Part"), 1);
}

TEST(PhysicsContacts, AHandlerThatDestroysTheOtherObjectWhileContactsAreDelivered) {
    TestRuntime rt(0.02f);
    SceneObject* a = MakeBox(rt, "A", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    SceneObject* b = MakeBox(rt, "B", {0, 0, 0.6f}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    SceneObject* blade = MakeBox(rt, "Blade", {-2, 0, 0.3f}, {0.2f, 0.2f, 2}, BodyKind::Kinematic);
    auto* aLog = a->AddComponent<ContactRecorder>();
    auto* aSecond = a->AddComponent<ContactRecorder>();
    auto* bLog = b->AddComponent<ContactRecorder>();
    int bladeCalls = 0;  // counted outside: the blade's recorder is freed with it at the end of the frame
    blade->AddComponent<ContactRecorder>()->onEnter = [&](const Collision&) { ++bladeCalls; };
    // A breaks the blade on the first touch; B is touched in the same step.
    aLog->onEnter = [&](const Collision& c) {
        if (c.collider) Destroy(&c.collider->Object());
    };
    blade->GetTransform().SetPosition({0, 0, 0.3f});
    rt.Step(1);
    EXPECT_EQ(aLog->events, (std::vector<std::string>{"enter Blade"}));
    EXPECT_EQ(aSecond->events, (std::vector<std::string>{"enter -"}));  // the blade is gone by its turn
    EXPECT_EQ(bLog->events, (std::vector<std::string>{"enter -"}));
    EXPECT_EQ(bladeCalls, 0);  // dead receivers get nothing
    rt.Step(2);
    EXPECT_EQ(bLog->events, (std::vector<std::string>{"enter -", "exit -"}));
    EXPECT_EQ(Physics(rt).BodyCount(), 2u);
}

// A handler that takes the other side's body out through AfterContacts: the other side's own handler of the
// same contact still finds both bodies; outside a delivery the action runs at once.
TEST(PhysicsContacts, ActionsAfterContactsRunWhenTheWholeDeliveryIsSent) {
    TestRuntime rt(0.02f);
    PhysicsWorld& physics = Physics(rt);
    SceneObject* a = MakeBox(rt, "A", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    SceneObject* b = MakeBox(rt, "B", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Kinematic);
    std::vector<std::string> seen;
    a->AddComponent<ContactRecorder>()->onEnter = [&](const Collision& c) {
        seen.push_back(std::string("A sees ") + (c.rigidbody ? "a body" : "none"));
        physics.AfterContacts([&seen, body = Handle<Rigidbody>(c.rigidbody)] {
            seen.push_back("after");
            if (body) Destroy(body.Get());
        });
    };
    b->AddComponent<ContactRecorder>()->onEnter = [&](const Collision& c) {
        seen.push_back(std::string("B sees ") + (c.rigidbody ? "a body" : "none"));
    };
    b->GetTransform().SetPosition({0.2f, 0, 0});
    rt.Step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"A sees a body", "B sees a body", "after"}));
    EXPECT_EQ(b->GetComponent<Rigidbody>(), nullptr);

    bool ran = false;
    physics.AfterContacts([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine
