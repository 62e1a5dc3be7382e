/*
 * Simulates the scene's bodies, colliders and joints with Bullet, reports their contacts and
 * answers ray and overlap queries. Components register here and are marked dirty when they change.
 * Step then calls Sync, which rebuilds what is dirty and takes poses in, advances Bullet, writes
 * poses back and gathers contact events; DeliverContacts hands those to components at a later
 * frame stage. Queries sync first, so they see current transforms. Each built Bullet object points
 * back to a PhysObject record, through which hits and contacts find their collider.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletState.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

using detail::BodyState;
using detail::FromBt;
using detail::JointState;
using detail::PhysObject;
using detail::ToBt;

namespace {

// Points of a manifold farther apart than this are not touching yet (metres).
constexpr float kContactOffset = 0.01f;
// The smallest half extent or radius given to Bullet, so a size or scale of zero still makes a
// usable shape.
constexpr float kMinExtent = 1e-4f;
// Metres a moving bound may move inside the broadphase tree before the tree follows it.
constexpr float kBroadphaseSlack = 0.005f;

const Color kDynamicColour{0.2f, 0.9f, 0.3f, 1.0f};
const Color kSleepingColour{0.55f, 0.6f, 0.55f, 1.0f};
const Color kKinematicColour{0.3f, 0.55f, 1.0f, 1.0f};
const Color kStaticColour{0.95f, 0.95f, 0.95f, 1.0f};
const Color kTriggerColour{1.0f, 0.85f, 0.2f, 1.0f};

// Bullet multiplies velocity by (1 - damping)^dt, so 1 - e^-drag makes it decay as e^(-drag * dt).
// Drag 1 gives damping 0.632, and a step of 0.02 s keeps 0.368^0.02 = 0.98 of the velocity.
// Negative drag counts as zero.
float DampingFromDrag(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

Vec3 Abs(const Vec3& v) { return Vec3(std::abs(v.x), std::abs(v.y), std::abs(v.z)); }

using LayerMasks = std::array<std::uint32_t, 32>;

/// Marks a built shape with its collider's layer and its world's collision matrix, for LayersMeet.
void TagShape(btCollisionShape& shape, const LayerMasks& masks, int layer) {
    // The matrix is kept by address, so a later change to it is seen without tagging again, and
    // the address also tells one world's shapes from another's. The const_cast only satisfies
    // Bullet's pointer type; LayersMeet reads through it and writes nothing.
    shape.setUserPointer(const_cast<LayerMasks*>(&masks));
    shape.setUserIndex(layer);
}

/// Bullet asks this for every pair of shapes inside compounds: a body's colliders may sit on other layers
/// than the body, and each pair of colliders meets only when the matrix lets their own layers meet.
bool LayersMeet(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* masks = static_cast<const LayerMasks*>(a->getUserPointer());
    // A shape without a tag, such as the query sphere of OverlapSphere, meets everything here.
    if (!masks || masks != b->getUserPointer()) return true;
    const int la = a->getUserIndex(), lb = b->getUserIndex();
    if (la < 0 || la > 31 || lb < 0 || lb > 31) return true;
    // Row `la`, bit `lb`. With layers 8 and 9 ignored, row 8 is 0xFFFFFDFF, and shifted right by 9
    // its lowest bit is 0. IgnoreLayerCollision keeps the matrix symmetric, so the order of the
    // two shapes doesn't matter.
    return ((*masks)[static_cast<std::size_t>(la)] >> lb) & 1u;
}

/// The placement of `t` under `top` (an ancestor), from the local values alone: it changes only when
/// something between them moves, never by the body's own motion.
Mat4 PlacementUnder(const Transform& t, const Transform* top) {
    Mat4 m = math::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    // Each parent goes on the left, so a knee under a hip under the body gives hip * knee. The
    // matrix of `top` itself stays out, which is why the body's own motion can't change the
    // result.
    for (const Transform* p = t.Parent(); p && p != top; p = p->Parent())
        m = math::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
}

// Callers pass the lower id first, so a pair has one key whichever side Bullet names first: ids 7
// and 3 give 0x0000000300000007. Sorting by key sorts by the lower id, then by the higher.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

// Null for an object that carries no record, such as the query object of OverlapSphere; callers
// that can meet one check for it.
PhysObject* RecordOf(const btCollisionObject* o) { return o ? static_cast<PhysObject*>(o->getUserPointer()) : nullptr; }

// For a compound the index is Bullet's child index, which matches `colliders` because BuildPart
// fills both in the same order. A single shape ignores the index, since Bullet has no child to
// name there.
Collider* ColliderAt(const PhysObject* o, int index) {
    if (!o || o->colliders.empty()) return nullptr;
    if (!o->compound) return o->colliders.front();
    if (index < 0 || index >= static_cast<int>(o->colliders.size())) return nullptr;
    return o->colliders[static_cast<std::size_t>(index)];
}

// Looks for a second point apart from the first, a third off their line and a fourth off their
// plane. Points skipped on the way coincide with the first or lie on the line, so they can't leave
// the plane and needn't be tested again. A flat quad fails at the last stage.
bool HasVolume(const std::vector<btVector3>& pts) {
    if (pts.size() < 4) return false;
    const btVector3& a = pts[0];
    std::size_t i = 1;
    while (i < pts.size() && (pts[i] - a).length2() < 1e-12f) ++i;
    if (i == pts.size()) return false;
    const btVector3 ab = pts[i] - a;
    std::size_t j = i + 1;
    while (j < pts.size() && ab.cross(pts[j] - a).length2() < 1e-12f) ++j;
    if (j == pts.size()) return false;
    const btVector3 n = ab.cross(pts[j] - a).normalized();
    for (std::size_t k = j + 1; k < pts.size(); ++k)
        if (std::abs(n.dot(pts[k] - a)) > 1e-5f) return true;
    return false;
}

/// A shape for one collider, scaled by its object's world scale; null (error in the log) when it has none.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, btTransform& worldPose) {
    const ColliderShape s = c.Shape();
    const Transform& t = c.Object().GetTransform();
    const Vec3 signedScale = t.LossyScale();
    const Vec3 scale = Abs(signedScale);
    const Quat rot = t.Rotation();
    // The centre takes the signed scale and the sizes take the absolute one, so a mirrored object
    // mirrors where its collider sits without a negative size. With x scale -2, a centre at x 0.5
    // moves to -1 and a box of size 1 gets half extent 1.
    const Vec3 pos = t.Position() + rot * (c.Center() * signedScale);
    worldPose = btTransform(ToBt(rot), ToBt(pos));
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(Abs(s.size * scale) * 0.5f, Vec3(kMinExtent));
            return std::make_unique<btBoxShape>(ToBt(half));
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere can't be stretched, so the largest axis decides: radius 0.5 under scale (1,
            // 2, 1) becomes 1.
            const float r = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            // The radius follows the larger of the two axes across the capsule, and the height
            // follows the axis along it.
            const float other = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z)
                                                                              : std::max(scale.x, scale.y);
            const float r = std::max(std::abs(s.radius) * other, kMinExtent);
            const float h = std::abs(s.height) * scale[axis];
            // Bullet's capsule height runs between the centres of the two caps, without the caps.
            // A height of 2 with radius 0.5 leaves 1; a height below twice the radius leaves 0,
            // which is a sphere.
            const float cylinder = std::max(h - 2.0f * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderShape::Kind::Convex: {
            if (!s.points || s.points->empty()) {
                log::Error("MeshCollider: '" + c.Object().Name() + "' has no vertices; it takes no part in physics.");
                return nullptr;
            }
            std::vector<btVector3> pts;
            pts.reserve(s.points->size());
            for (const Vec3& p : *s.points) {
                // A NaN or infinite vertex would spoil both the volume test and the hull, so it is
                // dropped and the rest are used.
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
                // The signed scale is baked into the points, so a mirrored object gets a mirrored
                // hull.
                pts.push_back(ToBt(p * signedScale));
            }
            if (!HasVolume(pts)) {
                log::Error("MeshCollider: the vertices of '" + c.Object().Name() +
                           "' span no volume; it takes no part in physics.");
                return nullptr;
            }
            btConvexHullComputer hull;
            // The shape is made from the hull's own corners, so inner and repeated vertices add
            // nothing to it. The two zeros ask for no shrinking.
            hull.compute(&pts[0].x(), static_cast<int>(sizeof(btVector3)), static_cast<int>(pts.size()), 0.0f, 0.0f);
            btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
            auto shape = std::make_unique<btConvexHullShape>();
            for (int i = 0; i < hull.vertices.size(); ++i) {
                // `false` puts off the bounds update, which is then done once after the last point
                // instead of for each one.
                shape->addPoint(hull.vertices[i], false);
                lo.setMin(hull.vertices[i]);
                hi.setMax(hull.vertices[i]);
            }
            shape->recalcLocalAabb();
            // The margin lies outside a hull: keep it small against small pieces.
            const btVector3 extent = hi - lo;
            // A tenth of the thinnest extent, at most 4 cm: a hull 0.1 m thin gets 1 cm, and one 1
            // m thick gets 4 cm.
            shape->setMargin(std::min(0.04f, 0.1f * std::max(extent.minAxis() == 0   ? extent.x()
                                                             : extent.minAxis() == 1 ? extent.y()
                                                                                     : extent.z(),
                                                             kMinExtent)));
            // Works out the hull's faces from the points, so it has to come after they are all in.
            shape->initializePolyhedralFeatures();
            return shape;
        }
        case ColliderShape::Kind::None:
            break;
    }
    return nullptr;
}

/// Bullet's world with tighter bounds for the broadphase. Bullet pads every bound by the same 2 cm (the contact
/// breaking threshold) and stretches it over the last step's motion; among small fast pieces (a dummy's
/// voxels are 2 cm spheres) that makes tens of pairs per piece that never touch. Here each bound is padded by
/// the distance at which its shape's contacts can form (the same relative threshold the manifolds use, never
/// more than Bullet's), and only bodies that sweep (continuous detection) cover their motion.
class TightWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            // Sleeping objects keep their last bound. RebuildStatic puts static objects to sleep,
            // so this loop passes them by and Sync calls UpdateBound itself when one moves.
            if (m_forceUpdateAllAabbs || o->isActive()) UpdateBound(*o);
        }
    }

    void UpdateBound(btCollisionObject& o) {
        const btCollisionShape& shape = *o.getCollisionShape();
        btVector3 lo, hi;
        shape.getAabb(o.getWorldTransform(), lo, hi);
        // The relative threshold grows with the shape's reach. With Bullet's 2 cm, a shape whose
        // angular motion disc is 0.5 m gets 1 cm of padding, and one of 3 m would get 6 cm but is
        // held to 2 cm.
        const btScalar pad = std::min(gContactBreakingThreshold, shape.getContactBreakingThreshold(gContactBreakingThreshold));
        const btVector3 padding(pad, pad, pad);
        lo -= padding;
        hi += padding;
        const btRigidBody* body = btRigidBody::upcast(&o);
        if (body && getDispatchInfo().m_useContinuous && !o.isStaticOrKinematicObject() &&
            body->getCcdMotionThreshold() > 0) {
            btVector3 lo2, hi2;
            // During a step the interpolation transform holds the predicted pose, so the joined
            // bound covers the whole path and the sweep finds what lies between.
            shape.getAabb(o.getInterpolationWorldTransform(), lo2, hi2);
            lo.setMin(lo2 - padding);
            hi.setMax(hi2 + padding);
        }
        // A body thrown out of all proportion stops simulating rather than flood the broadphase.
        if (!o.isStaticObject() && (hi - lo).length2() >= btScalar(1e12)) {
            // The diagonal is compared squared, so 1e12 stands for 1e6 metres. Returning here
            // leaves the last sound bound in the broadphase.
            o.setActivationState(DISABLE_SIMULATION);
            log::Warning("Physics: a body's bounds grew past a million metres; it stops moving.");
            return;
        }
        getBroadphase()->setAabb(o.getBroadphaseHandle(), lo, hi, getDispatcher());
    }
};

// Receives Bullet's debug drawing and stores it as lines. It uses `colour` in place of the colour
// Bullet passes, so the caller sets that before each object, and `out` must be set before anything
// is drawn.
struct LineCollector final : btIDebugDraw {
    std::vector<DebugLine>* out = nullptr;
    Color colour{1.0f};
    int mode = DBG_DrawWireframe;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
        out->push_back({FromBt(from), FromBt(to), colour});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char* text) override { log::Warning(std::string("Physics: ") + text); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int m) override { mode = m; }
    int getDebugMode() const override { return mode; }
};

}  // namespace

const ContactPoint& Collision::GetContact(int i) const {
    // Static, so the reference returned for an empty list stays valid after the call.
    static const ContactPoint kNone{};
    if (contacts.empty()) return kNone;
    if (i < 0 || i >= static_cast<int>(contacts.size())) return contacts.front();
    return contacts[static_cast<std::size_t>(i)];
}

std::span<const EnumName> EnumNames<CollisionDetectionMode>::Get() {
    // The numbers are the enumerators' values, so this table has to follow the enum when that
    // changes.
    static constexpr EnumName kNames[] = {
        {0, "Discrete"}, {1, "Continuous"}, {2, "ContinuousDynamic"}, {3, "ContinuousSpeculative"}};
    return kNames;
}

// Keeps the Bullet world and the registries of components. It is also Bullet's overlap filter, so
// it decides which pairs of objects the broadphase passes on.
struct PhysicsWorld::Impl final : btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& o)
        : owner(o), scene(o.m_runtime.Get<SceneWorld>()), dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config) {
        // From here on this callback replaces Bullet's group and mask test. That is why objects
        // are added with the default group and the all mask: layers are judged in
        // needBroadphaseCollision.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
        // These two hooks are process-wide function pointers. Each world installs the same
        // function, and the matrix address on the shapes tells it which world's layers to use.
        gCompoundChildShapePairCallback = &LayersMeet;
        gCompoundCompoundChildShapePairCallback = &LayersMeet;
        // Only moving objects refresh their bounds each step; the world refreshes a static one it moves.
        world.setForceUpdateAllAabbs(false);
        // The slack a moving bound gets in the broadphase tree before the tree is updated: Bullet's 5 cm is
        // more than twice a voxel's radius and pairs every voxel with every neighbour in reach. (Bullet keeps
        // it process-wide; every world here uses this one.)
        gDbvtMargin = kBroadphaseSlack;
    }

    // One touching point, stored once for both receivers. The delivery turns the normal and the
    // impulse round for side b.
    struct RawContact {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        Vec3 point;
        Vec3 normal;  // toward a
        float separation;
        float impulse;
    };
    /// A collider pair touching in one manifold.
    struct Touch {
        std::uint64_t key;
        // Null when the manifold has one collider a side, until Resolved looks both up. Once set,
        // `a` has the lower id.
        Collider* a;
        Collider* b;
        const btPersistentManifold* manifold;
        bool trigger;
    };
    // The touches that share a key, merged into one record a step. A collider that unregisters
    // leaves null here, while the key stays so that the Exit is still found.
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        std::uint32_t first;  // into touches (of the step that found it)
        std::uint32_t count;
    };
    enum class EventKind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool trigger;
        Collider* a;
        Collider* b;
        // A range in `contacts`; empty for Exit.
        std::uint32_t first;
        std::uint32_t count;
    };

    PhysicsWorld& owner;
    SceneWorld& scene;  // outlives the physics world
    // The order of these members matters: the dispatcher takes the address of `config` and the
    // world takes those of the four above it, so they must be built before it and destroyed after
    // it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    TightWorld world;

    // For colliders, bodies and joints, m_registryIndex is the component's slot in its list.
    // RemoveFromRegistry fills a hole with the last entry, so these lists keep no lasting order.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    std::vector<Collider*> statics;            // registered colliders without a body
    std::vector<BodyState*> states;            // of the bodies, in the same order
    std::vector<BodyState*> dynamicOrder;      // dynamic bodies, parents before children
    std::vector<BodyState*> kinematicOrder;
    // The dirty lists hold raw pointers, each once because MarkDirty tests a flag first.
    // Unregistering must take a component out of them.
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<Collider*> dirtyStatics;
    std::vector<Joint*> dirtyJoints;
    // Set when a body is added or rebuilt or an object gets a new parent; RefreshOrder then sorts
    // again.
    bool orderDirty = true;
    // Poses have moved since the broadphase bounds were last brought up to date. SyncTransforms
    // refreshes them before a query.
    bool aabbsStale = false;
    // Colliders and bodies share this counter. It starts at 1 because MarkObject uses 0 for "not
    // exactly one collider".
    std::uint32_t nextId = 1;

    std::vector<Touch> touches;            // of the last step, by pair key
    std::vector<Touch> lastTouches;        // of the step before it, in the dispatcher's order
    std::vector<RawContact> contacts;      // of the pairs with events of the last step
    std::vector<Pair> pairs;               // touching after the last step, by key
    std::vector<Pair> scratchPairs;
    std::vector<Event> events;             // to deliver
    std::vector<std::function<void()>> afterDelivery;  // AfterContacts while delivering
    bool delivering = false;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysObject* a = RecordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysObject* b = RecordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // A body with no solid collider still has a placeholder sphere in Bullet; its empty list
        // keeps that sphere out of all pairs.
        if (!a || !b || a->colliders.empty() || b->colliders.empty()) return false;
        if (!a->body && !b->body) return false;      // static against static
        if (a->body && a->body == b->body) return false;  // a body's own trigger part
        // Some collider of each may meet some collider of the other (LayersMeet sorts out the children).
        if (!(a->meets & b->layers)) return false;
        // Joined bodies that should not collide (Bullet's own constraint ignore list).
        const btCollisionObject* oa = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const btCollisionObject* ob = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return oa->checkCollideWith(ob) && ob->checkCollideWith(oa);
    }

    // ---- registry helpers ----

    template <class T>
    static void RemoveFromRegistry(std::vector<T*>& v, T& item) {
        const std::int32_t i = item.m_registryIndex;
        if (i < 0 || static_cast<std::size_t>(i) >= v.size() || v[static_cast<std::size_t>(i)] != &item) return;
        v[static_cast<std::size_t>(i)] = v.back();
        v[static_cast<std::size_t>(i)]->m_registryIndex = i;
        v.pop_back();
        // Comes last on purpose: when the item is itself the last entry, the line that renumbers
        // the moved entry has just written `i` back into it.
        item.m_registryIndex = -1;
    }
    /// Out of `bodies` and `states` alike (the last one takes its place).
    void RemoveBody(Rigidbody& b) {
        const std::int32_t i = b.m_registryIndex;
        if (i < 0 || static_cast<std::size_t>(i) >= bodies.size() || bodies[static_cast<std::size_t>(i)] != &b) return;
        // `states` must change first, while the index is still valid, and in the same way as
        // `bodies`. Removing A from [A, B, C] leaves [C, B] in both.
        states[static_cast<std::size_t>(i)] = states.back();
        states.pop_back();
        RemoveFromRegistry(bodies, b);
    }

    template <class T>
    static void Erase(std::vector<T*>& v, T* item) {
        // Keeps the order of the rest, unlike RemoveFromRegistry, and does nothing when the item
        // isn't there.
        v.erase(std::remove(v.begin(), v.end(), item), v.end());
    }

    /// Keeps on the Bullet object what the contact gathering reads of it every step: the id of its one collider
    /// (0 when it holds several or none) and whether it is a trigger.
    static void MarkObject(btCollisionObject& object, const PhysObject& o, bool trigger) {
        object.setUserIndex2(!o.compound && o.colliders.size() == 1 ? static_cast<int>(o.colliders.front()->m_id) : 0);
        object.setUserIndex3(trigger ? 1 : 0);
    }

    /// The nearest registered body on the collider's object or a parent, skipping `exclude`.
    static Rigidbody* FindBody(const Collider& c, const Rigidbody* exclude) {
        // m_state is set only while a body is registered, so an unregistered body is passed over
        // and the search goes on upward.
        for (const Transform* t = &c.Object().GetTransform(); t; t = t->Parent()) {
            for (Rigidbody* rb : t->Object().GetComponents<Rigidbody>())
                if (rb != exclude && rb->m_state) return rb;
        }
        return nullptr;
    }

    void RemoveObject(PhysObject& o) {
        if (!o.inWorld) return;
        // Bullet keeps rigid bodies in a list of their own besides the one for all objects, so
        // they must leave by their own call. The record and its shapes survive and can be added
        // again.
        if (o.kind == PhysObject::Kind::BodySolid) world.removeRigidBody(static_cast<btRigidBody*>(o.object));
        else world.removeCollisionObject(o.object);
        o.inWorld = false;
    }

    void DropStatic(Collider& c) {
        if (!c.m_static) return;
        // Out of the world before the delete, because the record owns the Bullet object and the
        // shapes that the world still points at.
        RemoveObject(*c.m_static);
        delete c.m_static;
        c.m_static = nullptr;
        Erase(statics, &c);
    }

    void AttachCollider(Collider& c, Rigidbody* body) {
        c.m_body = body;
        if (body) {
            auto& list = body->m_state->colliders;
            // Sorted by id, so the order of compound children and of the work on them doesn't
            // depend on when each collider was attached.
            list.insert(std::upper_bound(list.begin(), list.end(), &c,
                                         [](const Collider* x, const Collider* y) { return x->m_id < y->m_id; }),
                        &c);
            owner.MarkDirty(*body);
        } else {
            statics.push_back(&c);
            // A flag left over from earlier would make MarkDirty return at once, and the collider
            // would never be built as a static one.
            c.m_dirty = false;
            owner.MarkDirty(c);
        }
    }

    void DetachCollider(Collider& c) {
        if (c.m_body) {
            if (BodyState* st = c.m_body->m_state) {
                Erase(st->colliders, &c);
                // The built shape still contains the collider until Sync rebuilds the body from
                // the shorter list.
                owner.MarkDirty(*c.m_body);
            }
            c.m_body = nullptr;
        }
        DropStatic(c);
        // DropStatic returns early for a collider that was never built, so the lists are cleaned
        // here as well.
        Erase(statics, &c);
        Erase(dirtyStatics, &c);
        c.m_dirty = false;
        c.m_holder = nullptr;
    }

    void DropJointConstraint(Joint& j) {
        JointState* js = j.m_state;
        if (!js || !js->constraint) return;
        // The constraint has to leave the world before it is freed, and both bodies must forget
        // the joint, or DropJointsOf would find it there later.
        world.removeConstraint(js->constraint.get());
        js->constraint.reset();
        for (Rigidbody* b : {js->bodyA, js->bodyB})
            if (b && b->m_state) Erase(b->m_state->joints, &j);
        js->bodyA = js->bodyB = nullptr;
    }

    void DropJointsOf(Rigidbody& b) {
        // A copy, because DropJointConstraint erases from the very list being walked.
        auto list = b.m_state->joints;
        for (Joint* j : list) {
            DropJointConstraint(*j);
            // Queued again, so that Sync rebuilds the joint once its bodies are back in the world.
            owner.MarkDirty(*j);
        }
    }

    // ---- building ----

    void RebuildStatic(Collider& c) {
        c.m_dirty = false;
        if (c.m_static) {
            // Taken out before the old shapes are cleared below, since Bullet still uses them. The
            // record and its Bullet object are used again.
            RemoveObject(*c.m_static);
        } else {
            c.m_static = new PhysObject();
        }
        PhysObject& o = *c.m_static;
        o.kind = PhysObject::Kind::Static;
        o.owner = &c;
        o.body = nullptr;
        o.colliders.clear();
        o.shapes.clear();
        o.compound = false;
        // Sync compares this stored layer with the object's current one to notice a change.
        c.m_layer = c.Object().Layer();
        o.layers = 1u << c.m_layer;
        o.meets = owner.m_layerMasks[static_cast<std::size_t>(c.m_layer)];
        o.lastMatrix = c.Object().GetTransform().LocalToWorldMatrix();
        c.m_holder = nullptr;
        btTransform pose;
        auto shape = BuildShape(c, pose);
        // Without a shape the collider stays listed in `statics` but out of the world, until
        // something marks it dirty again.
        if (!shape) return;
        TagShape(*shape, owner.m_layerMasks, c.m_layer);
        o.shape = shape.get();
        o.shapes.push_back(std::move(shape));
        o.colliders.push_back(&c);
        if (!o.ownedObject) o.ownedObject = std::make_unique<btCollisionObject>();
        o.object = o.ownedObject.get();
        o.object->setCollisionShape(o.shape);
        o.object->setWorldTransform(pose);
        o.object->setInterpolationWorldTransform(pose);
        // The way back from Bullet's object to its collider, for the filter, the contacts and the
        // queries.
        o.object->setUserPointer(&o);
        MarkObject(*o.object, o, c.m_isTrigger);
        o.object->setFriction(owner.m_bodyDefaults.friction);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // A trigger still gets contacts, which Gather turns into events, but the solver doesn't
        // push anything with them.
        if (c.m_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.object->setCollisionFlags(flags);
        world.addCollisionObject(o.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // Static objects stay out of the per-step bounds refresh (see the constructor).
        o.object->forceActivationState(ISLAND_SLEEPING);
        o.inWorld = true;
        c.m_holder = &o;
    }

    struct Built {
        Collider* collider;
        std::unique_ptr<btCollisionShape> shape;
        btTransform pose;  // world
    };

    std::vector<Built> BuildAll(const std::vector<Collider*>& list) const {
        std::vector<Built> out;
        for (Collider* c : list) {
            Built b{c, nullptr, btTransform::getIdentity()};
            b.shape = BuildShape(*c, b.pose);
            if (!b.shape) continue;
            // Reads the cached layer, so RebuildBody refreshes m_layer before it calls this.
            TagShape(*b.shape, owner.m_layerMasks, c->m_layer);
            out.push_back(std::move(b));
        }
        return out;
    }

    /// Fills `part` with the shapes in the body's frame (origin at the centre of mass); a single shape that
    /// sits at the centre of mass turned as the body needs no compound.
    void BuildPart(PhysObject& part, std::vector<Built>& built, const btTransform& bodyFrame, bool single) const {
        part.shapes.clear();
        part.colliders.clear();
        part.shape = nullptr;
        part.compound = false;
        part.layers = part.meets = 0;
        for (const Built& b : built) {
            // The unions answer for the whole part in the broadphase filter: colliders on layers 8
            // and 9 give 0x300, and `meets` holds a bit when at least one of them may meet that
            // layer.
            part.layers |= 1u << b.collider->m_layer;
            part.meets |= owner.m_layerMasks[static_cast<std::size_t>(b.collider->m_layer)];
        }
        if (built.empty()) return;
        // Allowed only when the body's frame sits at the shape's centre and is turned as it,
        // because a lone shape has no offset of its own.
        if (single && built.size() == 1) {
            part.shape = built[0].shape.get();
            part.colliders.push_back(built[0].collider);
            built[0].collider->m_holder = &part;
            built[0].collider->m_childIndex = 0;
            part.shapes.push_back(std::move(built[0].shape));
            return;
        }
        // The flag gives the compound a tree over its children's bounds, here from nine children
        // on; with fewer, they are simply gone through.
        auto compound = std::make_unique<btCompoundShape>(built.size() > 8);
        const btTransform inv = bodyFrame.inverse();
        for (Built& b : built) {
            // Read before the child is added, so it is the index the child is about to get.
            // SyncPlacements uses it later to move that child.
            b.collider->m_childIndex = compound->getNumChildShapes();
            compound->addChildShape(inv * b.pose, b.shape.get());
            part.colliders.push_back(b.collider);
            b.collider->m_holder = &part;
            // Moving the pointer doesn't move the shape, so the raw pointer the compound has just
            // taken stays valid.
            part.shapes.push_back(std::move(b.shape));
        }
        part.compound = true;
        part.shape = compound.get();
        part.shapes.push_back(std::move(compound));
    }

    void RebuildBody(Rigidbody& b) {
        BodyState& st = *b.m_state;
        st.dirty = false;
        orderDirty = true;
        // Joint frames are relative to the old centre of mass, so the joints go first; they are
        // rebuilt against the new body.
        DropJointsOf(b);
        Vec3 velocity = b.m_velocity, angular = b.m_angularVelocity;
        // A built body carries its velocity over from Bullet, where the simulation keeps it. The
        // component's stored value counts for the first build only.
        if (st.rigidBody) {
            velocity = FromBt(st.rigidBody->getLinearVelocity());
            angular = FromBt(st.rigidBody->getAngularVelocity());
        }
        RemoveObject(st.solid);
        RemoveObject(st.trigger);

        Transform& t = b.GetTransform();
        // A requested move that hasn't been carried out yet wins over the transform.
        const Vec3 pos = st.hasMovePosition ? st.movePosition : t.Position();
        const Quat rot = st.hasMoveRotation ? st.moveRotation : t.Rotation();
        std::vector<Collider*> solidList, triggerList;
        st.below.clear();
        st.kinematic = b.m_isKinematic;
        st.ownLayer = b.Object().Layer();
        // When all colliders sit on the body's own object, LayerChanged needs one comparison
        // instead of one for each collider.
        st.ownColliders = std::all_of(st.colliders.begin(), st.colliders.end(),
                                      [&](const Collider* c) { return &c->Object() == &b.Object(); });
        for (Collider* c : st.colliders) {
            c->m_holder = nullptr;
            c->m_layer = c->Object().Layer();
            if (!c->IsAlive()) continue;
            (c->m_isTrigger ? triggerList : solidList).push_back(c);
            if (&c->Object() != &b.Object()) {
                c->m_placement = PlacementUnder(c->GetTransform(), &t);
                c->m_builtScale = c->GetTransform().LossyScale();
                st.below.push_back(c);
            }
        }
        std::vector<Built> solids = BuildAll(solidList), triggers = BuildAll(triggerList);

        // Centre of mass: the volume-weighted centre of the solid shapes, in the body's unscaled frame.
        const btTransform invBody = btTransform(ToBt(rot), ToBt(pos)).inverse();
        Vec3 com(0.0f);
        btVector3 sum(0, 0, 0);
        btScalar weight = 0;
        for (const Built& s : solids) {
            btVector3 lo, hi;
            s.shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 e = hi - lo;
            // The weight is the volume of the shape's bounding box, kept above zero for the
            // division. Boxes of 1 and 3 m³ with centres at x 0 and x 4 give (0 * 1 + 4 * 3) / 4 =
            // 3.
            const btScalar w = std::max(e.x() * e.y() * e.z(), btScalar(1e-9));
            sum += (invBody * s.pose).getOrigin() * w;
            weight += w;
        }
        if (weight > 0) com = FromBt(sum / weight);
        // One shape needs no compound when it is turned as the body (a sphere always is): the body's frame
        // then sits at its centre.
        bool single = solids.size() == 1;
        // A shape on the body's own object is turned as the body already, so only one on a child
        // object needs the test.
        if (single && &solids[0].collider->Object() != &b.Object() &&
            solids[0].shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
            const Quat relative = glm::inverse(rot) * solids[0].collider->GetTransform().Rotation();
            // Without a relative turn w is 1 or -1, as q and -q are the same rotation; hence the
            // inner absolute value.
            single = std::abs(std::abs(relative.w) - 1.0f) < 1e-7f;
        }
        // Bullet takes a body's origin as its centre of mass, so the frame is shifted there. With
        // the body at y 2 and the centre 1 above it, the frame sits at y 3, and WriteBack takes
        // the 1 off again.
        const btTransform frame(ToBt(rot), ToBt(pos + rot * com));
        BuildPart(st.solid, solids, frame, single);
        st.com = com;
        st.solid.kind = PhysObject::Kind::BodySolid;
        st.solid.body = &b;
        st.trigger.kind = PhysObject::Kind::BodyTrigger;
        st.trigger.body = &b;
        // Triggers don't count toward the centre of mass, so they may sit anywhere in the frame
        // and get a compound even when there is just one.
        BuildPart(st.trigger, triggers, frame, false);
        // A collider whose shape failed to build has nothing to move.
        st.below.erase(std::remove_if(st.below.begin(), st.below.end(), [](const Collider* c) { return !c->m_holder; }),
                       st.below.end());

        if (!st.solid.shape) {
            // A body with no solid shape still moves; it just touches nothing.
            auto placeholder = std::make_unique<btSphereShape>(kMinExtent);
            st.solid.shape = placeholder.get();
            st.solid.shapes.push_back(std::move(placeholder));
            st.solid.colliders.clear();
        }
        if (!st.rigidBody) {
            // The mass of 1 is only a start; ApplySettings sets the real one. There is no motion
            // state, as Sync and WriteBack carry the poses themselves.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, st.solid.shape);
            st.rigidBody = std::make_unique<btRigidBody>(info);
        }
        btRigidBody& rb = *st.rigidBody;
        st.solid.object = &rb;
        rb.setCollisionShape(st.solid.shape);
        rb.setUserPointer(&st.solid);
        MarkObject(rb, st.solid, false);
        rb.setFriction(owner.m_bodyDefaults.friction);
        rb.setRestitution(0.0f);
        int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (b.m_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        rb.setWorldTransform(frame);
        rb.setInterpolationWorldTransform(frame);
        // Mass and flags must be right before addRigidBody, which reads them to decide how Bullet
        // files the body.
        ApplySettings(b);
        if (b.m_isKinematic) {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            // Kept from falling asleep, so that a move after a long rest is still picked up.
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // The factors are 0 on frozen axes, so velocity carried over can't leak into an axis
            // that has been frozen since.
            rb.setLinearVelocity(ToBt(velocity) * rb.getLinearFactor());
            rb.setAngularVelocity(ToBt(angular) * rb.getAngularFactor());
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0.0f);
        }
        rb.setInterpolationLinearVelocity(rb.getLinearVelocity());
        rb.setInterpolationAngularVelocity(rb.getAngularVelocity());
        world.addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        if (!b.m_useGravity) rb.setGravity(btVector3(0, 0, 0));
        st.solid.inWorld = true;
        if (st.trigger.shape) {
            if (!st.trigger.ownedObject) st.trigger.ownedObject = std::make_unique<btCollisionObject>();
            st.trigger.object = st.trigger.ownedObject.get();
            st.trigger.object->setCollisionShape(st.trigger.shape);
            st.trigger.object->setUserPointer(&st.trigger);
            MarkObject(*st.trigger.object, st.trigger, true);
            // The trigger colliders form a second object beside the solid body. As a kinematic
            // object without response it moves where Sync puts it and pushes nothing.
            st.trigger.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
            st.trigger.object->setWorldTransform(frame);
            st.trigger.object->setInterpolationWorldTransform(frame);
            world.addCollisionObject(st.trigger.object, btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
            st.trigger.object->forceActivationState(DISABLE_DEACTIVATION);
            st.trigger.inWorld = true;
        }
        if (st.pendingForce != Vec3(0.0f)) rb.applyCentralForce(ToBt(st.pendingForce));
        if (st.pendingTorque != Vec3(0.0f)) rb.applyTorque(ToBt(st.pendingTorque));
        // Cleared once applied, so that the next rebuild doesn't add the same forces again.
        st.pendingForce = st.pendingTorque = Vec3(0.0f);
        // Recorded so the next Sync doesn't take the present pose or scale for a change made from
        // outside.
        st.lastPosition = t.Position();
        st.lastRotation = t.Rotation();
        st.lastScale = t.LossyScale();
        st.placed = true;
        // Covers joints from either end, including those that RebuildJoint gave up on because this
        // body wasn't in the world yet.
        for (Joint* j : joints)
            if (j && (&j->Object() == &b.Object() || j->m_connectedBody.Get() == &b)) owner.MarkDirty(*j);
    }

    /// Mass, gravity, damping, freezes and sweeping on a built body.
    void ApplySettings(Rigidbody& b) {
        btRigidBody& rb = *b.m_state->rigidBody;
        if (b.m_isKinematic) {
            // Mass 0 is Bullet's sign for a body that forces and collisions can't move.
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (!b.m_state->solid.colliders.empty()) rb.getCollisionShape()->calculateLocalInertia(b.m_mass, inertia);
            else inertia = btVector3(1, 1, 1) * (b.m_mass / 6.0f);
            rb.setMassProps(b.m_mass, inertia);
        }
        // Bullet keeps the inertia in world space as well, and that copy has to follow the new
        // mass.
        rb.updateInertiaTensor();
        const std::int32_t k = b.m_constraints;
        // Factor 0 cancels an axis. Constraints of 24, position Z and rotation X, give a linear
        // factor of (1, 1, 0) and an angular one of (0, 1, 1).
        rb.setLinearFactor(btVector3((k & kFreezePositionX) ? 0.0f : 1.0f, (k & kFreezePositionY) ? 0.0f : 1.0f,
                                     (k & kFreezePositionZ) ? 0.0f : 1.0f));
        rb.setAngularFactor(btVector3((k & kFreezeRotationX) ? 0.0f : 1.0f, (k & kFreezeRotationY) ? 0.0f : 1.0f,
                                      (k & kFreezeRotationZ) ? 0.0f : 1.0f));
        rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
        rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
        rb.setDamping(DampingFromDrag(b.m_drag), DampingFromDrag(b.m_angularDrag));
        const PhysicsWorld::BodyDefaults& defaults = owner.m_bodyDefaults;
        // A negative value on the body means that the world's default applies.
        rb.setSleepingThresholds(b.m_sleepLinear >= 0.0f ? b.m_sleepLinear : defaults.sleepLinear,
                                 b.m_sleepAngular >= 0.0f ? b.m_sleepAngular : defaults.sleepAngular);
        int flags = rb.getFlags();
        if (b.m_useGravity) {
            rb.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(ToBt(owner.m_gravity));
        } else {
            // With this flag a later change of the world's gravity passes the body by.
            rb.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
        if (b.m_collisionDetection != CollisionDetectionMode::Discrete && rb.getCollisionShape()) {
            btVector3 lo, hi;
            rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = (hi - lo) * 0.5f;
            // Half the thinnest side decides: half extents of (0.5, 0.1, 0.3) start the sweep once
            // a step moves the body more than 0.1 m, with a core sphere of 0.08 m that stays
            // inside the shape.
            const float minHalf = std::max(std::min({half.x(), half.y(), half.z()}), kMinExtent);
            rb.setCcdMotionThreshold(minHalf);
            rb.setCcdSweptSphereRadius(minHalf * 0.8f);
        } else {
            // A threshold of 0 turns the sweep off, and UpdateBound reads the same value to leave
            // the motion out of the bound.
            rb.setCcdMotionThreshold(0.0f);
            rb.setCcdSweptSphereRadius(0.0f);
        }
    }

    void RebuildJoint(Joint& j) {
        JointState& js = *j.m_state;
        js.dirty = false;
        DropJointConstraint(j);
        Rigidbody* a = nullptr;
        for (Rigidbody* rb : j.Object().GetComponents<Rigidbody>())
            if (rb->m_state && rb->m_state->rigidBody && rb->m_state->solid.inWorld) a = rb;
        // Gives up with the dirty flag already cleared; RebuildBody marks the joint again when a
        // body on its object enters the world.
        if (!a) return;
        Rigidbody* b = j.m_connectedBody.Get();
        // A joint connected to its own body is treated as joined to the world.
        if (b == a) b = nullptr;
        if (b && !(b->m_state && b->m_state->rigidBody && b->m_state->solid.inWorld)) return;  // joins when it does

        const Transform& t = j.GetTransform();
        const Quat rot = t.Rotation();
        Vec3 x(1, 0, 0), y(0, 1, 0);
        float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
        if (auto* cj = dynamic_cast<CharacterJoint*>(&j)) {
            x = math::Normalized(rot * cj->m_axis);
            y = rot * cj->m_swingAxis;
            // This limit goes to the constraint's middle axis, whose angle is only defined between
            // -90 and 90 degrees, so it stops short of that: 120 becomes 85.
            const float s1 = std::min(std::abs(cj->m_swing1Limit), 85.0f);
            const float s2 = std::min(std::abs(cj->m_swing2Limit), 180.0f);
            // Limits given in the wrong order still work: 70 and -20 make the range -20 to 70.
            lo[0] = std::min(cj->m_lowTwistLimit, cj->m_highTwistLimit) * math::kDeg2Rad;
            hi[0] = std::max(cj->m_lowTwistLimit, cj->m_highTwistLimit) * math::kDeg2Rad;
            lo[1] = -s1 * math::kDeg2Rad;
            hi[1] = s1 * math::kDeg2Rad;
            lo[2] = -s2 * math::kDeg2Rad;
            hi[2] = s2 * math::kDeg2Rad;
        } else {
            x = rot * x;
            y = rot * y;
        }
        if (math::SqrMagnitude(x) < 1e-10f) x = Vec3(1, 0, 0);
        Vec3 z = math::Cross(x, y);
        // A swing axis parallel to the twist axis, or of zero length, leaves no cross product, so
        // another axis that is clearly not parallel takes its place.
        if (math::SqrMagnitude(z) < 1e-10f) z = math::Cross(x, std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
        z = math::Normalized(z);
        // Makes the swing axis square to the twist axis. With x (1, 0, 0) and a given y of (1, 1,
        // 0), z is (0, 0, 1) and y becomes (0, 1, 0).
        y = math::Cross(z, x);
        // The constructor takes rows, so the three axes stand in the columns.
        const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        const btTransform jointWorld(basis, ToBt(t.TransformPoint(j.m_anchor)));
        btRigidBody& ra = *a->m_state->rigidBody;
        // The frames come from the poses at this moment, so the present relative pose becomes the
        // zero from which the limits are measured. Each rebuild sets that zero anew.
        const btTransform frameA = ra.getWorldTransform().inverse() * jointWorld;
        std::unique_ptr<btGeneric6DofSpring2Constraint> c;
        if (b) {
            btRigidBody& rbB = *b->m_state->rigidBody;
            const btTransform frameB = rbB.getWorldTransform().inverse() * jointWorld;
            c = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rbB, frameA, frameB);
        } else {
            c = std::make_unique<btGeneric6DofSpring2Constraint>(ra, frameA);
        }
        // Equal lower and upper limits lock an axis, so the anchors stay together. For a joint
        // that is not a CharacterJoint the angular limits are 0 too, which locks the rotation as
        // well.
        c->setLinearLowerLimit(btVector3(0, 0, 0));
        c->setLinearUpperLimit(btVector3(0, 0, 0));
        c->setAngularLowerLimit(btVector3(lo[0], lo[1], lo[2]));
        c->setAngularUpperLimit(btVector3(hi[0], hi[1], hi[2]));
        // Pull the locked linear axes back hard: a soft joint lets limbs stretch visibly under gravity.
        for (int axis = 0; axis < 3; ++axis) {
            // The constraint corrects 80 percent of the remaining error in a step, so a gap of 1
            // cm aims for 8 mm back, and CFM 0 allows no softness.
            c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
            c->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
        }
        // Bullet's flag means the opposite, to disable collisions between the linked bodies, hence
        // the negation.
        world.addConstraint(c.get(), !j.m_enableCollision);
        js.constraint = std::move(c);
        js.bodyA = a;
        js.bodyB = b;
        // Both bodies list the joint, so that rebuilding or removing either one drops the
        // constraint first.
        a->m_state->joints.push_back(&j);
        if (b) b->m_state->joints.push_back(&j);
    }

    void RefreshOrder() {
        if (!orderDirty) return;
        orderDirty = false;
        dynamicOrder.clear();
        kinematicOrder.clear();
        for (BodyState* st : states) (st->kinematic ? kinematicOrder : dynamicOrder).push_back(st);
        auto depth = [](const BodyState* st) {
            int d = 0;
            for (const Transform* t = st->transform->Parent(); t; t = t->Parent()) ++d;
            return d;
        };
        // WriteBack sets world poses in this order. A nested body has to come after its parent, or
        // the parent's move would carry it away from the pose just written. Equal depths go by id,
        // so the order is the same each time.
        std::stable_sort(dynamicOrder.begin(), dynamicOrder.end(), [&](const BodyState* x, const BodyState* y) {
            const int dx = depth(x), dy = depth(y);
            return dx != dy ? dx < dy : x->body->m_id < y->body->m_id;
        });
    }

    void Teleport(btRigidBody& rb, const btTransform& xf) {
        rb.setWorldTransform(xf);
        // Both poses are set, so the jump doesn't count as motion between the two.
        rb.setInterpolationWorldTransform(xf);
        rb.activate(true);
        aabbsStale = true;
    }

    // ---- the step ----

    void Sync() {
        // Components destroyed since the last step leave now; their memory lives until the end of the frame.
        if (scene.PendingDestroys() > 0) {
            // Runs from the end because Unregister moves the last entry, which has been looked at
            // already, into the freed slot.
            for (std::size_t i = colliders.size(); i-- > 0;)
                if (i < colliders.size() && !colliders[i]->IsAlive()) owner.Unregister(*colliders[i]);
            for (std::size_t i = joints.size(); i-- > 0;)
                if (i < joints.size() && !joints[i]->IsAlive()) owner.Unregister(*joints[i]);
            for (std::size_t i = bodies.size(); i-- > 0;)
                if (i < bodies.size() && !bodies[i]->IsAlive()) owner.Unregister(*bodies[i]);
        }

        if (!dirtyBodies.empty()) {
            // The list is taken out first, so whatever is marked during the rebuilds goes into a
            // fresh list and the loop isn't disturbed.
            auto list = std::move(dirtyBodies);
            dirtyBodies.clear();
            for (Rigidbody* b : list)
                if (b->m_state && b->m_state->dirty) RebuildBody(*b);
            aabbsStale = true;
        }
        if (!dirtyStatics.empty()) {
            auto list = std::move(dirtyStatics);
            dirtyStatics.clear();
            for (Collider* c : list)
                if (c->m_dirty && c->m_world && !c->m_body) RebuildStatic(*c);
        }
        if (!dirtyJoints.empty()) {
            // Joints come after the bodies because they need both Bullet bodies in the world, and
            // because RebuildBody marks joints itself.
            auto list = std::move(dirtyJoints);
            dirtyJoints.clear();
            for (Joint* j : list)
                if (j->m_state && j->m_state->dirty) RebuildJoint(*j);
        }

        // Poses in: kinematic bodies follow their transform (Bullet turns the move into a velocity), dynamic
        // bodies whose transform was set are teleported, triggers follow their body, and colliders that moved
        // within their body (a bone under a kinematic root) move in its shape.
        for (BodyState* state : states) {
            BodyState& st = *state;
            Rigidbody* b = st.body;
            // Register marks each new body dirty, so the rebuilds above have given it a Bullet
            // body by now.
            btRigidBody& rb = *st.rigidBody;
            Transform& t = *st.transform;
            if (LayerChanged(st) || t.LossyScale() != st.lastScale) {
                // The nested Sync at the end does the rebuild, which stores the new layer and
                // scale, so the comparison settles on the second pass.
                owner.MarkDirty(*b);
                continue;
            }
            if (!st.below.empty() && !SyncPlacements(*b)) {
                owner.MarkDirty(*b);
                continue;
            }
            if (st.kinematic) {
                // The target is only read here. WriteBack moves the transform to it and clears it
                // after the step, so a frame without a step keeps the request.
                const Vec3 pos = st.hasMovePosition ? st.movePosition : t.Position();
                const Quat rot = st.hasMoveRotation ? st.moveRotation : t.Rotation();
                const btTransform xf(ToBt(rot), ToBt(pos + rot * st.com));
                if (!(xf == rb.getWorldTransform())) rb.setWorldTransform(xf);
            } else if (st.hasMovePosition || st.hasMoveRotation) {
                const Vec3 pos = st.hasMovePosition ? st.movePosition : t.Position();
                const Quat rot = st.hasMoveRotation ? st.moveRotation : t.Rotation();
                // For a dynamic body the request is used up at once: the transform and Bullet both
                // jump to the target.
                st.hasMovePosition = st.hasMoveRotation = false;
                t.SetPositionAndRotation(pos, rot);
                // Read back from the transform instead of copied from `pos`, since going through a
                // parent can round the value and the next comparison must see the same numbers.
                st.lastPosition = t.Position();
                st.lastRotation = t.Rotation();
                Teleport(rb, btTransform(ToBt(rot), ToBt(pos + rot * st.com)));
            } else {
                const Vec3 pos = t.Position();
                const Quat rot = t.Rotation();
                // An exact comparison works because the stored values came from this transform; a
                // difference means that something other than WriteBack moved it.
                if (pos != st.lastPosition || rot != st.lastRotation) {
                    st.lastPosition = pos;
                    st.lastRotation = rot;
                    Teleport(rb, btTransform(ToBt(rot), ToBt(pos + rot * st.com)));
                }
            }
            // The trigger object shares the solid body's frame, so it takes that pose as it is.
            if (st.trigger.inWorld) st.trigger.object->setWorldTransform(rb.getWorldTransform());
        }
        for (Collider* c : statics) {
            PhysObject* o = c->m_static;
            if (!o || !o->inWorld) continue;
            const Mat4& m = c->Object().GetTransform().LocalToWorldMatrix();
            if (c->Object().Layer() != c->m_layer) {
                owner.MarkDirty(*c);
                continue;
            }
            if (m == o->lastMatrix) continue;
            // A new scale changes the shape; a move only the pose.
            const Mat4 prev = o->lastMatrix;
            o->lastMatrix = m;
            // The first three columns are the scaled axes, so their lengths are the scale; moving
            // or turning the object leaves them alone.
            const bool rescaled = glm::length(Vec3(m[0])) != glm::length(Vec3(prev[0])) ||
                                  glm::length(Vec3(m[1])) != glm::length(Vec3(prev[1])) ||
                                  glm::length(Vec3(m[2])) != glm::length(Vec3(prev[2]));
            if (rescaled) {
                owner.MarkDirty(*c);
                continue;
            }
            const Transform& t = c->Object().GetTransform();
            const Quat rot = t.Rotation();
            const Vec3 pos = t.Position() + rot * (c->Center() * t.LossyScale());
            o->object->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
            // The bounds refresh leaves static objects out, so a moved one is updated here or
            // queries and pairs would look for it in its old place.
            world.UpdateBound(*o->object);
        }
        // Layer changes found above rebuild at once.
        if (!dirtyBodies.empty() || !dirtyStatics.empty()) Sync();
        RefreshOrder();
    }

    static bool LayerChanged(const BodyState& st) {
        if (st.ownColliders) return st.object->Layer() != st.ownLayer;
        // Colliders on child objects have layers of their own, so each is compared with the layer
        // it was built with.
        for (const Collider* c : st.colliders)
            if (c->Object().Layer() != c->m_layer) return true;
        return false;
    }

    /// Moves the compound children whose placement under the body changed since they were built; false when
    /// the body must be rebuilt instead (a new scale, or a single shape without a compound).
    bool SyncPlacements(Rigidbody& b) {
        BodyState& st = *b.m_state;
        const Transform& t = b.GetTransform();
        bool moved = false;
        btTransform frameInverse;
        for (Collider* c : st.below) {
            const Mat4 placement = PlacementUnder(c->GetTransform(), &t);
            if (placement == c->m_placement) continue;
            PhysObject* part = c->m_holder;
            // Checked before this child's new placement is stored. The rebuild that follows a
            // false result records all placements again.
            if (!part || !part->compound || c->GetTransform().LossyScale() != c->m_builtScale) return false;
            c->m_placement = placement;
            if (!moved) {
                const Quat rot = t.Rotation();
                // Worked out once, for the first child that moved. It uses the transform, as the
                // child's pose below does, so the body's own motion cancels out. The centre of
                // mass stays as it was built.
                frameInverse = btTransform(ToBt(rot), ToBt(t.Position() + rot * st.com)).inverse();
                moved = true;
            }
            btTransform pose;
            const Transform& ct = c->GetTransform();
            const Quat rot = ct.Rotation();
            pose.setRotation(ToBt(rot));
            pose.setOrigin(ToBt(ct.Position() + rot * (c->Center() * ct.LossyScale())));
            static_cast<btCompoundShape*>(part->shape)->updateChildTransform(c->m_childIndex, frameInverse * pose);
        }
        if (moved) {
            // Woken, because the bounds refresh and the contacts pass over a sleeping body, which
            // would then keep the old shape's contacts.
            st.rigidBody->activate(true);
            aabbsStale = true;
        }
        return true;
    }

    void WriteBack() {
        for (BodyState* state : dynamicOrder) {
            BodyState& st = *state;
            btRigidBody& rb = *st.rigidBody;
            // A sleeping body hasn't moved, so its transform already holds the right pose.
            if (!rb.isActive()) continue;
            // Bullet sleeps a body after a fixed time at rest; one that sleeps sooner is given that time now,
            // so it sleeps after its next step at rest (when its whole island rests too).
            const float delay = st.body->m_sleepDelay;
            // With a delay of 0.5 s and Bullet's usual 2 s, a body at rest for 0.5 s has its timer
            // set to 2 s.
            if (delay < gDeactivationTime && rb.getDeactivationTime() >= delay) rb.setDeactivationTime(gDeactivationTime);
            const btTransform& xf = rb.getWorldTransform();
            const Quat rot = FromBt(xf.getRotation());
            // Takes off the centre of mass offset that RebuildBody added, since the transform sits
            // at the object's origin.
            const Vec3 pos = FromBt(xf.getOrigin()) - rot * st.com;
            Transform& t = *st.transform;
            t.SetPositionAndRotation(pos, rot);
            // Without this record the next Sync would take the simulation's own result for a
            // teleport and wake the body each frame.
            st.lastPosition = t.Position();
            st.lastRotation = t.Rotation();
        }
        for (BodyState* state : kinematicOrder) {
            BodyState& st = *state;
            if (!(st.hasMovePosition || st.hasMoveRotation)) continue;
            Transform& t = *st.transform;
            // The transform follows only now, after the step in which Bullet turned the move into
            // a velocity.
            if (st.hasMovePosition) t.SetPosition(st.movePosition);
            if (st.hasMoveRotation) t.SetRotation(st.moveRotation);
            st.hasMovePosition = st.hasMoveRotation = false;
        }
    }

    /// The colliders of a manifold point between `oa` and `ob`, lower id first (`flipped` when that swapped
    /// them); false when the point names none.
    static bool PointPair(const btManifoldPoint& pt, const PhysObject& oa, const PhysObject& ob, Collider*& a,
                          Collider*& b, bool& flipped) {
        a = ColliderAt(&oa, pt.m_index0);
        b = ColliderAt(&ob, pt.m_index1);
        if (!a || !b || a == b) return false;
        // Bullet may name the two objects in either order. Putting the lower id first keeps the
        // key and the sides steady, and `flipped` tells the caller to turn the normal.
        flipped = a->m_id > b->m_id;
        if (flipped) std::swap(a, b);
        return true;
    }

    /// `t` with its colliders looked up (the common case leaves them to here).
    static Touch& Resolved(Touch& t) {
        // Only manifolds with one collider a side arrive unresolved, so the first collider of each
        // record is the right one.
        if (!t.a) {
            t.a = RecordOf(t.manifold->getBody0())->colliders.front();
            t.b = RecordOf(t.manifold->getBody1())->colliders.front();
            if (t.a->m_id > t.b->m_id) std::swap(t.a, t.b);
        }
        return t;
    }

    /// Appends the touching points of `t` to `contacts`.
    void ReadPoints(const Touch& t) {
        const btPersistentManifold* m = t.manifold;
        const PhysObject& oa = *RecordOf(m->getBody0());
        const PhysObject& ob = *RecordOf(m->getBody1());
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kContactOffset) continue;
            Collider* a = nullptr;
            Collider* b = nullptr;
            bool flipped = false;
            // A manifold can hold points of several collider pairs; those of other pairs are read
            // with their own touch.
            if (!PointPair(pt, oa, ob, a, b, flipped) || a != t.a || b != t.b) continue;
            const Vec3 normal = FromBt(pt.m_normalWorldOnB);
            const Vec3 point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from its second object toward its first, so turning it when
            // the sides were swapped makes it point toward `a`.
            contacts.push_back({t.key, a, b, point, flipped ? -normal : normal, pt.getDistance(), pt.getAppliedImpulse()});
        }
    }

    void Gather() {
        // The touching collider pairs of every manifold, in the dispatcher's order. Manifolds of bodies that
        // sleep keep their place there, so a step that changed nothing gives the same list as the one before.
        touches.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int k = m->getNumContacts();
            if (k == 0) continue;
            // One collider a side (the common case): its ids are on the Bullet objects.
            const int ida = m->getBody0()->getUserIndex2(), idb = m->getBody1()->getUserIndex2();
            // Both ids are above 0 only when each object holds exactly one collider, so no record
            // has to be read.
            if (ida > 0 && idb > 0) {
                bool touching = false;
                for (int p = 0; p < k && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= kContactOffset;
                if (!touching || ida == idb) continue;
                const auto lo = static_cast<std::uint32_t>(std::min(ida, idb)), hi = static_cast<std::uint32_t>(std::max(ida, idb));
                const bool trigger = (m->getBody0()->getUserIndex3() | m->getBody1()->getUserIndex3()) != 0;
                // The colliders stay null until a pair needs its points, which spares the lookup
                // for contacts that merely go on.
                touches.push_back({PairKey(lo, hi), nullptr, nullptr, m, trigger});
                continue;
            }
            const PhysObject* oa = RecordOf(m->getBody0());
            const PhysObject* ob = RecordOf(m->getBody1());
            if (!oa || !ob) continue;
            // Repeats are looked for within this manifold only. The same pair from two manifolds
            // is merged further down by its key.
            const std::size_t first = touches.size();
            for (int p = 0; p < k; ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                if (pt.getDistance() > kContactOffset) continue;
                Collider* a = nullptr;
                Collider* b = nullptr;
                bool flipped = false;
                if (!PointPair(pt, *oa, *ob, a, b, flipped)) continue;
                bool known = false;
                for (std::size_t t = first; t < touches.size() && !known; ++t) known = touches[t].a == a && touches[t].b == b;
                if (!known) touches.push_back({PairKey(a->m_id, b->m_id), a, b, m, a->m_isTrigger || b->m_isTrigger});
                if (!oa->compound && !ob->compound) break;  // one collider a side: one pair
            }
        }
        const bool stays = scene.ContactStayReceivers() > 0;
        events.clear();
        contacts.clear();
        // Compares the unsorted lists, which is cheap. A mere change of order fails the test, but
        // then the merge below finds the same pairs and reports no Enter or Exit.
        bool same = touches.size() == lastTouches.size();
        for (std::size_t i = 0; same && i < touches.size(); ++i)
            same = touches[i].key == lastTouches[i].key && touches[i].trigger == lastTouches[i].trigger;
        if (same && !stays) return;  // the same pairs touch: nothing enters or leaves
        lastTouches = touches;

        // Stable, so that the points of one pair keep the manifold order.
        std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });

        scratchPairs.clear();
        for (std::uint32_t i = 0; i < touches.size();) {
            // Finds the run of touches with the same key: keys 5, 5, 9 give one pair with first 0
            // and count 2, and one with first 2 and count 1.
            std::uint32_t j = i;
            while (j < touches.size() && touches[j].key == touches[i].key) ++j;
            const Touch& t = touches[i];
            scratchPairs.push_back({t.key, t.a, t.b, t.trigger, i, j - i});
            i = j;
        }
        // Points of the pairs that enter (or stay, when someone listens), in manifold and point order.
        auto points = [&](Pair& now, std::uint32_t& first, std::uint32_t& count) {
            first = static_cast<std::uint32_t>(contacts.size());
            for (std::uint32_t t = now.first; t < now.first + now.count; ++t) ReadPoints(Resolved(touches[t]));
            count = static_cast<std::uint32_t>(contacts.size()) - first;
            now.a = touches[now.first].a;
            now.b = touches[now.first].b;
        };
        // Merge with the pairs of the step before: new ones enter, kept ones stay, missing ones exit.
        std::size_t p = 0, q = 0;
        std::uint32_t first = 0, count = 0;
        // Both lists are sorted by key, so one walk is enough. With 3 and 5 before and 5 and 8
        // now, 3 exits, 5 stays and 8 enters.
        while (p < pairs.size() || q < scratchPairs.size()) {
            if (q == scratchPairs.size() || (p < pairs.size() && pairs[p].key < scratchPairs[q].key)) {
                // Exits use the colliders remembered from before, since no manifold is left to
                // read them from; one that unregistered is null by then.
                const Pair& old = pairs[p++];
                events.push_back({EventKind::Exit, old.trigger, old.a, old.b, 0, 0});
            } else if (p == pairs.size() || scratchPairs[q].key < pairs[p].key) {
                Pair& now = scratchPairs[q++];
                points(now, first, count);
                events.push_back({EventKind::Enter, now.trigger, now.a, now.b, first, count});
            } else {
                Pair& now = scratchPairs[q++];
                const Pair& old = pairs[p++];
                // The same colliders as before (one that left took its pairs with it).
                now.a = old.a;
                now.b = old.b;
                // A collider that became a trigger, or stopped being one, ends the old kind of
                // contact and starts the new kind, so Enter and Exit calls stay matched.
                if (now.trigger != old.trigger) {
                    events.push_back({EventKind::Exit, old.trigger, old.a, old.b, 0, 0});
                    points(now, first, count);
                    events.push_back({EventKind::Enter, now.trigger, now.a, now.b, first, count});
                } else if (stays) {
                    points(now, first, count);
                    events.push_back({EventKind::Stay, now.trigger, now.a, now.b, first, count});
                }
            }
        }
        // This step's pairs become the base for the next one, and the old list is kept as storage.
        std::swap(pairs, scratchPairs);
    }

    /// Forgets a collider that leaves: its pairs exit next step without it, pending events lose it.
    void ForgetInContacts(Collider& c) {
        // The entry itself stays, so the next merge still finds its key missing and tells the
        // other collider about the exit.
        for (Pair& p : pairs) {
            if (p.a == &c) p.a = nullptr;
            if (p.b == &c) p.b = nullptr;
        }
        for (Event& e : events) {
            if (e.a == &c) e.a = nullptr;
            if (e.b == &c) e.b = nullptr;
        }
        for (RawContact& r : contacts) {
            if (r.a == &c) r.a = nullptr;
            if (r.b == &c) r.b = nullptr;
        }
    }

    static void Receivers(Collider& self, std::vector<Component*>& out) {
        // A copy, so a handler may add or remove components while the list is being walked. When
        // the body sits on another object, the components there hear of the contact too.
        out = self.Object().Components();
        if (Rigidbody* body = self.m_body; body && body->IsAlive() && &body->Object() != &self.Object()) {
            auto more = body->Object().Components();
            out.insert(out.end(), more.begin(), more.end());
        }
    }

    /// Colliders below an object that moved under another parent join the body they are under now.
    void OnReparented(SceneObject& moved) {
        if (colliders.empty()) return;
        // Depth in the hierarchy may have changed even when no collider changes its body.
        orderDirty = true;  // parents before children
        for (Collider* c : moved.GetComponentsInChildren<Collider>()) {
            if (c->m_world != &owner) continue;
            Rigidbody* now = FindBody(*c, nullptr);
            if (now == c->m_body) continue;  // still the same body's: its placement in it is re-read each step
            // Marks the old body dirty; attaching then marks the new one, so both are rebuilt at
            // the next Sync.
            DetachCollider(*c);
            AttachCollider(*c, now);
        }
    }

    void Deliver() {
        if (events.empty()) return;
        delivering = true;
        DeliverEvents();
        delivering = false;
        // `delivering` is already false here, so an action that calls AfterContacts runs its own
        // action at once.
        auto later = std::move(afterDelivery);
        afterDelivery.clear();
        for (auto& action : later) action();
    }

    void DeliverEvents() {
        // Taken out, so that handlers can't disturb the loop through `events`. A collider that
        // leaves meanwhile isn't cleared from this list; the checks on IsAlive and m_world catch
        // it.
        auto list = std::move(events);
        events.clear();
        std::vector<Component*> receivers;
        for (std::size_t e = 0; e < list.size(); ++e) {
            // Each event is told to both colliders, the one with the lower id first.
            for (int side = 0; side < 2; ++side) {
                const Event& ev = list[e];
                Collider* self = side == 0 ? ev.a : ev.b;
                Collider* other = side == 0 ? ev.b : ev.a;
                // A collider disabled by an earlier handler receives nothing more.
                if (!self || !self->IsAlive() || !self->m_world) continue;
                if (other && !other->IsAlive()) other = nullptr;
                Receivers(*self, receivers);
                if (ev.trigger) {
                    for (Component* r : receivers) {
                        if (!r->IsAlive() || !r->IsActiveAndEnabled()) continue;
                        // Stay calls go only to components that ask for them in their tick mask.
                        if (ev.kind == EventKind::Stay && !(r->TickMask() & kTickContactStay)) continue;
                        // Asked again for each receiver, since the handler before it may have
                        // destroyed the other collider.
                        if (other && !other->IsAlive()) other = nullptr;
                        switch (ev.kind) {
                            case EventKind::Enter: r->OnTriggerEnter(other); break;
                            case EventKind::Stay: r->OnTriggerStay(other); break;
                            case EventKind::Exit: r->OnTriggerExit(other); break;
                        }
                    }
                    continue;
                }
                Collision col;
                col.thisCollider = self;
                col.collider = other;
                col.rigidbody = other ? other->m_body : nullptr;
                // Stored normals point toward `a`, so side b sees them reversed.
                const float sign = side == 0 ? 1.0f : -1.0f;
                for (std::uint32_t i = ev.first; i < ev.first + ev.count && i < contacts.size(); ++i) {
                    const RawContact& rc = contacts[i];
                    col.contacts.push_back({rc.point, rc.normal * sign, rc.separation, self, other});
                    // The sum is the impulse on the receiver: a normal of (0, 1, 0) with impulse 5
                    // gives side a (0, 5, 0) and side b (0, -5, 0).
                    col.impulse += rc.normal * (rc.impulse * sign);
                }
                // A collider without a body counts as standing still.
                const Vec3 vs = self->m_body ? self->m_body->Velocity() : Vec3(0.0f);
                const Vec3 vo = other && other->m_body ? other->m_body->Velocity() : Vec3(0.0f);
                col.relativeVelocity = vo - vs;
                for (Component* r : receivers) {
                    if (!r->IsAlive() || !r->IsActiveAndEnabled()) continue;
                    if (ev.kind == EventKind::Stay && !(r->TickMask() & kTickContactStay)) continue;
                    switch (ev.kind) {
                        case EventKind::Enter: r->OnCollisionEnter(col); break;
                        case EventKind::Stay: r->OnCollisionStay(col); break;
                        case EventKind::Exit: r->OnCollisionExit(col); break;
                    }
                }
            }
        }
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Runtime& runtime) : m_runtime(runtime), m_impl(std::make_unique<Impl>(*this)) {
    // All bits set: each layer collides with every layer until IgnoreLayerCollision clears a pair.
    m_layerMasks.fill(kAllLayers);
    m_impl->world.setGravity(ToBt(m_gravity));
    // Step only queues the contact events. Handlers run at the Contacts stage, outside the
    // simulation.
    runtime.AddHook(FrameStage::Physics, [this] { Step(m_runtime.Time().DeltaTime()); });
    runtime.AddHook(FrameStage::Contacts, [this] { DeliverContacts(); });
    m_impl->scene.SetReparentListener([this](SceneObject& moved) { m_impl->OnReparented(moved); });
}

PhysicsWorld::~PhysicsWorld() {
    // The listener captured this world, so it must be cleared before the world goes.
    if (SceneWorld* scene = m_runtime.TryGet<SceneWorld>()) scene->SetReparentListener({});
    // Components that outlive the world (freed later without calls) must not reach back into it.
    Impl& m = *m_impl;
    // Joints go first, as their constraints refer to the Bullet bodies that are freed in the last
    // loop.
    for (Joint* j : m.joints) {
        m.DropJointConstraint(*j);
        delete j->m_state;
        j->m_state = nullptr;
        j->m_world = nullptr;
        j->m_registryIndex = -1;
    }
    for (Collider* c : m.colliders) {
        m.DropStatic(*c);
        c->m_world = nullptr;
        c->m_body = nullptr;
        c->m_holder = nullptr;
        c->m_registryIndex = -1;
    }
    for (Rigidbody* b : m.bodies) {
        m.RemoveObject(b->m_state->solid);
        m.RemoveObject(b->m_state->trigger);
        delete b->m_state;
        b->m_state = nullptr;
        b->m_world = nullptr;
        b->m_registryIndex = -1;
    }
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    m_gravity = gravity;
    m_impl->world.setGravity(ToBt(gravity));
    // Bullet passes the new gravity only to bodies that are awake, so it is set here on each one
    // that uses it. Waking them lets a resting body react.
    for (Rigidbody* b : m_impl->bodies)
        if (b->m_state->rigidBody && b->m_useGravity && !b->m_isKinematic) {
            b->m_state->rigidBody->setGravity(ToBt(gravity));
            b->m_state->rigidBody->activate(true);
        }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        log::Error("PhysicsWorld: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   " must be 0 to 31; the collision matrix is unchanged.");
        return;
    }
    const auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
    const std::uint32_t before = m_layerMasks[a];
    if (ignore) {
        // Both halves change together, because LayersMeet and the broadphase filter each read one
        // side only.
        m_layerMasks[a] &= ~(1u << layerB);
        m_layerMasks[b] &= ~(1u << layerA);
    } else {
        m_layerMasks[a] |= 1u << layerB;
        m_layerMasks[b] |= 1u << layerA;
    }
    // Checking row `a` is enough since the matrix is symmetric. Stopping here spares a rebuild of
    // the whole world when nothing changed.
    if (before == m_layerMasks[a]) return;
    // Pairs already found were filtered by the old matrix: everything is taken in again.
    for (Rigidbody* body : m_impl->bodies) MarkDirty(*body);
    for (Collider* c : m_impl->statics) MarkDirty(*c);
}

void PhysicsWorld::SetBodyDefaults(const BodyDefaults& defaults) {
    m_bodyDefaults = defaults;
    // Friction and sleep thresholds are copied into Bullet when something is built, so everything
    // has to be built again to pick them up.
    for (Rigidbody* body : m_impl->bodies) MarkDirty(*body);
    for (Collider* c : m_impl->statics) MarkDirty(*c);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // Layers out of range count as not ignored.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !(m_layerMasks[static_cast<std::size_t>(layerA)] & (1u << layerB));
}

void PhysicsWorld::Step(float seconds) {
    Impl& m = *m_impl;
    m.Sync();
    // A paused frame, or a time that isn't finite, skips the simulation but still takes in changes
    // and gathers contacts.
    if (seconds > 0.0f && std::isfinite(seconds)) {
        // With 0 substeps Bullet makes one step of exactly this length, without splitting it or
        // saving up a remainder.
        m.world.stepSimulation(seconds, 0, seconds);
        m.WriteBack();
        // The bounds were taken before the bodies moved in this step, so they lag behind until the
        // next refresh.
        m.aabbsStale = true;
    }
    m.Gather();
}

void PhysicsWorld::DeliverContacts() { m_impl->Deliver(); }

void PhysicsWorld::AfterContacts(std::function<void()> action) {
    if (!action) return;
    // Work asked for by a contact handler waits until all events are out; at other times it runs
    // straight away.
    if (m_impl->delivering) m_impl->afterDelivery.push_back(std::move(action));
    else action();
}

void PhysicsWorld::SyncTransforms() {
    m_impl->Sync();
    if (m_impl->aabbsStale) {
        m_impl->world.updateAabbs();
        m_impl->aabbsStale = false;
    }
}

std::size_t PhysicsWorld::BodyCount() const { return m_impl->bodies.size(); }
std::size_t PhysicsWorld::ColliderCount() const { return m_impl->colliders.size(); }

// ---- registration ----

void PhysicsWorld::Register(Collider& c) {
    if (c.m_world) return;
    Impl& m = *m_impl;
    c.m_world = this;
    // Set before attaching, because the body's collider list is sorted by id.
    c.m_id = m.nextId++;
    c.m_registryIndex = static_cast<std::int32_t>(m.colliders.size());
    m.colliders.push_back(&c);
    m.AttachCollider(c, Impl::FindBody(c, nullptr));
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.m_world != this) return;
    Impl& m = *m_impl;
    // After this the body's list, the static list and the dirty list no longer hold the collider;
    // the next call takes it out of pending events.
    m.DetachCollider(c);
    m.ForgetInContacts(c);
    Impl::RemoveFromRegistry(m.colliders, c);
    c.m_world = nullptr;
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.m_world) return;
    Impl& m = *m_impl;
    b.m_world = this;
    b.m_id = m.nextId++;
    b.m_state = new BodyState();
    // MarkDirty ignores a body whose flag is already set, so it must start clear for the body to
    // be queued.
    b.m_state->dirty = false;
    b.m_state->body = &b;
    b.m_state->transform = &b.GetTransform();
    b.m_state->object = &b.Object();
    b.m_registryIndex = static_cast<std::int32_t>(m.bodies.size());
    m.bodies.push_back(&b);
    m.states.push_back(b.m_state);
    m.orderDirty = true;
    // Colliders below that now belong to this body move over to it.
    for (Collider* c : b.Object().GetComponentsInChildren<Collider>(true)) {
        // FindBody can see this body now that m_state is set. A collider with another body nearer
        // to it stays where it is.
        if (c->m_world != this || Impl::FindBody(*c, nullptr) != &b) continue;
        m.DetachCollider(*c);
        m.AttachCollider(*c, &b);
    }
    MarkDirty(b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b.m_world != this) return;
    Impl& m = *m_impl;
    BodyState* st = b.m_state;
    // Needs m_state, so it runs before that is cleared below.
    m.DropJointsOf(b);
    m.RemoveObject(st->solid);
    m.RemoveObject(st->trigger);
    // A copy, because attaching the colliders elsewhere must not touch the state that is about to
    // be freed.
    auto attached = st->colliders;
    st->colliders.clear();
    // Its colliders join the next body up, or become static.
    b.m_state = nullptr;
    for (Collider* c : attached) {
        c->m_body = nullptr;
        c->m_holder = nullptr;
        if (c->IsAlive() && c->m_world == this) m.AttachCollider(*c, Impl::FindBody(*c, &b));
    }
    // These lists hold raw pointers to the body and its state, so they are cleaned before the
    // state is deleted.
    Impl::Erase(m.dirtyBodies, &b);
    Impl::Erase(m.dynamicOrder, st);
    Impl::Erase(m.kinematicOrder, st);
    m.RemoveBody(b);
    for (Joint* j : m.joints)
        if (j->m_connectedBody.RawUnchecked() == &b || &j->Object() == &b.Object()) MarkDirty(*j);
    delete st;
    b.m_world = nullptr;
}

void PhysicsWorld::Register(Joint& j) {
    if (j.m_world) return;
    Impl& m = *m_impl;
    j.m_world = this;
    j.m_state = new JointState();
    j.m_state->dirty = false;
    j.m_registryIndex = static_cast<std::int32_t>(m.joints.size());
    m.joints.push_back(&j);
    MarkDirty(j);
}

void PhysicsWorld::Unregister(Joint& j) {
    if (j.m_world != this) return;
    Impl& m = *m_impl;
    m.DropJointConstraint(j);
    Impl::Erase(m.dirtyJoints, &j);
    Impl::RemoveFromRegistry(m.joints, j);
    delete j.m_state;
    j.m_state = nullptr;
    j.m_world = nullptr;
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (c.m_world != this) return;
    // A collider on a body is part of the body's shape, so the whole body is rebuilt.
    if (c.m_body) {
        MarkDirty(*c.m_body);
        return;
    }
    if (c.m_dirty) return;
    c.m_dirty = true;
    m_impl->dirtyStatics.push_back(&c);
}

void PhysicsWorld::MarkDirty(Rigidbody& b) {
    if (!b.m_state || b.m_state->dirty) return;
    b.m_state->dirty = true;
    m_impl->dirtyBodies.push_back(&b);
}

void PhysicsWorld::MarkDirty(Joint& j) {
    if (!j.m_state || j.m_state->dirty) return;
    j.m_state->dirty = true;
    m_impl->dirtyJoints.push_back(&j);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
    // A dirty body is left alone, since its rebuild applies the same settings at the next Sync.
    if (b.m_state && b.m_state->rigidBody && !b.m_state->dirty) {
        m_impl->ApplySettings(b);
        b.m_state->rigidBody->activate(true);
    }
}

// ---- queries ----

namespace {

bool WantTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

bool Accept(const Collider* c, std::uint32_t mask, bool triggers) {
    return c && c->IsAlive() && (mask & (1u << c->Object().Layer())) && (triggers || !c->IsTrigger());
}

// Collects ray hits as colliders. With `all` set the ray keeps its full length and every accepted
// hit is stored; otherwise each hit shortens it, so only the nearest remains.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    std::uint32_t mask;
    bool triggers;
    bool all;
    struct Found {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    std::vector<Found> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysObject* o = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!o || o->colliders.empty()) return false;
        // Looks at whole objects, so the mask isn't tested here: colliders of one body can sit on
        // several layers. Accept judges each collider.
        return triggers || o->kind != PhysObject::Kind::BodyTrigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysObject* o = RecordOf(r.m_collisionObject);
        // For a compound, Bullet gives the index of the child that was hit in the triangle index.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderAt(o, index);
        // Returning the present fraction leaves the ray as long as it was, so it passes through a
        // refused collider.
        if (!Accept(c, mask, triggers)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            found.push_back({c, r.m_hitFraction, n});
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        found.assign(1, {c, r.m_hitFraction, n});
        return r.m_hitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    std::uint32_t mask;
    bool triggers;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysObject* o = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!o || o->colliders.empty()) return false;
        return triggers || o->kind != PhysObject::Kind::BodyTrigger;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the query as either side, so the collider is read from whichever side is
        // not the query.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const PhysObject* o = RecordOf(firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject());
        Collider* c = ColliderAt(o, firstIsQuery ? index1 : index0);
        // Called for each contact point, so a collider can be added more than once; OverlapSphere
        // removes the repeats.
        if (Accept(c, mask, triggers)) found.push_back(c);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    auto all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    // The nearest of all hits (RaycastAll sorts them).
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    const float len = math::Magnitude(direction);
    // Written as negated comparisons so that NaN fails them too and gives an empty result.
    if (!(len > math::kEpsilon) || !(maxDistance > 0.0f)) return out;
    SyncTransforms();
    // An infinite distance would put the end of the ray out of reach of arithmetic, so rays stop
    // at a million metres.
    const float reach = std::min(maxDistance, 1e6f);
    const Vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback cb;
    cb.mask = layerMask;
    cb.triggers = WantTriggers(triggers, m_queriesHitTriggers);
    cb.all = true;
    m_impl->world.rayTest(from, to, cb);
    // Bullet reports hits in tree order. Equal distances go by id, so the result doesn't depend on
    // that order.
    std::stable_sort(cb.found.begin(), cb.found.end(), [](const RayCallback::Found& a, const RayCallback::Found& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->m_id < b.collider->m_id;
    });
    out.reserve(cb.found.size());
    for (const auto& f : cb.found) {
        RaycastHit h;
        h.collider = f.collider;
        h.rigidbody = f.collider->AttachedRigidbody();
        // The fraction is a share of the capped ray: 0.25 of a reach of 40 m is 10 m.
        h.distance = f.fraction * reach;
        h.point = origin + dir * h.distance;
        h.normal = math::Normalized(FromBt(f.normal));
        out.push_back(std::move(h));
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    // Refuses negative, NaN and infinite radii; zero is raised to the minimum extent and acts
    // almost as a point.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
    SyncTransforms();
    btSphereShape sphere(std::max(radius, kMinExtent));
    // Carries no record and an untagged shape, so LayersMeet lets it touch every layer and the
    // mask is applied in Accept.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb;
    cb.query = &query;
    cb.mask = layerMask;
    cb.triggers = WantTriggers(triggers, m_queriesHitTriggers);
    m_impl->world.contactTest(&query, cb);
    // Sorting brings repeats of a collider together, which unique needs, and gives the result a
    // fixed order by id.
    std::sort(cb.found.begin(), cb.found.end(), [](const Collider* a, const Collider* b) { return a->m_id < b->m_id; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    return cb.found;
}

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) {
    SyncTransforms();
    LineCollector drawer;
    drawer.out = &out;
    m_impl->world.setDebugDrawer(&drawer);
    auto draw = [&](const PhysObject& o, const Color& colour) {
        // Skips the placeholder sphere of a body that has no solid collider.
        if (!o.inWorld || o.colliders.empty()) return;
        drawer.colour = colour;
        m_impl->world.debugDrawObject(o.object->getWorldTransform(), o.shape, btVector3(colour.r, colour.g, colour.b));
    };
    for (Rigidbody* b : m_impl->bodies) {
        const BodyState& st = *b->m_state;
        const bool asleep = st.rigidBody && st.rigidBody->getActivationState() == ISLAND_SLEEPING;
        draw(st.solid, b->m_isKinematic ? kKinematicColour : asleep ? kSleepingColour : kDynamicColour);
        draw(st.trigger, kTriggerColour);
    }
    for (Collider* c : m_impl->statics)
        if (c->m_static) draw(*c->m_static, c->m_isTrigger ? kTriggerColour : kStaticColour);
    // The collector lives on this call's stack, so Bullet must not keep its address.
    m_impl->world.setDebugDrawer(nullptr);
}

}  // namespace engine
