/*
 * Works out where each virtual camera stands, where it points and what lens it hands on.
 * UpdateCameraState runs the steps in a fixed order: the body gives a position, the aim turns from
 * that position, group framing sets a zoom and a dolly, and the result goes to both the object and
 * m_state. The object's transform is also the input of the next frame, so damping continues from
 * whatever placement it finds there. Group zoom and dolly are kept apart from the lens and the
 * body position, so framing does not feed back into either.
 */
#include "engine/cameras/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/cameras/CameraSystem.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/TargetGroup.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"

namespace engine {

using namespace math;

namespace {

constexpr Vec3 kForward(0.0f, 0.0f, 1.0f);
constexpr Vec3 kRight(1.0f, 0.0f, 0.0f);
constexpr Vec3 kUp(0.0f, 1.0f, 0.0f);

float Degrees(float radians) { return glm::degrees(radians); }
float Radians(float degrees) { return glm::radians(degrees); }

// Takes what lies beyond the dead zone's half-width `dead` (none on a snap).
float BeyondDeadZone(float v, float dead, float dt) {
    // A negative dt is a snap and takes the whole offset. Otherwise only the excess counts, with
    // its sign: with dead = 2, an offset of 5 gives 3, -5 gives -3 and 1.5 gives 0, so the target
    // comes to rest on the zone's edge, not at its middle.
    if (dt < 0.0f || dead <= 0.0f) return v;
    if (std::abs(v) <= dead) return 0.0f;
    return v - std::copysign(dead, v);
}

// Heading (about world up, 0 along +z) and pitch (positive looks down) of a direction, degrees.
void YawPitch(const Vec3& dir, float& yaw, float& pitch) {
    const Vec3 n = Normalized(dir);
    yaw = Degrees(std::atan2(n.x, n.z));
    // The clamp keeps rounding in the normalized vector from pushing asin outside its domain,
    // which would give NaN.
    pitch = -Degrees(std::asin(Clamp(n.y, -1.0f, 1.0f)));
}

}  // namespace

// ---- the base ----

void VirtualCameraBase::Describe(TypeBuilder<VirtualCameraBase>& t) {
    // The field strings are the keys used in templates and scenes, so renaming one breaks data
    // that already uses it.
    t.Name("Engine.Cameras.VirtualCameraBase").Base<Component>();
    t.Field("m_priority", &VirtualCameraBase::m_priority);
}

void VirtualCameraBase::OnEnable() {
    CameraSystem& system = Rt().Get<CameraSystem>();
    // Enabling a camera again takes a new, larger number, which puts it ahead of others of equal
    // priority.
    m_activationOrder = system.NextActivationOrder();
    system.Add(*this);
}

void VirtualCameraBase::OnDisable() {
    if (auto* system = Rt().TryGet<CameraSystem>()) system->Remove(*this);
}

// ---- settings ----

std::span<const EnumName> EnumNames<CameraBodyType>::Get() {
    // The numbers are the enumerators' values in declaration order; this table and the ones below
    // must change together with their enums.
    static constexpr EnumName kNames[] = {{0, "None"}, {1, "Transposer"}, {2, "FramingTransposer"}};
    return kNames;
}
std::span<const EnumName> EnumNames<CameraBindingMode>::Get() {
    static constexpr EnumName kNames[] = {{0, "World"}, {1, "LockToTarget"}};
    return kNames;
}
std::span<const EnumName> EnumNames<CameraAimType>::Get() {
    static constexpr EnumName kNames[] = {{0, "None"}, {1, "Composer"}, {2, "GroupComposer"}};
    return kNames;
}
std::span<const EnumName> EnumNames<GroupFramingMode>::Get() {
    static constexpr EnumName kNames[] = {{0, "ZoomOnly"}, {1, "DollyOnly"}, {2, "DollyThenZoom"}};
    return kNames;
}

void CameraBody::Describe(TypeBuilder<CameraBody>& t) {
    t.Name("Engine.Cameras.CameraBody");
    t.Field("type", &CameraBody::type);
    t.Field("bindingMode", &CameraBody::bindingMode);
    t.Field("followOffset", &CameraBody::followOffset);
    t.Field("damping", &CameraBody::damping);
    t.Field("cameraDistance", &CameraBody::cameraDistance);
    t.Field("screenPosition", &CameraBody::screenPosition);
    t.Field("deadZone", &CameraBody::deadZone);
}

void CameraAim::Describe(TypeBuilder<CameraAim>& t) {
    t.Name("Engine.Cameras.CameraAim");
    t.Field("type", &CameraAim::type);
    t.Field("trackedObjectOffset", &CameraAim::trackedObjectOffset);
    t.Field("screenPosition", &CameraAim::screenPosition);
    t.Field("deadZone", &CameraAim::deadZone);
    t.Field("damping", &CameraAim::damping);
    t.Field("groupFramingSize", &CameraAim::groupFramingSize);
    t.Field("adjustmentMode", &CameraAim::adjustmentMode);
    t.Field("framingDamping", &CameraAim::framingDamping);
    t.Field("minFieldOfView", &CameraAim::minFieldOfView);
    t.Field("maxFieldOfView", &CameraAim::maxFieldOfView);
    t.Field("maxDollyIn", &CameraAim::maxDollyIn);
    t.Field("maxDollyOut", &CameraAim::maxDollyOut);
}

// ---- the virtual camera ----

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& t) {
    t.Name("Engine.Cameras.VirtualCamera").Base<VirtualCameraBase>();
    t.Field("m_follow", &VirtualCamera::m_follow);
    t.Field("m_lookAt", &VirtualCamera::m_lookAt);
    t.Field("m_lens", &VirtualCamera::m_lens);
    t.Field("m_body", &VirtualCamera::m_body);
    t.Field("m_aim", &VirtualCamera::m_aim);
}

