// 600 fixed steps of two scenes, each built twice: through our physics layer (components, transform sync,
// contact delivery) and on Bullet directly with the same settings. Compare the pairs:
//   BM_FightScene/Layer vs BM_FightScene/Bullet, BM_PlainBoxes/Layer vs BM_PlainBoxes/Bullet.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace {

using engine::Vec3;

constexpr int kSteps = 600;
constexpr float kStep = 0.02f;
constexpr float kFriction = 0.6f;
constexpr float kSleep = 0.1f;

// ---- the scenes, as plain data ----

struct BoxSpec {
    Vec3 position;
    Vec3 size;
    float mass;  // 0: kinematic
    int layer;
};
struct JointSpec {
    int a, b;      // indices into the boxes
    Vec3 anchor;   // world
};
struct SceneSpec {
    Vec3 floorSize;
    float gravity;
    std::vector<BoxSpec> boxes;
    std::vector<JointSpec> joints;
    int firstWeapon = 0, weaponCount = 0;
};

constexpr int kWeaponLayer = 13;
constexpr int kVoxelLayer = 14;

// Weapon w at step s: sweeps along x through the bodies.
Vec3 WeaponAt(const SceneSpec& spec, int w, int step) {
    const Vec3 base = spec.boxes[static_cast<std::size_t>(spec.firstWeapon + w)].position;
    return base + Vec3(3.0f * std::sin(0.05f * static_cast<float>(step) + 0.6f * static_cast<float>(w)), 0, 0);
}

// Five bodies of 15 parts (a spine of 5, two arms of 3, two legs of 2) jointed, 10 kinematic weapons, 200 loose
// pieces on the "Voxel" layer.
SceneSpec FightScene() {
    SceneSpec s;
    s.floorSize = Vec3(100, 2, 100);
    s.gravity = 9.81f;
    const Vec3 part(0.3f, 0.3f, 0.3f);
    for (int body = 0; body < 5; ++body) {
        const int first = static_cast<int>(s.boxes.size());
        const float x0 = -8.0f + 4.0f * static_cast<float>(body);
        for (int i = 0; i < 5; ++i) s.boxes.push_back({{x0, 1.2f + 0.32f * i, 0}, part, 1.0f, 0});  // spine
        for (int i = 1; i < 5; ++i)
            s.joints.push_back({first + i - 1, first + i, {x0, 1.2f + 0.32f * i - 0.16f, 0}});
        const int shoulder = first + 3;
        for (int side : {-1, 1}) {
            int prev = shoulder;
            for (int i = 1; i <= 3; ++i) {
                const Vec3 p(x0 + side * 0.32f * i, 1.2f + 0.32f * 3, 0);
                s.boxes.push_back({p, part, 0.5f, 0});
                s.joints.push_back({prev, static_cast<int>(s.boxes.size()) - 1, p - Vec3(side * 0.16f, 0, 0)});
                prev = static_cast<int>(s.boxes.size()) - 1;
            }
        }
        for (int side : {-1, 1}) {
            int prev = first;
            for (int i = 1; i <= 2; ++i) {
                const Vec3 p(x0 + side * 0.2f, 1.2f - 0.32f * i, 0);
                s.boxes.push_back({p, part, 0.8f, 0});
                s.joints.push_back({prev, static_cast<int>(s.boxes.size()) - 1, p + Vec3(0, 0.16f, 0)});
                prev = static_cast<int>(s.boxes.size()) - 1;
            }
        }
    }
    s.firstWeapon = static_cast<int>(s.boxes.size());
    s.weaponCount = 10;
    for (int w = 0; w < 10; ++w)
        s.boxes.push_back({{-8.0f + 4.0f * static_cast<float>(w / 2), 1.0f + 0.5f * static_cast<float>(w % 2), 0.5f},
                           {1.2f, 0.1f, 0.1f}, 0.0f, kWeaponLayer});
    for (int i = 0; i < 200; ++i)
        s.boxes.push_back({{static_cast<float>(i % 20) * 0.6f - 6.0f, 0.3f + 0.4f * static_cast<float>(i / 100),
                            1.5f + 0.5f * static_cast<float>((i / 20) % 5)},
                           {0.2f, 0.2f, 0.2f}, 0.2f, kVoxelLayer});
    return s;
}

// 200 boxes of 0.5 m and 1 kg over a static floor 100 × 2 × 100 whose top is at y = 0; gravity 9.8.
SceneSpec PlainScene() {
    SceneSpec s;
    s.floorSize = Vec3(100, 2, 100);
    s.gravity = 9.8f;
    for (int i = 0; i < 200; ++i)
        s.boxes.push_back({{static_cast<float>(i % 10) - 5.0f, 1.0f + 0.6f * static_cast<float>(i / 10),
                            static_cast<float>((i / 10) % 5) - 2.5f},
                           {0.5f, 0.5f, 0.5f}, 1.0f, 0});
    return s;
}

// ---- through our layer ----

class ContactCounter final : public engine::Component {
public:
    int enters = 0;
    void OnCollisionEnter(const engine::Collision&) override { ++enters; }
};

class WeaponMover final : public engine::Component {
public:
    const SceneSpec* spec = nullptr;
    int index = 0;
    int step = 0;
    WeaponMover() { SetTicks(engine::kTickFixedUpdate); }
    void FixedUpdate() override { GetTransform().SetPosition(WeaponAt(*spec, index, ++step)); }
};

