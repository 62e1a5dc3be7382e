// The physics layer against Bullet used directly, on the same work: 600 fixed steps of 0.02 s of a scene built
// twice, through our layer (components, transform sync, contact delivery, the whole runtime frame) and on
// Bullet directly with the same bodies, settings and order and the same world (the layer's broadphase bounds),
// each reading every moving body's pose back after each step (Bullet through its default motion states).
// Each benchmark runs both sides of a pair in every iteration, taking turns at going first, and times each on
// its thread's CPU clock; its counters give layer_ms, bullet_ms, their ratio and whether both ended in the same
// state (every box's position and the bodies awake):
//   BM_Boxes/N: the 200-box scene tiled N / 200 times on the floor, with the layer's body settings (friction
//     0.6, sleep below 0.1 m/s and 0.1 rad/s, angular drag 0.05);
//   BM_BoxesBulletDefaults/N: the same with Bullet's own defaults (friction 0.5, sleep below 0.8 m/s and
//     1 rad/s, no angular damping);
//   BM_FightScene: jointed bodies, kinematic weapons sweeping through them and loose pieces on a layer the
//     weapons ignore.
// BM_SameState/... runs both sides of a pair once, untimed, and fails with the first step whose positions
// differ; its counters give the bodies awake at the end and the awake body-steps of the run. Target: the layer
// at most 1.15 times Bullet on each pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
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
constexpr int kWeaponLayer = 13;
constexpr int kVoxelLayer = 14;

/// The body settings of one pair.
struct Settings {
    float friction;
    float sleepLinear;
    float sleepAngular;
    float angularDrag;  ///< per second, as the layer's Rigidbody takes it
};
constexpr Settings kLayerSettings{0.6f, 0.1f, 0.1f, 0.05f};
constexpr Settings kBulletDefaults{0.5f, 0.8f, 1.0f, 0.0f};

