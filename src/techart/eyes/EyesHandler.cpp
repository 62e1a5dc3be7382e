/*
 * Aims two eye bones at a shared focus point. Changing the focus or its scale runs UpdateTargets,
 * which stores a direction per eye; LateUpdate sends those directions through the post-processor,
 * which limits them to a cone round the head, and turns each eye toward the result by the weight.
 * The two components refer to each other: the handler calls PostProcess, and the clamp asks the
 * handler for the head and the cone angle.
 */
#include "techart/eyes/EyesHandler.h"

#include <cmath>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::TechArt::Tools::Models::Eyes::Handler::EyePostProcess::Base {

using engine::Vec3;

void BaseEyePostProcessor::Describe(engine::TypeBuilder<BaseEyePostProcessor>& t) {
    t.Name("Korvo.TechArt.Tools.Models.Eyes.Handler.EyePostProcess.Base.BaseEyePostProcessor").Base<engine::Component>();
    t.Field("handler", &BaseEyePostProcessor::m_handler);
    t.Field("constraint", &BaseEyePostProcessor::m_constraint);
}

Vec3 BaseEyePostProcessor::PostProcess(const Vec3& eyeDir) { return ClampDirection(OnPostProcess(eyeDir)); }

Vec3 BaseEyePostProcessor::ClampDirection(const Vec3& dir) const {
    const Handler::EyesHandler* handler = m_handler.Get();
    const engine::Transform* head = handler ? handler->Transform() : nullptr;
    if (!head) return dir;
    const Vec3 l = head->InverseTransformDirection(dir);
    // The tangent turns the half angle into a sideways limit per unit of forward distance, which
    // holds from 0 to below 90 degrees. At 20 it is 0.364: a local (0.6, 0, 0.8) has aside 0.6
    // against 0.8 * 0.364 = 0.291, so it is outside and ends as local (0.342, 0, 0.940).
    const float limit = std::tan(handler->Constraint() * engine::math::kDeg2Rad);
    const float aside = std::sqrt(l.x * l.x + l.y * l.y);
    if (aside < l.z * limit) return dir;
    // Onto the forward cone at the same azimuth: for l.z > 0 this is (n l.z limit, l.z) normalised; beside or
    // behind the head the same cone line, not its mirror behind the head.
    if (aside <= engine::math::kEpsilon) return engine::math::Normalized(head->TransformDirection(Vec3(0, 0, 1)));
    const float nx = l.x / aside, ny = l.y / aside;
    return engine::math::Normalized(head->TransformDirection(Vec3(nx * limit, ny * limit, 1.0f)));
}

void BaseEyePostProcessor::Init(Handler::EyesHandler* handler) { m_handler = engine::Handle<Handler::EyesHandler>(handler); }

void BaseEyePostProcessor::OnValidate() { Init(Object().GetComponent<Handler::EyesHandler>()); }

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Handler::EyePostProcess::Base