void VirtualCamera::SetFollow(SceneObject* target) { m_follow = Handle<SceneObject>(target); }
void VirtualCamera::SetLookAt(SceneObject* target) { m_lookAt = Handle<SceneObject>(target); }

void VirtualCamera::OnEnable() {
    // Makes the next update snap and drop the zoom and dolly left from the last time the camera
    // was enabled.
    m_hasState = false;
    VirtualCameraBase::OnEnable();
}

const CameraState& VirtualCamera::State() const {
    // m_hasState stays false here, so until the first update each call reads the object and lens
    // afresh.
    if (!m_hasState) m_state = CameraState{GetTransform().Position(), GetTransform().Rotation(), m_lens};
    return m_state;
}

StateDrivenCamera* VirtualCamera::ParentSelector() const {
    // Only the direct parent is checked; a camera two levels below a selector counts as top-level.
    Transform* parent = GetTransform().Parent();
    return parent ? parent->Object().GetComponent<StateDrivenCamera>() : nullptr;
}

void VirtualCamera::UpdateCameraState(float dt, float aspect) {
    if (!m_hasState) {
        // Negative dt is the snap signal that the dead zones and damping below receive. Zoom and
        // dolly restart with it, so no old framing is carried in.
        dt = -1.0f;
        m_groupZoom = -1.0f;
        m_dolly = 0.0f;
    }
    Transform& tr = GetTransform();
    const Quat current = tr.Rotation();
    // Last frame's dolly is the group composer's, not the body's: the body works from where it stood.
    const Vec3 base = tr.Position() - (current * kForward) * m_dolly;
    // Example: an object at z = 3 looking along +z with a dolly of 2 has its base at z = 1.
    // Without taking the dolly off, it would be added again each frame and the camera would creep
    // forward.
    Vec3 position = base;
    if (m_body.type != CameraBodyType::None && m_follow.Get()) position = BodyPosition(base, current, dt, aspect);

    Quat rotation = current;
    if (m_aim.type != CameraAimType::None) {
        if (SceneObject* target = m_lookAt.Get()) {
            TargetGroup* group =
                m_aim.type == CameraAimType::GroupComposer ? target->GetComponent<TargetGroup>() : nullptr;
            Vec3 centre;
            float radius = 0.0f;
            // A GroupComposer whose target has no TargetGroup aims at the object itself, like a
            // Composer, and does no framing.
            if (!group) {
                rotation = AimRotation(position, current, target->GetTransform().Position() + m_aim.trackedObjectOffset,
                                       dt, aspect);
            } else if (group->BoundingSphere(centre, radius)) {
                // Aim comes before framing because FrameGroup measures distance along the new
                // forward. When the group is empty neither runs, so rotation, zoom and dolly hold
                // their last values.
                rotation = AimRotation(position, current, centre + m_aim.trackedObjectOffset, dt, aspect);
                FrameGroup(*group, position, rotation, dt, aspect);
            }
        }
    }

    LensSettings lens = m_lens;
    // Overrides only the local copy, and only the member that the projection uses; m_lens keeps
    // the value its owner set.
    if (m_groupZoom >= 0.0f) (lens.orthographic ? lens.orthographicSize : lens.fieldOfView) = m_groupZoom;
    const Vec3 placed = position + (rotation * kForward) * m_dolly;
    tr.SetPositionAndRotation(placed, rotation);
    m_state = CameraState{placed, rotation, lens};
    m_hasState = true;
}