// The layer turns a drag per second into Bullet's damping factor this way.
float DampingFromDrag(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

// ---- the scenes, as plain data ----

struct BoxSpec {
    Vec3 position;
    Vec3 size;
    float mass;  // 0: kinematic
    int layer;
};
struct JointSpec {
    int a, b;     // indices into the boxes: the joint sits on b, connected to a
    Vec3 anchor;  // in b's local space
};
struct SceneSpec {
    Vec3 floorSize;
    float gravity;
    std::vector<BoxSpec> boxes;
    std::vector<JointSpec> joints;
    int firstWeapon = 0, weaponCount = 0;
    bool partsUnderRoot = false;  // the jointed parts hang under one root object in the layer's scene
};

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
    s.partsUnderRoot = true;
    const Vec3 part(0.3f, 0.3f, 0.3f);
    auto add = [&](const Vec3& p, float mass) {
        s.boxes.push_back({p, part, mass, 0});
        return static_cast<int>(s.boxes.size()) - 1;
    };
    for (int body = 0; body < 5; ++body) {
        const float x0 = -8.0f + 4.0f * static_cast<float>(body);
        const int first = static_cast<int>(s.boxes.size());
        for (int i = 0; i < 5; ++i) add({x0, 1.2f + 0.32f * static_cast<float>(i), 0}, 1.0f);  // spine
        for (int i = 1; i < 5; ++i) s.joints.push_back({first + i - 1, first + i, {0, -0.16f, 0}});
        for (int side : {-1, 1}) {
            int prev = first + 3;  // the shoulder
            for (int i = 1; i <= 3; ++i) {
                const int at = add({x0 + static_cast<float>(side) * 0.32f * static_cast<float>(i), 1.2f + 0.32f * 3, 0}, 0.5f);
                s.joints.push_back({prev, at, {-static_cast<float>(side) * 0.16f, 0, 0}});
                prev = at;
            }
        }
        for (int side : {-1, 1}) {
            int prev = first;
            for (int i = 1; i <= 2; ++i) {
                const int at = add({x0 + static_cast<float>(side) * 0.2f, 1.2f - 0.32f * static_cast<float>(i), 0}, 0.8f);
                s.joints.push_back({prev, at, {0, 0.16f, 0}});
                prev = at;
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

// `count` boxes of 0.5 m and 1 kg over a static floor 100 × 2 × 100 whose top is at y = 0, gravity 9.8: 200
// boxes in stacks that topple into each other, repeated on a square grid of tiles 12 m apart.
SceneSpec BoxesScene(int count) {
    SceneSpec s;
    s.floorSize = Vec3(100, 2, 100);
    s.gravity = 9.8f;
    const int tiles = count / 200;
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(tiles))));
    for (int t = 0; t < tiles; ++t) {
        const float ox = 12.0f * (static_cast<float>(t % side) - 0.5f * static_cast<float>(side - 1));
        const float oz = 12.0f * (static_cast<float>(t / side) - 0.5f * static_cast<float>(side - 1));
        for (int i = 0; i < 200; ++i)
            s.boxes.push_back({{ox + static_cast<float>(i % 10) - 5.0f, 1.0f + 0.6f * static_cast<float>(i / 10),
                                oz + static_cast<float>((i / 10) % 5) - 2.5f},
                               {0.5f, 0.5f, 0.5f}, 1.0f, 0});
    }
    return s;
}

/// Positions of every box after each step, when a run records them.
using Trajectory = std::vector<std::vector<Vec3>>;

// ---- through our layer ----

class ContactCounter final : public engine::Component {
public:
    int enters = 0;
    void OnCollisionEnter(const engine::Collision&) override { ++enters; }
};

/// Moves a weapon each fixed step; the first one also counts the steps.
class WeaponMover final : public engine::Component {
public:
    const SceneSpec* spec = nullptr;
    int index = 0;
    int step = 0;
    WeaponMover() { SetTicks(engine::kTickFixedUpdate); }
    void FixedUpdate() override { GetTransform().SetPosition(WeaponAt(*spec, index, ++step)); }
};

class StepCounter final : public engine::Component {
public:
    int steps = 0;
    StepCounter() { SetTicks(engine::kTickFixedUpdate); }
    void FixedUpdate() override { ++steps; }
};

struct LayerScene {
    std::unique_ptr<engine::TestRuntime> rt;
    std::vector<engine::SceneObject*> objects;
    StepCounter* counter = nullptr;

    LayerScene(const SceneSpec& spec, const Settings& settings) : rt(std::make_unique<engine::TestRuntime>(kStep)) {
        auto& physics = rt->Rt().Get<engine::PhysicsWorld>();
        physics.SetGravity({0, -spec.gravity, 0});
        physics.SetBodyDefaults({settings.friction, settings.sleepLinear, settings.sleepAngular});
        physics.IgnoreLayerCollision(kWeaponLayer, kVoxelLayer);
        counter = rt->Create("Steps")->AddComponent<StepCounter>();
        engine::SceneObject* floor = rt->Create("Floor");
        floor->GetTransform().SetPosition({0, -spec.floorSize.y * 0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize(spec.floorSize);
        engine::SceneObject* root = rt->Create("People");
        for (std::size_t i = 0; i < spec.boxes.size(); ++i) {
            const BoxSpec& b = spec.boxes[i];
            const bool part = spec.partsUnderRoot && static_cast<int>(i) < spec.firstWeapon;
            engine::SceneObject* o = rt->Create("Box", part ? &root->GetTransform() : nullptr);
            o->SetLayer(b.layer);
            o->GetTransform().SetPosition(b.position);
            auto* rb = o->AddComponent<engine::Rigidbody>();
            rb->SetIsKinematic(b.mass == 0.0f);
            if (b.mass > 0.0f) rb->SetMass(b.mass);
            rb->SetAngularDrag(settings.angularDrag);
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
            joint->SetAnchor(j.anchor);
            joint->SetConnectedBody(objects[static_cast<std::size_t>(j.a)]->GetComponent<engine::Rigidbody>());
        }
    }

    /// One frame with one fixed step.
    void Step(Trajectory* record) {
        const int before = counter->steps;
        while (counter->steps == before) rt->Step(1);
        if (record) {
            record->emplace_back();
            for (engine::SceneObject* o : objects) record->back().push_back(o->GetTransform().Position());
        }
    }

    int Awake() const {
        int n = 0;
        for (engine::SceneObject* o : objects) {
            auto* rb = o->GetComponent<engine::Rigidbody>();
            n += !rb->IsKinematic() && !rb->IsSleeping();
        }
        return n;
    }
};

// ---- on Bullet directly ----

/// The pairs that meet: both layers' matrix (weapons and loose pieces apart), never two objects without a body,
/// never two bodies a joint keeps apart.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!btRigidBody::upcast(a) && !btRigidBody::upcast(b)) return false;
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
};

/// The world as the layer sets it up: each bound padded by the distance at which its shape's contacts form
/// (never more than Bullet's threshold) and stretched over the step's motion only for bodies that sweep, and a
/// broadphase slack of 5 mm for moving bounds.
class LayerBoundsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (!(m_forceUpdateAllAabbs || o->isActive())) continue;
            const btCollisionShape& shape = *o->getCollisionShape();
            btVector3 lo, hi;
            shape.getAabb(o->getWorldTransform(), lo, hi);
            const btScalar pad =
                std::min(gContactBreakingThreshold, shape.getContactBreakingThreshold(gContactBreakingThreshold));
            const btVector3 padding(pad, pad, pad);
            lo -= padding;
            hi += padding;
            const btRigidBody* body = btRigidBody::upcast(o);
            if (body && getDispatchInfo().m_useContinuous && !o->isStaticOrKinematicObject() &&
                body->getCcdMotionThreshold() > 0) {
                btVector3 lo2, hi2;
                shape.getAabb(o->getInterpolationWorldTransform(), lo2, hi2);
                lo.setMin(lo2 - padding);
                hi.setMax(hi2 + padding);
            }
            getBroadphase()->setAabb(o->getBroadphaseHandle(), lo, hi, getDispatcher());
        }
    }
};

