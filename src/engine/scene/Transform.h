#pragma once
// Placement of a scene object: local position, rotation and scale under an ordered parent.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_object(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *m_object; }

    // Hierarchy
    Transform* Parent() const { return m_parent; }
    /// Reparents; with `worldPositionStays` the world pose is kept, otherwise the local values are.
    /// A null parent means the scene root. Parenting under itself or a descendant, moving a destroyed object or
    /// parenting under one is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return m_children.size(); }
    /// Child at `index` in sibling order, or nullptr when out of range.
    Transform* GetChild(std::size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return m_children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;  ///< true for itself too
    Transform* Root();
    /// Finds a descendant by a '/'-separated path of names ("Body/Hand_L"); nullptr when missing.
    Transform* Find(std::string_view path) const;

    // Local placement
    const Vec3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vec3& p);
    const Quat& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quat& q);
    const Vec3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vec3& s);
    /// Degrees, turned about z, then x, then y; each in [0, 360).
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

    // World placement
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    /// World scale, approximate under rotated non-uniform parents.
    Vec3 LossyScale() const;

    Vec3 Right() const;
    Vec3 Up() const;
    Vec3 Forward() const;
    void SetForward(const Vec3& forward);

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    /// Direction only: rotation, no scale.
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;
    /// Rotation and scale, no translation.
    Vec3 TransformVector(const Vec3& v) const;
    Vec3 InverseTransformVector(const Vec3& v) const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    /// Rotates by Euler angles in degrees (z, then x, then y).
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    /// Turns +z toward `target` with +y as close to `worldUp` as possible.
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

private:
    friend class SceneObject;
    friend class SceneWorld;
    void MarkDirty();
    void DetachFromParent();
    void AttachTo(Transform* parent, std::size_t index);

    SceneObject* m_object;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition{0.0f};
    Quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 m_localScale{1.0f};
    mutable Mat4 m_localToWorld{1.0f};
    mutable bool m_dirty = true;
};

}  // namespace engine