namespace Korvo::TechArt::Tools::Models::Eyes::Handler {

using engine::Vec3;

void EyesHandler::Describe(engine::TypeBuilder<EyesHandler>& t) {
    t.Name("Korvo.TechArt.Tools.Models.Eyes.Handler.EyesHandler").Base<engine::Component>();
    t.Field("headRoot", &EyesHandler::m_headRoot);
    t.Field("left", &EyesHandler::m_left);
    t.Field("right", &EyesHandler::m_right);
    t.Field("focusDistance", &EyesHandler::m_focusDistance);
    t.Field("focusScale", &EyesHandler::m_focusScale);
    t.Field("eyePostProcessor", &EyesHandler::m_eyePostProcessor);
    t.Field("weight", &EyesHandler::m_weight);
}

EyesHandler::EyesHandler() { SetTicks(engine::kTickLateUpdate); }

engine::Transform* EyesHandler::Transform() const {
    engine::SceneObject* head = m_headRoot.Get();
    return head ? &head->GetTransform() : nullptr;
}

float EyesHandler::Constraint() const {
    const auto* post = m_eyePostProcessor.Get();
    return post ? post->Constraint() : 0.0f;
}

bool EyesHandler::Ready() const {
    if (m_headRoot.Get() && m_left.Get() && m_right.Get() && m_eyePostProcessor.Get()) return true;
    // m_warned is never set back, so a rig warns once in its life although LateUpdate asks every
    // frame.
    if (!m_warned) {
        m_warned = true;
        engine::log::Warning("EyesHandler on '" + Object().Name() +
                             "' needs its head root, both eyes and a post-processor; the eyes stay as they are.");
    }
    return false;
}

// Checks the references itself, since Ready would log and use up the one warning before code could
// set them.
void EyesHandler::Awake() {
    // Made in code the references come after this: only a rig that is complete already starts here.
    if (m_headRoot.Get() && m_left.Get() && m_right.Get() && m_eyePostProcessor.Get()) UpdateTargets();
}

void EyesHandler::Init(engine::SceneObject* root) {
    m_headRoot = engine::Handle<engine::SceneObject>(root);
    ResetTarget();
}

Vec3 EyesHandler::GetEyesPos() const {
    const engine::SceneObject* left = m_left.Get();
    const engine::SceneObject* right = m_right.Get();
    if (!left || !right) return m_eyesPos;
    return (left->GetTransform().Position() + right->GetTransform().Position()) * 0.5f;
}

void EyesHandler::ResetTarget() {
    if (!Ready()) return;
    m_focusScale = 1.0f;
    m_focusPos = GetEyesPos() + Transform()->Forward() * m_focusDistance;
    UpdateTargets();
}

void EyesHandler::SetFocusTarget(const Vec3& target) {
    m_focusPos = target;
    UpdateTargets();
}

void EyesHandler::SetFocusScale(float scale) {
    m_focusScale = scale;
    UpdateTargets();
}

void EyesHandler::UpdateTargets() {
    if (!Ready()) return;
    const Vec3 left = m_left.Get()->GetTransform().Position();
    const Vec3 right = m_right.Get()->GetTransform().Position();
    // The shift of each eye's focus point. With eyes 0.06 apart, scale 1 gives 0.015 to each side;
    // scale 0 makes both eyes meet in one point, and scale 2 sets the points as far apart as the
    // eyes, so a focus straight ahead gives parallel gazes.
    const float k = m_focusScale * glm::distance(left, right) * 0.25f;
    const Vec3 r = Transform()->Right();
    m_leftFocus = m_focusPos - r * k;
    m_rightFocus = m_focusPos + r * k;
    m_leftDir = engine::math::Normalized(m_leftFocus - left);
    m_rightDir = engine::math::Normalized(m_rightFocus - right);
    m_eyesPos = (left + right) * 0.5f;
    // The distance follows the focus, so a later ResetTarget puts the focus as far away as the
    // last target was.
    m_focusDistance = glm::distance(m_focusPos, m_eyesPos);
}

void EyesHandler::LateUpdate() {
    if (!Ready()) return;
    auto* post = m_eyePostProcessor.Get();
    // The result is stored back, so when no UpdateTargets comes before the next frame, PostProcess
    // is given its own last output.
    m_leftDir = post->PostProcess(m_leftDir);
    m_rightDir = post->PostProcess(m_rightDir);
    const float w = engine::math::Clamp01(m_weight);
    const Vec3 up = Transform()->Up();
    for (auto [eye, dir] : {std::pair{m_left.Get(), m_leftDir}, std::pair{m_right.Get(), m_rightDir}}) {
        engine::Transform& t = eye->GetTransform();
        const Vec3 forward = t.Forward();
        // The blend starts from the forward the eye has at this moment: weight 0.25 goes a quarter
        // of the way to dir, and weight 0 keeps that forward but still passes the head's up.
        t.SetRotation(engine::math::LookRotation(forward + (dir - forward) * w, up));
    }
}

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Handler