Vec3 VirtualCamera::BodyPosition(const Vec3& current, const Quat& rotation, float dt, float aspect) const {
    const Transform& follow = m_follow.Get()->GetTransform();
    const Vec3 target = follow.Position();
    if (m_body.type == CameraBodyType::Transposer) {
        const Quat axes = m_body.bindingMode == CameraBindingMode::World ? Identity() : follow.Rotation();
        const Vec3 desired = target + axes * m_body.followOffset;
        // The gap is taken into the offset's axes so that each damping value acts on its own axis,
        // then turned back. With LockToTarget, x damping is thus sideways to the target, however
        // it is turned.
        Vec3 local = Inverse(axes) * (desired - current);
        local.x *= CameraDampFactor(m_body.damping.x, dt);
        local.y *= CameraDampFactor(m_body.damping.y, dt);
        local.z *= CameraDampFactor(m_body.damping.z, dt);
        return current + axes * local;
    }
    // Framing transposer: the camera's own axes.
    const Vec3 fwd = rotation * kForward, right = rotation * kRight, up = rotation * kUp;
    const float distance = std::max(0.0f, m_body.cameraDistance);
    // Half the picture's height in world units at the target's distance: a 60 degree field of view
    // at distance 10 gives about 5.77.
    const float halfH = m_lens.orthographic ? m_lens.orthographicSize
                                            : std::tan(Radians(m_lens.fieldOfView) * 0.5f) * distance;
    const float halfW = halfH * aspect;
    // To show the target right of centre the camera stands left of it: screen x = 0.75 shifts it
    // by half of halfW.
    const Vec3 desired = target - fwd * distance - right * ((m_body.screenPosition.x - 0.5f) * 2.0f * halfW) -
                         up * ((m_body.screenPosition.y - 0.5f) * 2.0f * halfH);
    const Vec3 delta = desired - current;
    // A dead zone of 0.2 is a fifth of the full width, so its half-width is 0.2 * halfW. Depth has
    // no dead zone.
    float x = BeyondDeadZone(Dot(delta, right), m_body.deadZone.x * halfW, dt);
    float y = BeyondDeadZone(Dot(delta, up), m_body.deadZone.y * halfH, dt);
    float z = Dot(delta, fwd);
    x *= CameraDampFactor(m_body.damping.x, dt);
    y *= CameraDampFactor(m_body.damping.y, dt);
    z *= CameraDampFactor(m_body.damping.z, dt);
    return current + right * x + up * y + fwd * z;
}