void RunLayer(benchmark::State& state, const SceneSpec& spec) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<engine::TestRuntime>(kStep);
        auto& physics = rt->Rt().Get<engine::PhysicsWorld>();
        physics.SetGravity({0, -spec.gravity, 0});
        physics.IgnoreLayerCollision(kWeaponLayer, kVoxelLayer);
        engine::SceneObject* floor = rt->Create("Floor");
        floor->GetTransform().SetPosition({0, -spec.floorSize.y * 0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize(spec.floorSize);
        engine::SceneObject* root = rt->Create("People");
        std::vector<engine::SceneObject*> objects;
        for (std::size_t i = 0; i < spec.boxes.size(); ++i) {
            const BoxSpec& b = spec.boxes[i];
            const bool part = !spec.joints.empty() && static_cast<int>(i) < spec.firstWeapon;
            engine::SceneObject* o = rt->Create("Box", part ? &root->GetTransform() : nullptr);
            o->SetLayer(b.layer);
            o->GetTransform().SetPosition(b.position);
            auto* rb = o->AddComponent<engine::Rigidbody>();
            rb->SetIsKinematic(b.mass == 0.0f);
            if (b.mass > 0.0f) rb->SetMass(b.mass);
            o->AddComponent<engine::BoxCollider>()->SetSize(b.size);
            if (part) o->AddComponent<ContactCounter>();
            if (b.mass == 0.0f) {
                auto* mover = o->AddComponent<WeaponMover>();
                mover->spec = &spec;
                mover->index = static_cast<int>(i) - spec.firstWeapon;
            }
            objects.push_back(o);
        }
        for (const JointSpec& j : spec.joints) {
            engine::SceneObject* o = objects[static_cast<std::size_t>(j.b)];
            auto* joint = o->AddComponent<engine::CharacterJoint>();
            joint->SetAnchor(o->GetTransform().InverseTransformPoint(j.anchor));
            joint->SetConnectedBody(objects[static_cast<std::size_t>(j.a)]->GetComponent<engine::Rigidbody>());
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) rt->Step(1);
        benchmark::DoNotOptimize(objects.back()->GetTransform().Position());
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}

// ---- on Bullet directly ----

void RunBullet(benchmark::State& state, const SceneSpec& spec) {
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -spec.gravity, 0));
        btBoxShape floorShape(btVector3(spec.floorSize.x, spec.floorSize.y, spec.floorSize.z) * 0.5f);
        btRigidBody floor(0.0f, nullptr, &floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -spec.floorSize.y * 0.5f, 0)));
        floor.setFriction(kFriction);
        world.addRigidBody(&floor);
        std::vector<std::unique_ptr<btBoxShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (const BoxSpec& b : spec.boxes) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            btVector3 inertia(0, 0, 0);
            if (b.mass > 0) shapes.back()->calculateLocalInertia(b.mass, inertia);
            auto rb = std::make_unique<btRigidBody>(b.mass, nullptr, shapes.back().get(), inertia);
            rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z)));
            rb->setFriction(kFriction);
            rb->setSleepingThresholds(kSleep, kSleep);
            rb->setDamping(0.0f, 1.0f - std::exp(-0.05f));
            const bool weapon = b.mass == 0.0f;
            if (weapon) {
                rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                rb->setActivationState(DISABLE_DEACTIVATION);
            }
            // The same matrix: weapons and loose pieces apart.
            const int group = b.layer == kWeaponLayer ? 2 : b.layer == kVoxelLayer ? 4 : 1;
            const int mask = b.layer == kWeaponLayer ? ~4 : b.layer == kVoxelLayer ? ~2 : -1;
            world.addRigidBody(rb.get(), group, mask);
            bodies.push_back(std::move(rb));
        }
        std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
        for (const JointSpec& j : spec.joints) {
            btRigidBody& a = *bodies[static_cast<std::size_t>(j.a)];
            btRigidBody& b = *bodies[static_cast<std::size_t>(j.b)];
            const btTransform anchor(btQuaternion::getIdentity(), btVector3(j.anchor.x, j.anchor.y, j.anchor.z));
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, a.getWorldTransform().inverse() * anchor,
                                                                      b.getWorldTransform().inverse() * anchor);
            c->setLinearLowerLimit(btVector3(0, 0, 0));
            c->setLinearUpperLimit(btVector3(0, 0, 0));
            c->setAngularLowerLimit(btVector3(-20, -40, -40) * SIMD_RADS_PER_DEG);
            c->setAngularUpperLimit(btVector3(70, 40, 40) * SIMD_RADS_PER_DEG);
            for (int axis = 0; axis < 3; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
            world.addConstraint(c.get(), true);
            joints.push_back(std::move(c));
        }
        std::vector<btTransform> poses(bodies.size());
        state.ResumeTiming();
        for (int s = 1; s <= kSteps; ++s) {
            for (int w = 0; w < spec.weaponCount; ++w) {
                const Vec3 p = WeaponAt(spec, w, s);
                bodies[static_cast<std::size_t>(spec.firstWeapon + w)]->setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            }
            world.stepSimulation(kStep, 0, kStep);
            // What a game reads back each step: the poses of the bodies that moved.
            for (std::size_t i = 0; i < bodies.size(); ++i)
                if (bodies[i]->isActive()) poses[i] = bodies[i]->getWorldTransform();
        }
        benchmark::DoNotOptimize(poses.data());
        state.PauseTiming();
        for (auto& c : joints) world.removeConstraint(c.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeRigidBody(&floor);
        state.ResumeTiming();
    }
}

void BM_FightScene_Layer(benchmark::State& state) { RunLayer(state, FightScene()); }
void BM_FightScene_Bullet(benchmark::State& state) { RunBullet(state, FightScene()); }
void BM_PlainBoxes_Layer(benchmark::State& state) { RunLayer(state, PlainScene()); }
void BM_PlainBoxes_Bullet(benchmark::State& state) { RunBullet(state, PlainScene()); }
BENCHMARK(BM_FightScene_Layer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FightScene_Bullet)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainBoxes_Layer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainBoxes_Bullet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
