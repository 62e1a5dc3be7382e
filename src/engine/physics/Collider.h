#pragma once
// Colliders: shapes on scene objects. A collider joins the nearest Rigidbody on its object or a parent (the
// body's compound); without one it is static and follows its transform, re-read before every step. One on an
// object below its body's follows its place in the body the same way (a bone under a kinematic root), and one
// moved under another parent belongs to the body it is under now.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysObject;
}

/// The geometry a collider gives the world, in its object's local space before scale.
struct ColliderShape {
    enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, Convex };
    Kind kind = Kind::None;
    Vec3 size{1.0f};                          ///< box: full edge lengths
    float radius = 0.5f;                      ///< sphere, capsule
    float height = 2.0f;                      ///< capsule: end to end, caps included
    int direction = 1;                        ///< capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vec3>* points = nullptr;  ///< convex: hull points (local)
};

/// Base of every collider. Enabled and on an active object it takes part in the simulation and the queries;
/// its layer is its object's layer. Changes made at run time take effect at the next step or query.
class Collider : public Component {
public:
    ~Collider() override;
    static void Describe(TypeBuilder<Collider>& t);

    /// A trigger reports overlaps (OnTrigger*) instead of colliding; settable at run time.
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in local units (scaled with the object).
    const Vec3& Center() const { return m_center; }
    void SetCenter(const Vec3& center);
    /// The body this collider belongs to: the nearest Rigidbody on its object or a parent, or nullptr for a
    /// static collider.
    Rigidbody* AttachedRigidbody() const;

    /// The geometry (the world reads it when it builds the collider).
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    /// Tells the world that the shape's geometry changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    Vec3 m_center{0.0f};
    bool m_isTrigger = false;

    // Kept by the world while registered.
    PhysicsWorld* m_world = nullptr;
    Rigidbody* m_body = nullptr;                  // the body whose compound holds it
    detail::PhysObject* m_static = nullptr;       // its own object when static
    detail::PhysObject* m_holder = nullptr;       // the object whose shape holds it now (after a build)
    std::uint32_t m_id = 0;                       // registration order: the fixed order of contacts
    std::int32_t m_registryIndex = -1;
    std::int32_t m_layer = -1;                    // its object's layer when it was last built
    std::int32_t m_childIndex = 0;                // its child in its holder's compound
    Vec3 m_builtScale{1.0f};                      // the world scale its shape was built with
    Mat4 m_placement{1.0f};                       // its placement under its body's object when last built
    bool m_dirty = false;                        // a static collider waiting for a rebuild
};

/// An axis-aligned box in the object's local space.
class BoxCollider final : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& t);
    /// Full edge lengths in local units (default 1 × 1 × 1).
    const Vec3& Size() const { return m_size; }
    void SetSize(const Vec3& size);
    ColliderShape Shape() const override;

private:
    Vec3 m_size{1.0f};
};

/// A sphere; its radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& t);
    /// Local units (default 0.5).
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float m_radius = 0.5f;
};

/// A capsule along a local axis.
class CapsuleCollider final : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    /// End to end, caps included (never less than twice the radius).
    float Height() const { return m_height; }
    void SetHeight(float height);
    /// 0 = x, 1 = y (default), 2 = z.
    int Direction() const { return m_direction; }
    void SetDirection(int direction);
    ColliderShape Shape() const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

/// A convex hull around a set of points (for example a baked mesh's vertices), built at run time.
class MeshCollider final : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& t);
    /// The points the hull wraps, local units; fewer than four points that span a volume give no collider
    /// (an error in the log).
    const std::vector<Vec3>& Vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vec3> vertices);
    ColliderShape Shape() const override;

private:
    std::vector<Vec3> m_vertices;
};

}  // namespace engine