Quat VirtualCamera::AimRotation(const Vec3& position, const Quat& current, const Vec3& target, float dt,
                                float aspect) const {
    const Vec3 dir = target - position;
    // With the target practically at the camera there is no direction to turn to, so the rotation
    // stays.
    if (SqrMagnitude(dir) < 1e-10f) return current;
    float targetYaw = 0.0f, targetPitch = 0.0f, yaw = 0.0f, pitch = 0.0f;
    YawPitch(dir, targetYaw, targetPitch);
    YawPitch(current * kForward, yaw, pitch);
    // An orthographic lens has no angle, so one is derived from its size at the target's distance;
    // the floor avoids dividing by a tiny length.
    const float tanV = m_lens.orthographic ? m_lens.orthographicSize / std::max(1e-3f, Magnitude(dir))
                                           : std::tan(Radians(m_lens.fieldOfView) * 0.5f);
    const float tanH = tanV * aspect;
    // Pointing so that the target sits at the screen position: right of centre means turning left of it.
    const float wantYaw = targetYaw - Degrees(std::atan((m_aim.screenPosition.x - 0.5f) * 2.0f * tanH));
    // The sign is opposite to yaw's because positive pitch looks down: a target wanted above the
    // centre needs the camera to point below it.
    const float wantPitch = targetPitch + Degrees(std::atan((m_aim.screenPosition.y - 0.5f) * 2.0f * tanV));
    // Yaw wraps around, so its gap goes through DeltaAngle; a plain subtraction from 170 to -170
    // would give -340 instead of 20.
    float dYaw = BeyondDeadZone(DeltaAngle(yaw, wantYaw), Degrees(std::atan(m_aim.deadZone.x * tanH)), dt);
    float dPitch = BeyondDeadZone(wantPitch - pitch, Degrees(std::atan(m_aim.deadZone.y * tanV)), dt);
    dYaw *= CameraDampFactor(m_aim.damping.x, dt);
    dPitch *= CameraDampFactor(m_aim.damping.y, dt);
    // Stopping short of 90 degrees keeps the forward off the vertical, where its heading could not
    // be read back next frame. Roll is reset to 0.
    return Euler(Clamp(pitch + dPitch, -89.0f, 89.0f), yaw + dYaw, 0.0f);
}

void VirtualCamera::FrameGroup(const TargetGroup& group, const Vec3& position, const Quat& rotation, float dt,
                               float aspect) {
    Vec3 centre;
    float radius = 0.0f;
    if (!group.BoundingSphere(centre, radius)) return;
    // The share is of the picture's narrower side, so a portrait picture keeps the group within its width.
    const float size = std::max(0.01f, m_aim.groupFramingSize) * std::min(1.0f, std::max(0.01f, aspect));
    const float damp = CameraDampFactor(m_aim.framingDamping, dt);
    if (m_lens.orthographic) {
        const float want = std::max(0.01f, radius / size);
        // A negative zoom means none yet, so damping starts from the lens's own size. A group of
        // radius 4 at size 0.8 then heads for 5.
        m_groupZoom = m_groupZoom < 0.0f ? m_lens.orthographicSize : m_groupZoom;
        m_groupZoom += (want - m_groupZoom) * damp;
        return;
    }
    // Depth along the view, measured from the position without dolly, so last frame's dolly does
    // not change the target value.
    const float distance = Dot(centre - position, rotation * kForward);
    if (m_aim.adjustmentMode != GroupFramingMode::ZoomOnly) {
        // The distance at which the group fills its share with the lens's own field of view:
        // radius 2, size 0.8 and 60 degrees give about 4.33, so from distance 10 the wanted dolly
        // is 5.67. A negative dolly backs away.
        const float fitDistance = radius / (size * std::tan(Radians(m_lens.fieldOfView) * 0.5f));
        // Never past the group's centre.
        float want =
            Clamp(distance - fitDistance, -std::max(0.0f, m_aim.maxDollyOut), std::max(0.0f, m_aim.maxDollyIn));
        want = std::min(want, std::max(0.0f, distance - 0.1f));
        m_dolly += (want - m_dolly) * damp;
    }
    if (m_aim.adjustmentMode == GroupFramingMode::DollyOnly) {
        // Clearing the zoom hands the lens's own field of view through, and a later switch to a
        // zooming mode starts from it.
        m_groupZoom = -1.0f;
        return;
    }
    // The zoom covers what the dolly has not yet closed or its limits prevented. The floor keeps
    // the divisor positive when a damped dolly still reaches past a group that came closer.
    const float framed = std::max(0.01f, distance - m_dolly);
    // If the minimum is set above the maximum, the maximum serves as both bounds.
    const float lo = std::min(m_aim.minFieldOfView, m_aim.maxFieldOfView);
    const float want = Clamp(2.0f * Degrees(std::atan(radius / (size * framed))), lo, m_aim.maxFieldOfView);
    m_groupZoom = m_groupZoom < 0.0f ? m_lens.fieldOfView : m_groupZoom;
    m_groupZoom += (want - m_groupZoom) * damp;
}

}  // namespace engine
