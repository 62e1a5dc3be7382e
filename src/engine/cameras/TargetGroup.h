#pragma once
// A weighted group of objects that a virtual camera frames: its own object is the follow or look-at target, and
// each frame (before the cameras update) that object moves to the centre of the members' weighted bounds.
//
// Members are an ordered list of {object, weight, radius}. Adding always appends a new entry, also for an object
// that is a member already; looking an object up finds its last entry; removing an object removes that last
// entry only, and removing an object that is not a member changes nothing. Entries stay editable by index.
//
// Weighted bounds: each member with a weight above 0 whose object is alive is a sphere of its radius at its
// position, both drawn toward the members' weighted mean position by weight / the largest weight, so a member
// fading to weight 0 shrinks into the centre and then drops out. Weight 0 contributes nothing.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;
class Transform;

class TargetGroup final : public Component {
public:
    struct Target {
        Handle<SceneObject> target;
        float weight = 1.0f;
        float radius = 0.0f;  ///< world units around the object's position

        static void Describe(TypeBuilder<Target>& t);
    };

    static void Describe(TypeBuilder<TargetGroup>& t);

    /// Appends an entry for `member`'s object.
    void AddMember(Transform& member, float weight, float radius);
    /// The index of `member`'s last entry; -1 when it has none.
    int FindMember(const Transform& member) const;
    /// Removes `member`'s last entry; nothing when it has none.
    void RemoveMember(const Transform& member);
    /// The entries in order (weights and radii may be changed by index).
    std::vector<Target>& Targets() { return m_targets; }
    const std::vector<Target>& Targets() const { return m_targets; }

    /// True when no member counts (none alive with a weight above 0).
    bool IsEmpty() const;
    /// The weighted bounds as a sphere (centre and radius, world units); false when the group is empty.
    bool BoundingSphere(Vec3& centre, float& radius) const;
    /// Drops the entries whose object is gone, then moves this object to the centre of the weighted bounds now
    /// (an empty group stays where it is). The camera stage does it every frame.
    void UpdatePosition();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Target> m_targets;
};

}  // namespace engine
