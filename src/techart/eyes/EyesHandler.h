#pragma once
// A character's eyes looking at a focus point: the rig that turns the two eye bones every frame (EyesHandler)
// and the cone that keeps each gaze within a limit round the head's forward axis (BaseEyePostProcessor).
// References and tuning come from the scene; a missing one makes the rig do nothing (with one warning).
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Korvo::TechArt::Tools::Models::Eyes::Handler {
class EyesHandler;
}

namespace Korvo::TechArt::Tools::Models::Eyes::Handler::EyePostProcess::Base {

class IEyePostProcessor {
public:
    virtual ~IEyePostProcessor() = default;
    virtual engine::Vec3 PostProcess(const engine::Vec3& eyeDir) = 0;
};

/// OnPostProcess (unchanged here; subclasses may bend the gaze), then ClampDirection.
class BaseEyePostProcessor : public engine::Component, public IEyePostProcessor {
public:
    static void Describe(engine::TypeBuilder<BaseEyePostProcessor>& t);

    /// Degrees (default 20): the half angle of the cone round the head's forward axis.
    float Constraint() const { return m_constraint; }
    Handler::EyesHandler* GetHandler() const { return m_handler.Get(); }

    engine::Vec3 PostProcess(const engine::Vec3& eyeDir) override;
    virtual engine::Vec3 OnPostProcess(const engine::Vec3& eyeDir) { return eyeDir; }
    /// A direction inside the cone of the handler's post-processor comes back as it is; any other one is moved
    /// onto the cone's surface at the same azimuth round the head's forward axis, also one beside or behind the
    /// head (straight back, which has no azimuth, becomes the head's forward). Unchanged without a handler or
    /// head.
    engine::Vec3 ClampDirection(const engine::Vec3& dir) const;

    void Init(Handler::EyesHandler* handler);
    /// The editor's validate hook: the EyesHandler on the same object becomes the handler.
    void OnValidate();

    engine::Handle<Handler::EyesHandler> m_handler;
    float m_constraint = 20.0f;
};

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Handler::EyePostProcess::Base

namespace Korvo::TechArt::Tools::Models::Eyes::Handler {

class EyesHandler : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EyesHandler>& t);
    EyesHandler();

    /// The head root's transform; null without one.
    engine::Transform* Transform() const;
    float FocusDistance() const { return m_focusDistance; }
    /// The post-processor's cone, degrees; 0 without one.
    float Constraint() const;
    /// The eyes' midpoint at the last target update.
    const engine::Vec3& EyesPos() const { return m_eyesPos; }
    const engine::Vec3& FocusPos() const { return m_focusPos; }
    float Weight() const { return m_weight; }
    float FocusScale() const { return m_focusScale; }
    const engine::Vec3& LeftDir() const { return m_leftDir; }
    const engine::Vec3& RightDir() const { return m_rightDir; }
    const engine::Vec3& LeftFocus() const { return m_leftFocus; }
    const engine::Vec3& RightFocus() const { return m_rightFocus; }

    /// The head root becomes `root`; then ResetTarget.
    virtual void Init(engine::SceneObject* root);
    /// Focus scale 1 and the focus straight ahead of the head at the focus distance; then UpdateTargets.
    void ResetTarget();
    /// The common focus point; then UpdateTargets.
    void SetFocusTarget(const engine::Vec3& target);
    /// How far apart the eyes' own focus points lie (1: a quarter of the eye distance to each side); then
    /// UpdateTargets.
    void SetFocusScale(float scale);
    /// The blend between the eyes' gaze and the target gaze, clamped to 0..1 when used.
    void SetWeight(float weight) { m_weight = weight; }
    /// The midpoint of the two eye bones now.
    engine::Vec3 GetEyesPos() const;
    /// Each eye's focus point and the unit direction to it, the eyes' midpoint and the focus distance.
    void UpdateTargets();

    void Awake() override;
    void LateUpdate() override;

    engine::Handle<engine::SceneObject> m_headRoot;
    engine::Handle<engine::SceneObject> m_left;
    engine::Handle<engine::SceneObject> m_right;
    float m_focusDistance = 1.0f;
    float m_focusScale = 1.0f;
    engine::Handle<EyePostProcess::Base::BaseEyePostProcessor> m_eyePostProcessor;
    float m_weight = 1.0f;

private:
    /// True when the head, both eyes and the post-processor are set; one warning otherwise.
    bool Ready() const;

    engine::Vec3 m_eyesPos{0.0f};
    engine::Vec3 m_focusPos{0.0f};
    engine::Vec3 m_leftFocus{0.0f};
    engine::Vec3 m_rightFocus{0.0f};
    engine::Vec3 m_leftDir{0.0f, 0.0f, 1.0f};
    engine::Vec3 m_rightDir{0.0f, 0.0f, 1.0f};
    mutable bool m_warned = false;
};

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Handler
