#pragma once
// Bullet objects behind the physics components; included only from engine/physics.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// One Bullet collision object: a body's solid part, a body's trigger part, or a static collider.
struct PhysObject {
    enum class Kind : std::uint8_t { BodySolid, BodyTrigger, Static };
    Kind kind = Kind::Static;
    btCollisionObject* object = nullptr;                     // a btRigidBody for BodySolid
    std::unique_ptr<btCollisionObject> ownedObject;
    btCollisionShape* shape = nullptr;                       // the top shape
    std::vector<std::unique_ptr<btCollisionShape>> shapes;   // every shape it owns
    std::vector<Collider*> colliders;                        // by compound child index (one when not compound)
    Rigidbody* body = nullptr;                               // null for a static collider
    Collider* owner = nullptr;                               // the collider of a static object
    std::uint32_t layers = 0;                                // a bit for the layer of each of its colliders
    std::uint32_t meets = 0;                                 // the layers any of its colliders collides with
    bool compound = false;
    bool inWorld = false;
    // Static: the world matrix and centre offset last taken in.
    Mat4 lastMatrix{0.0f};
};

struct BodyState {
    // The component and what the step reads of it every time, kept here so the step touches little memory.
    Rigidbody* body = nullptr;
    Transform* transform = nullptr;       // the body object's
    const SceneObject* object = nullptr;
    int ownLayer = -1;                    // the object's layer when every collider sits on it (ownColliders)
    bool ownColliders = false;
    bool kinematic = false;               // as last built
    PhysObject solid;
    std::unique_ptr<btRigidBody> rigidBody;
    PhysObject trigger;                   // in the world only while the body has trigger colliders
    std::vector<Collider*> colliders;     // every collider attached, by registration order
    std::vector<Collider*> below;         // the built ones on objects below the body's own: they may move in it
    std::vector<Joint*> joints;           // joints that use this body
    Vec3 com{0.0f};                       // centre of mass in the body's unscaled local frame
    Vec3 lastPosition{0.0f};              // the transform's pose as last taken in or written out
    Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lastScale{1.0f};                 // the body object's world scale its shapes were built with
    Vec3 movePosition{0.0f};
    Quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 pendingForce{0.0f};              // forces added before the body was first built
    Vec3 pendingTorque{0.0f};
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool placed = false;                  // taken in at least once since it was (re)built
    bool dirty = true;
};

struct JointState {
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    bool dirty = true;
};

}  // namespace engine::detail
