/*
 * Stores each transform's position, rotation and scale relative to its parent and derives the
 * world values from them. Setters change the local values and mark the subtree dirty; the world
 * matrix is rebuilt and cached when next asked for, pulling in the parents' matrices on the way.
 * World setters convert their input into the parent's space before storing it. SetParent changes
 * the links and notifies the owning SceneObject in a fixed order around them.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Transform::MarkDirty() {
    // A dirty transform's whole subtree is dirty, so the walk stops at the first dirty child.
    if (m_dirty) return;
    m_dirty = true;
    for (Transform* c : m_children) c->MarkDirty();
}

// Bringing a child up to date first brings its parents up to date, so a clean transform never sits
// under a dirty one, which is what MarkDirty relies on. With no rotation or scaling, a child at
// local (1,0,0) under a parent at (10,0,0) ends up at (11,0,0).
const Mat4& Transform::LocalToWorldMatrix() const {
    if (m_dirty) {
        Mat4 local = math::TRS(m_localPosition, m_localRotation, m_localScale);
        m_localToWorld = m_parent ? m_parent->LocalToWorldMatrix() * local : local;
        m_dirty = false;
    }
    return m_localToWorld;
}

// The inverse is computed on each call and not cached. A zero scale anywhere in the chain leaves
// the matrix without a usable inverse.
Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// Changes only the links. Marking the transform dirty and updating the list of roots are left to
// the caller.
void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

// The old parent must have been left first, since this does not remove the transform from it. An
// index past the end means last; a null parent only clears the link.
void Transform::AttachTo(Transform* parent, std::size_t index) {
    m_parent = parent;
    if (parent) {
        index = std::min(index, parent->m_children.size());
        parent->m_children.insert(parent->m_children.begin() + static_cast<std::ptrdiff_t>(index), this);
    }
}

// A transform counts as a child of itself, so SetParent's single test refuses both itself and its
// descendants.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A destroyed object leaves with its tree at the end of the frame: moving it out would skip its calls
    // and its free, and moving a live one under it would free the live one with the tree.
    if (!m_object->IsAlive()) {
        log::Error("Transform: cannot parent '" + m_object->Name() + "': it is destroyed.");
        return;
    }
    if (parent && !parent->Object().IsAlive()) {
        log::Error("Transform: cannot parent '" + m_object->Name() + "' under the destroyed '" +
                   parent->Object().Name() + "'.");
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        log::Error("Transform: cannot parent '" + m_object->Name() + "' under itself or its own child.");
        return;
    }
    Vec3 worldPos;
    Quat worldRot;
    Vec3 worldScale;
    if (worldPositionStays) {
        // Read before the links change, because afterwards these would be computed through the new
        // parent.
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    const bool wasActive = m_object->ActiveInHierarchy();
    DetachFromParent();
    m_object->OnDetachedFromParent();
    AttachTo(parent, parent ? parent->m_children.size() : 0);
    m_object->OnAttachedToParent();
    if (worldPositionStays) {
        if (parent) {
            // Solves for the local values that give the old world ones. An object at world
            // (11,0,0) moved under an unrotated, unscaled parent at (4,0,0) gets local (7,0,0).
            Quat parentRot = parent->Rotation();
            m_localRotation = glm::normalize(glm::inverse(parentRot) * worldRot);
            m_localPosition = parent->InverseTransformPoint(worldPos);
            Vec3 ps = parent->LossyScale();
            // Avoids dividing by a parent scale of about zero: 6 under a scale of 2 becomes 3, but
            // under 0 it stays 6.
            auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
            m_localScale = Vec3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z));
        } else {
            m_localPosition = worldPos;
            m_localRotation = worldRot;
            m_localScale = worldScale;
        }
    }
    // MarkDirty returns at once on a dirty transform, so the flag is cleared to make it walk the
    // children in every case.
    m_dirty = false;
    MarkDirty();
    // The active state is refreshed once the links and local values are final, and OnReparented
    // comes last so that it runs after both.
    m_object->RefreshActiveInHierarchy(wasActive);
    m_object->OnReparented();
}

int Transform::SiblingIndex() const {
    if (!m_parent) return m_object->RootIndex();
    auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
    return static_cast<int>(it - m_parent->m_children.begin());
}

// The index counts the siblings without this one, as it is taken out first: moving A to 2 in A, B,
// C, D gives B, C, A, D. Negative values mean first. World values do not depend on sibling order,
// so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        m_object->SetRootIndex(index);
        return;
    }
    Transform* parent = m_parent;
    DetachFromParent();
    AttachTo(parent, static_cast<std::size_t>(std::max(0, index)));
}

// The index is far beyond a real child count; for a child, AttachTo clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows direct children by name, inactive ones included. Each level takes the first match and
// does not go back: "Arm/Hand" fails if the first Arm has no Hand, even if a second one does. An
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->m_children)
            if (c->m_object->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        // Without this stop, npos + 1 would wrap to 0, the path would never shrink, and the same
        // name would be looked up again one level down.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::SetLocalPosition(const Vec3& p) {
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    m_localRotation = q;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    m_localScale = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    m_localPosition = p;
    m_localRotation = q;
    MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const { return math::ToEuler(m_localRotation); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

// A root's local position is its world position, so no matrix is needed; otherwise the fourth
// column holds the translation.
Vec3 Transform::Position() const {
    if (!m_parent) return m_localPosition;
    return Vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vec3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

// Multiplies the rotations up the chain instead of reading them from the matrix, where scale is
// mixed in.
Quat Transform::Rotation() const {
    Quat q = m_localRotation;
    for (const Transform* t = m_parent; t; t = t->m_parent) q = t->m_localRotation * q;
    return q;
}

void Transform::SetRotation(const Quat& q) {
    // Solves parent * local = q for local; normalizing keeps rounding errors from building up.
    m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * q) : q;
    MarkDirty();
}

Vec3 Transform::EulerAngles() const { return math::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies the scales axis by axis and ignores rotation, so the result is only approximate for a
// rotated child under an unevenly scaled parent.
Vec3 Transform::LossyScale() const {
    Vec3 s = m_localScale;
    for (const Transform* t = m_parent; t; t = t->m_parent) s *= t->m_localScale;
    return s;
}

Vec3 Transform::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 Transform::Up() const { return Rotation() * Vec3(0, 1, 0); }
Vec3 Transform::Forward() const { return Rotation() * Vec3(0, 0, 1); }
void Transform::SetForward(const Vec3& forward) { SetRotation(math::LookRotation(forward, Vec3(0, 1, 0))); }

Vec3 Transform::TransformPoint(const Vec3& p) const { return math::MultiplyPoint(LocalToWorldMatrix(), p); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return math::MultiplyPoint(WorldToLocalMatrix(), p);
}
// Uses rotation alone, so the length is kept whatever the scale; TransformVector goes through the
// full matrix instead.
Vec3 Transform::TransformDirection(const Vec3& d) const { return Rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
Vec3 Transform::TransformVector(const Vec3& v) const { return math::MultiplyVector(LocalToWorldMatrix(), v); }
Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    return math::MultiplyVector(WorldToLocalMatrix(), v);
}

// In Self space the delta is turned but not scaled: after a 90 degree turn about Y, (0,0,1) moves
// the object one unit along world X.
void Transform::Translate(const Vec3& delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (space == Space::Self) SetLocalRotation(glm::normalize(m_localRotation * r));
    else SetRotation(glm::normalize(r * Rotation()));
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    Quat r = math::AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(glm::normalize(m_localRotation * r));
    else SetRotation(glm::normalize(r * Rotation()));
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - Position();
    // A target at the object's own position gives no direction to face, so the rotation is left
    // alone.
    if (math::IsZero(dir)) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

}  // namespace engine
