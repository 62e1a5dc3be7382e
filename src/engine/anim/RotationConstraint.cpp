/*
 * Blends the world rotations of a constraint's sources and writes the result as its object's local
 * rotation. Awake hands the component to the AnimatorSystem, and Evaluate reads the settings
 * afresh on every call, so a changed setting takes effect at the next evaluation.
 */
#include "engine/anim/RotationConstraint.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void RotationConstraint::Source::Describe(TypeBuilder<Source>& t) {
    t.Name("Engine.RotationConstraint.Source");
    t.Field("m_source", &Source::source);
    t.Field("m_weight", &Source::weight);
}

void RotationConstraint::Describe(TypeBuilder<RotationConstraint>& t) {
    t.Name("Engine.RotationConstraint").Base<Component>();
    t.Field("m_weight", &RotationConstraint::m_weight);
    t.Field("m_constraintActive", &RotationConstraint::m_constraintActive);
    t.Field("m_sources", &RotationConstraint::m_sources);
    t.Field("m_rotationAtRest", &RotationConstraint::m_rotationAtRest);
    t.Field("m_rotationOffset", &RotationConstraint::m_rotationOffset);
}

void RotationConstraint::Awake() { Rt().Get<AnimatorSystem>().Add(*this); }

void RotationConstraint::SetWeight(float weight) {
    // NaN needs the separate test, since std::clamp would let it through; it and infinity become
    // 0, which holds the object at rest.
    m_weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void RotationConstraint::AddSource(SceneObject& source, float weight) {
    m_sources.push_back({Handle<SceneObject>(&source), weight});
}

void RotationConstraint::Evaluate() {
    if (!m_constraintActive) return;
    Transform& t = GetTransform();
    const Quat rest = math::Euler(m_rotationAtRest);
    // Starts at four zeros, not at identity, which would count as an extra source.
    Quat sum(0.0f, 0.0f, 0.0f, 0.0f);
    Quat first = math::Identity();
    float total = 0.0f;
    for (const Source& s : m_sources) {
        const SceneObject* o = s.source.Get();
        const float w = std::isfinite(s.weight) ? std::max(s.weight, 0.0f) : 0.0f;
        if (!o || w <= 0.0f) continue;
        Quat q = o->GetTransform().Rotation();
        if (total == 0.0f)
            first = q;
        else if (glm::dot(q, first) < 0.0f)
            q = -q;  // the same rotation on the side of the first: blend the short way
        sum += q * w;
        total += w;
    }
    Quat constrained = rest;
    if (total > 0.0f) {
        // Every term lies on the side of the first, so they cannot cancel to zero. Normalizing
        // takes out the weights' scale: 1 and 3 blend like 0.25 and 0.75.
        const Quat world = glm::normalize(sum) * math::Euler(m_rotationOffset);
        const Transform* parent = t.Parent();
        // Takes out the parent's world rotation, because the result is stored as a local one.
        constrained = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
    }
    t.SetLocalRotation(math::Slerp(rest, constrained, m_weight));
}

}  // namespace engine