struct BulletScene {
    const SceneSpec& spec;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LayerBoundsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btBoxShape floorShape;
    btCollisionObject floor;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
    int step = 0;

    BulletScene(const SceneSpec& s, const Settings& settings)
        : spec(s), floorShape(btVector3(s.floorSize.x, s.floorSize.y, s.floorSize.z) * 0.5f) {
        gDbvtMargin = 0.005f;  // the layer's broadphase slack
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -spec.gravity, 0));
        for (std::size_t i = 0; i < spec.boxes.size(); ++i) {
            const BoxSpec& b = spec.boxes[i];
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            const bool kinematic = b.mass == 0.0f;
            btVector3 inertia(0, 0, 0);
            if (!kinematic) shapes.back()->calculateLocalInertia(b.mass, inertia);
            // The layer builds its bodies in its first step, after the weapons' first move.
            const int weapon = static_cast<int>(i) - spec.firstWeapon;
            const Vec3 at = kinematic && weapon >= 0 && weapon < spec.weaponCount ? WeaponAt(spec, weapon, 1) : b.position;
            const btTransform pose(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
            motions.push_back(std::make_unique<btDefaultMotionState>(pose));
            btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : b.mass, motions.back().get(),
                                                          shapes.back().get(), inertia);
            info.m_friction = settings.friction;
            info.m_angularDamping = DampingFromDrag(settings.angularDrag);
            info.m_linearSleepingThreshold = settings.sleepLinear;
            info.m_angularSleepingThreshold = settings.sleepAngular;
            auto rb = std::make_unique<btRigidBody>(info);
            if (kinematic) {
                rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                rb->setActivationState(DISABLE_DEACTIVATION);
            }
            // The same matrix: weapons and loose pieces apart.
            const int group = b.layer == kWeaponLayer ? 2 : b.layer == kVoxelLayer ? 4 : 1;
            const int mask = b.layer == kWeaponLayer ? ~4 : b.layer == kVoxelLayer ? ~2 : -1;
            world.addRigidBody(rb.get(), group, mask);
            bodies.push_back(std::move(rb));
        }
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -spec.floorSize.y * 0.5f, 0)));
        floor.setFriction(settings.friction);
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(&floor, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        floor.forceActivationState(ISLAND_SLEEPING);  // nothing moves it
        // A character joint with its default limits (twist -20° to 70° about x, swing ±40°), its linear axes
        // held hard.
        const float d = engine::math::kDeg2Rad;
        for (const JointSpec& j : spec.joints) {
            btRigidBody& a = *bodies[static_cast<std::size_t>(j.b)];
            btRigidBody& b = *bodies[static_cast<std::size_t>(j.a)];
            const Vec3 at = spec.boxes[static_cast<std::size_t>(j.b)].position + j.anchor;
            const btTransform anchor(btMatrix3x3::getIdentity(), btVector3(at.x, at.y, at.z));
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, a.getWorldTransform().inverse() * anchor,
                                                                      b.getWorldTransform().inverse() * anchor);
            c->setLinearLowerLimit(btVector3(0, 0, 0));
            c->setLinearUpperLimit(btVector3(0, 0, 0));
            c->setAngularLowerLimit(btVector3(-20.0f * d, -40.0f * d, -40.0f * d));
            c->setAngularUpperLimit(btVector3(70.0f * d, 40.0f * d, 40.0f * d));
            for (int axis = 0; axis < 3; ++axis) {
                c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
                c->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
            }
            world.addConstraint(c.get(), true);
            joints.push_back(std::move(c));
        }
    }

    ~BulletScene() {
        for (auto& c : joints) world.removeConstraint(c.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&floor);
    }

    void Step(Trajectory* record) {
        ++step;
        for (int w = 0; w < spec.weaponCount; ++w) {
            const Vec3 p = WeaponAt(spec, w, step);
            motions[static_cast<std::size_t>(spec.firstWeapon + w)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        world.stepSimulation(kStep, 0, kStep);
        if (record) {
            record->emplace_back();
            for (const auto& m : motions) {
                btTransform t;
                m->getWorldTransform(t);
                record->back().emplace_back(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z());
            }
        }
    }

    int Awake() const {
        int n = 0;
        for (const auto& b : bodies) n += !b->isKinematicObject() && b->isActive();
        return n;
    }
};

// ---- the benchmarks ----

/// CPU time of the calling thread, ms: what a run costs, whatever else the machine runs.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct RunResult {
    double ms = 0.0;
    std::vector<Vec3> final;  // every box's position after the last step
    int awake = 0;
};

