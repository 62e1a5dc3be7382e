#pragma once
// Virtual cameras: placements and lenses that a camera brain (CameraBrain.h) gives the game camera. Each
// enabled virtual camera works out its picture once a frame in the camera stage (after LateUpdate), from its
// follow target (the body: where it stands) and its look-at target (the aim: where it points), and writes it
// to its own object. The brain shows the highest-priority camera that is not a child of a selector
// (StateDrivenCamera.h); among equals, the one enabled last.
//
// Bodies: None keeps the object's position; Transposer stands at the follow target plus an offset (in world
// axes, or in the target's axes with LockToTarget), damped per axis; FramingTransposer stands `cameraDistance`
// behind the target along its own forward, with the target at `screenPosition` of the picture, moving only
// once the target leaves the dead zone (fractions of the picture around the screen position), damped per axis
// (x right, y up, z forward).
// Aims: None keeps the object's rotation; Composer turns toward the look-at target (plus an offset) so that it
// sits at `screenPosition`, turning only once it leaves the dead zone, damped horizontally and vertically;
// GroupComposer does the same toward the centre of the look-at target's TargetGroup and fits the group's
// weighted bounds to `groupFramingSize` of the picture's narrower side by zooming (field of view, or
// orthographic size), by moving along its forward (dolly), or both.
// Damping values are seconds to close 99% of the gap, on game time; 0 is none. A camera's first update after
// it is enabled snaps. A follow or look-at target that is destroyed leaves the camera where it was.
//
// In a template or scene (every member optional; the settings structs' members as below):
//   {"class": "Engine.Cameras.VirtualCamera",
//    "fields": {"m_priority": 10, "m_follow": {"ref": 3}, "m_lookAt": {"ref": 3},
//    "m_lens": {"fieldOfView": 45, "nearClipPlane": 0.3, "farClipPlane": 60},
//    "m_body": {"type": "Transposer", "bindingMode": "World", "followOffset": [0, 2, -4], "damping": [0.5, 0.5, 0.5]},
//    "m_aim": {"type": "GroupComposer", "groupFramingSize": 0.8, "adjustmentMode": "ZoomOnly"}}}
#include <cstdint>
#include <span>

#include "engine/cameras/CameraState.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {

class SceneObject;
class StateDrivenCamera;
class TargetGroup;
class VirtualCamera;

/// A camera the brain can choose: a virtual camera, or a selector that shows one of its children.
class VirtualCameraBase : public Component {
public:
    static void Describe(TypeBuilder<VirtualCameraBase>& t);

    /// Higher shows first; default 10.
    int Priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    /// The virtual camera whose picture shows when this one is chosen (itself, or a selector's live child); null
    /// when there is none.
    virtual VirtualCamera* LiveCamera() = 0;
    /// Grows each time a camera is enabled: among equal priorities the largest wins.
    std::uint64_t ActivationOrder() const { return m_activationOrder; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int m_priority = 10;
    std::uint64_t m_activationOrder = 0;
};

enum class CameraBodyType : std::uint8_t { None, Transposer, FramingTransposer };
enum class CameraBindingMode : std::uint8_t {
    World,         ///< the offset is in world axes
    LockToTarget,  ///< the offset turns with the follow target
};
enum class CameraAimType : std::uint8_t { None, Composer, GroupComposer };
enum class GroupFramingMode : std::uint8_t { ZoomOnly, DollyOnly, DollyThenZoom };

template <>
struct EnumNames<CameraBodyType> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<CameraBindingMode> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<CameraAimType> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<GroupFramingMode> {
    static std::span<const EnumName> Get();
};

/// Where the camera stands, from its follow target.
struct CameraBody {
    CameraBodyType type = CameraBodyType::None;
    CameraBindingMode bindingMode = CameraBindingMode::World;
    Vec3 followOffset{0.0f, 0.0f, -10.0f};  ///< Transposer: world units from the target
    Vec3 damping{1.0f, 1.0f, 1.0f};         ///< seconds per axis
    float cameraDistance = 10.0f;           ///< FramingTransposer: world units in front of the camera
    Vec2 screenPosition{0.5f, 0.5f};        ///< FramingTransposer: where the target sits, 0..1 from bottom-left
    Vec2 deadZone{0.0f, 0.0f};              ///< FramingTransposer: width and height, fractions of the picture

