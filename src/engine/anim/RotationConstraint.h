#pragma once
// Turns its object to follow the weighted blend of its sources' world rotations. The frame evaluates every
// constraint after every animator, so it sees the pose of the frame's animation and IK.
//
// Evaluation: the sources' world rotations are averaged by their weights (destroyed sources and weights of 0
// left out) and turned by the offset; with no weight at all, the rest rotation stands in. The object's
// local rotation then goes from the rest rotation toward that result by the overall weight: 0 holds it at
// rest, 1 follows the sources fully. An inactive constraint leaves the object alone.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RotationConstraint final : public Component {
public:
    struct Source {
        Handle<SceneObject> source;
        float weight = 1.0f;  ///< 0..1, relative to the other sources
        static void Describe(TypeBuilder<Source>& t);
    };

    static void Describe(TypeBuilder<RotationConstraint>& t);

    /// 0..1 (values outside are clamped).
    float Weight() const { return m_weight; }
    void SetWeight(float weight);
    bool IsConstraintActive() const { return m_constraintActive; }
    void SetConstraintActive(bool active) { m_constraintActive = active; }

    const std::vector<Source>& Sources() const { return m_sources; }
    void SetSources(std::vector<Source> sources) { m_sources = std::move(sources); }
    void AddSource(SceneObject& source, float weight = 1.0f);

    /// Local Euler degrees of the rotation at rest.
    const Vec3& RotationAtRest() const { return m_rotationAtRest; }
    void SetRotationAtRest(const Vec3& eulerDegrees) { m_rotationAtRest = eulerDegrees; }
    /// Euler degrees turning the sources' blend before it is applied (in the blend's own frame).
    const Vec3& RotationOffset() const { return m_rotationOffset; }
    void SetRotationOffset(const Vec3& eulerDegrees) { m_rotationOffset = eulerDegrees; }

    /// Applies the constraint now; the frame calls it after the animators.
    void Evaluate();

protected:
    void Awake() override;

private:
    float m_weight = 1.0f;
    bool m_constraintActive = true;
    std::vector<Source> m_sources;
    Vec3 m_rotationAtRest{0.0f};
    Vec3 m_rotationOffset{0.0f};
};

}  // namespace engine