/// One side: the scene is built untimed, then its 600 steps are timed.
template <class Scene>
RunResult TimedRun(const SceneSpec& spec, const Settings& settings) {
    RunResult r;
    auto scene = std::make_unique<Scene>(spec, settings);
    const double start = ThreadMs();
    for (int s = 0; s < kSteps; ++s) scene->Step(nullptr);
    r.ms = ThreadMs() - start;
    Trajectory last;
    scene->Step(&last);  // one more, untimed, to read the state
    r.final = std::move(last.back());
    r.awake = scene->Awake();
    return r;
}

/// Both sides of a pair in each iteration, taking turns at going first; the counters give each side's mean
/// CPU time, their ratio and whether both ended in the same state.
void Pair(benchmark::State& state, const SceneSpec& spec, const Settings& settings) {
    double layerMs = 0.0, bulletMs = 0.0;
    int runs = 0, awake = 0;
    bool same = true;
    for (auto _ : state) {
        RunResult layer, bullet;
        if (runs % 2 == 0) {
            layer = TimedRun<LayerScene>(spec, settings);
            bullet = TimedRun<BulletScene>(spec, settings);
        } else {
            bullet = TimedRun<BulletScene>(spec, settings);
            layer = TimedRun<LayerScene>(spec, settings);
        }
        layerMs += layer.ms;
        bulletMs += bullet.ms;
        ++runs;
        same = same && layer.final == bullet.final && layer.awake == bullet.awake;
        awake = layer.awake;
        state.SetIterationTime((layer.ms + bullet.ms) / 1000.0);
    }
    state.counters["bodies"] = static_cast<double>(spec.boxes.size());
    state.counters["awake_at_end"] = awake;
    state.counters["layer_ms"] = layerMs / runs;
    state.counters["bullet_ms"] = bulletMs / runs;
    state.counters["ratio"] = layerMs / bulletMs;
    state.counters["same_final_state"] = same ? 1 : 0;
    if (!same) state.SkipWithError("the layer and Bullet ended in different states");
}