    static void Describe(TypeBuilder<CameraBody>& t);
};

/// Where the camera points, from its look-at target.
struct CameraAim {
    CameraAimType type = CameraAimType::None;
    Vec3 trackedObjectOffset{0.0f};   ///< world units added to the target's position
    Vec2 screenPosition{0.5f, 0.5f};  ///< where the target sits, 0..1 from bottom-left
    Vec2 deadZone{0.1f, 0.1f};        ///< width and height, fractions of the picture
    Vec2 damping{0.5f, 0.5f};         ///< seconds, horizontal and vertical
    float groupFramingSize = 0.8f;    ///< GroupComposer: share of the picture's narrower side the group fills
    GroupFramingMode adjustmentMode = GroupFramingMode::ZoomOnly;
    float framingDamping = 2.0f;      ///< seconds
    float minFieldOfView = 3.0f;      ///< degrees
    float maxFieldOfView = 60.0f;     ///< degrees
    float maxDollyIn = 5000.0f;       ///< world units
    float maxDollyOut = 5000.0f;      ///< world units

    static void Describe(TypeBuilder<CameraAim>& t);
};

class VirtualCamera final : public VirtualCameraBase {
public:
    VirtualCamera() = default;
    static void Describe(TypeBuilder<VirtualCamera>& t);

    VirtualCamera* LiveCamera() override { return this; }

    /// The follow target (null when none or destroyed).
    SceneObject* Follow() const { return m_follow.Get(); }
    void SetFollow(SceneObject* target);
    /// The look-at target (null when none or destroyed); a TargetGroup's object for the group composer.
    SceneObject* LookAt() const { return m_lookAt.Get(); }
    void SetLookAt(SceneObject* target);

    /// The lens it asks for; a group composer's zoom changes the field of view (or size) it hands the brain, not
    /// this. May be written every frame (a tween of the field of view).
    LensSettings& Lens() { return m_lens; }
    const LensSettings& Lens() const { return m_lens; }
    CameraBody& Body() { return m_body; }
    CameraAim& Aim() { return m_aim; }

    /// The picture worked out in the last camera stage (or its object's placement and the lens before that).
    const CameraState& State() const;
    /// The selector this camera belongs to (a StateDrivenCamera on its parent object); null for a top-level one.
    StateDrivenCamera* ParentSelector() const;

    /// Raised when a brain makes this camera live (the blend toward it starts), with the camera that was live
    /// before (null when none).
    ListenerList<VirtualCamera*>& EventBecameLive() { return m_becameLive; }

    /// Works out this frame's picture; the camera stage calls it once a frame. `aspect` is the game camera's
    /// width over height; a negative `dt` snaps.
    void UpdateCameraState(float dt, float aspect);

    void OnEnable() override;

private:
    Vec3 BodyPosition(const Vec3& current, const Quat& rotation, float dt, float aspect) const;
    Quat AimRotation(const Vec3& position, const Quat& current, const Vec3& target, float dt, float aspect) const;
    void FrameGroup(const TargetGroup& group, const Vec3& position, const Quat& rotation, float dt, float aspect);

    Handle<SceneObject> m_follow;
    Handle<SceneObject> m_lookAt;
    LensSettings m_lens;
    CameraBody m_body;
    CameraAim m_aim;
    ListenerList<VirtualCamera*> m_becameLive;

    mutable CameraState m_state;  // before the first update, State() fills it from the object
    bool m_hasState = false;   // false until the first update after enabling: that one snaps
    float m_groupZoom = -1.0f; // the group composer's damped field of view or size; < 0 before it frames
    float m_dolly = 0.0f;      // the group composer's move along the forward, world units
};

}  // namespace engine
