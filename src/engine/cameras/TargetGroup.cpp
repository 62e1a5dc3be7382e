/*
 * Reduces a list of weighted objects to one sphere and keeps the group's own object at its centre,
 * so cameras can follow or aim at that object like any other. BoundingSphere does the work from
 * live member positions and caches nothing; UpdatePosition applies its centre. The group registers
 * with the camera system only while enabled.
 */
#include "engine/cameras/TargetGroup.h"

#include <algorithm>

#include "engine/cameras/CameraSystem.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"

namespace engine {

using namespace math;

void TargetGroup::Target::Describe(TypeBuilder<Target>& t) {
    t.Name("Engine.Cameras.TargetGroup.Target");
    t.Field("target", &Target::target);
    t.Field("weight", &Target::weight);
    t.Field("radius", &Target::radius);
}

void TargetGroup::Describe(TypeBuilder<TargetGroup>& t) {
    t.Name("Engine.Cameras.TargetGroup").Base<Component>();
    t.Field("m_targets", &TargetGroup::m_targets);
}

void TargetGroup::AddMember(Transform& member, float weight, float radius) {
    m_targets.push_back(Target{Handle<SceneObject>(&member.Object()), weight, radius});
}

// Searches from the back: with entries A, B, A, looking for A gives index 2, which is also the one
// RemoveMember erases.
int TargetGroup::FindMember(const Transform& member) const {
    for (int i = static_cast<int>(m_targets.size()) - 1; i >= 0; --i)
        if (m_targets[static_cast<std::size_t>(i)].target.Get() == &member.Object()) return i;
    return -1;
}

void TargetGroup::RemoveMember(const Transform& member) {
    const int index = FindMember(member);
    if (index >= 0) m_targets.erase(m_targets.begin() + index);
}

// Uses the same test as BoundingSphere, so the two agree on which members count.
bool TargetGroup::IsEmpty() const {
    return std::none_of(m_targets.begin(), m_targets.end(),
                        [](const Target& t) { return t.weight > 0.0f && t.target.Get(); });
}

// Example: members at x = 0 (weight 1) and x = 10 (weight 0.5), both of radius 1, have their mean
// at 3.33. The second is drawn in to x = 6.67 with radius 0.5, the box spans -1 to 7.17, and the
// result is centre 3.08, radius 4.08.
bool TargetGroup::BoundingSphere(Vec3& centre, float& radius) const {
    float maxWeight = 0.0f, weightSum = 0.0f;
    Vec3 mean(0.0f);
    for (const Target& t : m_targets) {
        const SceneObject* object = t.target.Get();
        if (!object || !(t.weight > 0.0f)) continue;
        maxWeight = std::max(maxWeight, t.weight);
        weightSum += t.weight;
        mean += object->GetTransform().Position() * t.weight;
    }
    // Returns before the divisions by weightSum and maxWeight, leaving both outputs untouched.
    if (!(weightSum > 0.0f)) return false;
    mean /= weightSum;
    // Each member's sphere, drawn toward the mean by its share of the largest weight; the box around them.
    Vec3 lo(0.0f), hi(0.0f);
    bool first = true;
    std::vector<std::pair<Vec3, float>> spheres;
    for (const Target& t : m_targets) {
        const SceneObject* object = t.target.Get();
        if (!object || !(t.weight > 0.0f)) continue;
        const float share = t.weight / maxWeight;
        const Vec3 p = mean + (object->GetTransform().Position() - mean) * share;
        const float r = std::max(0.0f, t.radius) * share;
        spheres.emplace_back(p, r);
        const Vec3 a = p - Vec3(r), b = p + Vec3(r);
        lo = first ? a : glm::min(lo, a);
        hi = first ? b : glm::max(hi, b);
        first = false;
    }
    centre = (lo + hi) * 0.5f;
    radius = 0.0f;
    // Measured to the drawn-in spheres rather than the box corners, which would give a larger
    // radius.
    for (const auto& [p, r] : spheres) radius = std::max(radius, Distance(p, centre) + r);
    return true;
}

void TargetGroup::UpdatePosition() {
    // Erasing shifts later entries down, so an index held from an earlier frame may name another
    // member.
    std::erase_if(m_targets, [](const Target& t) { return !t.target.Get(); });
    Vec3 centre;
    float radius = 0.0f;
    if (BoundingSphere(centre, radius)) GetTransform().SetPosition(centre);
}

void TargetGroup::OnEnable() { Rt().Get<CameraSystem>().Add(*this); }

void TargetGroup::OnDisable() {
    if (auto* system = Rt().TryGet<CameraSystem>()) system->Remove(*this);
}

}  // namespace engine