/// Both sides of a pair once, step by step: the first step where a position differs fails the benchmark.
void SameState(benchmark::State& state, const SceneSpec& spec, const Settings& settings) {
    for (auto _ : state) {
        Trajectory layer, bullet;
        LayerScene a(spec, settings);
        BulletScene b(spec, settings);
        double awakeSteps = 0.0;
        for (int s = 0; s < kSteps; ++s) {
            a.Step(&layer);
            b.Step(&bullet);
            awakeSteps += a.Awake();
        }
        int firstDiff = -1;
        for (int s = 0; s < kSteps && firstDiff < 0; ++s)
            if (layer[static_cast<std::size_t>(s)] != bullet[static_cast<std::size_t>(s)]) firstDiff = s + 1;
        state.counters["first_differing_step"] = firstDiff;
        state.counters["awake_at_end_layer"] = a.Awake();
        state.counters["awake_at_end_bullet"] = b.Awake();
        state.counters["awake_body_steps"] = awakeSteps;
        if (firstDiff > 0) {
            state.SkipWithError(("the layer and Bullet differ from step " + std::to_string(firstDiff)).c_str());
            break;
        }
    }
}

int Boxes(const benchmark::State& s) { return static_cast<int>(s.range(0)); }
void BM_Boxes(benchmark::State& s) { Pair(s, BoxesScene(Boxes(s)), kLayerSettings); }
void BM_BoxesBulletDefaults(benchmark::State& s) { Pair(s, BoxesScene(Boxes(s)), kBulletDefaults); }
void BM_FightScene(benchmark::State& s) { Pair(s, FightScene(), kLayerSettings); }
void BM_SameState_Boxes(benchmark::State& s) { SameState(s, BoxesScene(Boxes(s)), kLayerSettings); }
void BM_SameState_BoxesBulletDefaults(benchmark::State& s) { SameState(s, BoxesScene(Boxes(s)), kBulletDefaults); }
void BM_SameState_FightScene(benchmark::State& s) { SameState(s, FightScene(), kLayerSettings); }

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(200)->Arg(800)->Arg(3200)->Unit(benchmark::kMillisecond); }
BENCHMARK(BM_SameState_Boxes)->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_SameState_BoxesBulletDefaults)->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_SameState_FightScene)->Unit(benchmark::kMillisecond)->Iterations(1);
// Enough iterations for a steady mean on a busy machine: a 3,200-box pair takes about ten seconds.
BENCHMARK(BM_Boxes)->Apply(Sizes)->UseManualTime()->MinTime(20.0);
BENCHMARK(BM_BoxesBulletDefaults)->Apply(Sizes)->UseManualTime()->MinTime(20.0);
BENCHMARK(BM_FightScene)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(20.0);

}  // namespace
