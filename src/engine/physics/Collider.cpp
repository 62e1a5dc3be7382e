/*
 * Keeps the editable shape data of the colliders and tells the physics world when it changes.
 * Enabling registers a collider with the world, while disabling or destroying it unregisters it if
 * m_world is set. The setters store a value and go through ShapeChanged, which marks the collider
 * dirty. The geometry itself leaves through Shape, which packs the current fields into a
 * ColliderShape for the world to read.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace engine {

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Name("Engine.Physics.Collider").Base<Component>();
    t.Field("m_isTrigger", &Collider::m_isTrigger);
    t.Field("m_center", &Collider::m_center);
}

Collider::~Collider() {
    // A collider destroyed while still registered must leave the world here, or the world would
    // keep a reference to a dead object.
    if (m_world) m_world->Unregister(*this);
}

void Collider::OnEnable() { Rt().Get<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (m_world) m_world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // An unchanged value returns early, so setting the same flag each frame causes no rebuild.
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    if (m_center == center) return;
    m_center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // While registered, the body recorded by the world is the answer, even if it is null for a
    // static collider. Otherwise the hierarchy is searched, and only for a live component, since
    // the search goes through its object.
    if (m_world) return m_body;
    return IsAlive() ? Object().GetComponentInParent<Rigidbody>(true) : nullptr;
}

void Collider::ShapeChanged() {
    // Without a world there is nothing to mark; the new values stay in the fields, where Shape
    // picks them up later.
    if (m_world) m_world->MarkDirty(*this);
}

// ---- shapes ----

namespace {
// A run-time size that is not a finite number is refused: it would poison the simulation.
bool Finite(float v, const Collider& c, const char* what) {
    if (std::isfinite(v)) return true;
    log::Warning(std::string("Collider: ") + what + " of '" + c.Object().Name() +
                 "' must be a finite number; kept the previous value.");
    return false;
}
}  // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Name("Engine.Physics.BoxCollider").Base<Collider>();
    t.Field("m_size", &BoxCollider::m_size);
}

void BoxCollider::SetSize(const Vec3& size) {
    // One test on the sum covers all three axes: a NaN or an infinity in one of them carries
    // through, and infinity plus minus infinity gives NaN.
    if (!Finite(size.x + size.y + size.z, *this, "the size") || size == m_size) return;
    m_size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    // Only the fields that belong to the kind are filled in; the rest keep their defaults and say
    // nothing about this collider.
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = m_size;
    return s;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Name("Engine.Physics.SphereCollider").Base<Collider>();
    t.Field("m_radius", &SphereCollider::m_radius);
}

void SphereCollider::SetRadius(float radius) {
    // The finite test has to come first: NaN never equals the old radius, so the comparison alone
    // would store it.
    if (!Finite(radius, *this, "the radius") || radius == m_radius) return;
    m_radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = m_radius;
    return s;
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Name("Engine.Physics.CapsuleCollider").Base<Collider>();
    t.Field("m_radius", &CapsuleCollider::m_radius);
    t.Field("m_height", &CapsuleCollider::m_height);
    t.Field("m_direction", &CapsuleCollider::m_direction);
}

void CapsuleCollider::SetRadius(float radius) {
    if (!Finite(radius, *this, "the radius") || radius == m_radius) return;
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!Finite(height, *this, "the height") || height == m_height) return;
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Checked before storing, so m_direction holds 0, 1 or 2 after each call, provided it did
    // before.
    if (direction < 0 || direction > 2) {
        log::Warning("CapsuleCollider: direction of '" + Object().Name() +
                     "' must be 0 (x), 1 (y) or 2 (z); kept the previous value.");
        return;
    }
    if (direction == m_direction) return;
    m_direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = m_radius;
    s.height = m_height;
    s.direction = m_direction;
    return s;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.Name("Engine.Physics.MeshCollider").Base<Collider>();
    t.Field("m_vertices", &MeshCollider::m_vertices);
}

void MeshCollider::SetVertices(std::vector<Vec3> vertices) {
    // Takes over the caller's vector without comparing it to the old one, so even identical points
    // mark the collider dirty.
    m_vertices = std::move(vertices);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Convex;
    // Borrowed, not copied: the pointer is valid only while this collider lives, and it shows the
    // new points after a later SetVertices.
    s.points = &m_vertices;
    return s;
}

}  // namespace engine
