#pragma once
// A pose handle: a small grip on a person model, bound to one humanoid bone, that the player drags to pose the
// model. It keeps an offset from its bone, moves only in its plane (Fight keeps its z, Bonus its x), inside an
// optional clamp and never below a minimum height, tells the game when it is selected or released
// (DummySignalData), and glides back onto its bone when released away from it. It can be attached to another
// object and switched off. The handle kinds derive from it and turn its position into input for the animator's
// IK pass; the rig (IKController) owns the handles of one model, the touch driver (DummyManager) drags them.
//
// Angles are degrees; positions are world positions unless a name says local.
#include "engine/anim/Animator.h"
#include "engine/anim/HumanBones.h"
#include "engine/core/Handle.h"
#include "engine/core/LoadTicket.h"
#include "engine/core/Math.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"

namespace Fighters {

class AbstractClamp;
class DummyConfig;
class DummyManager;
class IKController;

class DummyController : public engine::Component {
public:
    enum class EPartType : int { undefined = 0, limb = 1, body = 2, head = 3, bodyRotation = 4 };
    enum class EMovePlane : int { Fight = 0, Bonus = 1 };

    DummyController();

    /// Raised with the new active flag by SetDummyActive and TryDisableAttach.
    engine::ListenerList<bool> OnActiveChanged;

    // ---- properties ----
    /// The world position of the bound bone (cached); zero while no bone is known.
    virtual engine::Vec3 Position();
    /// Position() + the offset: where the handle belongs.
    engine::Vec3 OriginDummyPosition() { return Position() + m_fromBoneOffset; }
    engine::HumanBone BonesType() const { return m_bonesType; }
    bool IsSelected() const { return m_isSelected; }
    /// The first selection captures the offset and the body rotation; then OnSelect(value) runs with the old flag
    /// still stored.
    void SetIsSelected(bool value);
    bool IsPoseState() const { return m_isPoseState; }
    void SetIsPoseState(bool value);
    EPartType PartType() const { return m_partType; }
    const engine::Vec3& FromBoneOffset() const { return m_fromBoneOffset; }
    void SetFromBoneOffset(const engine::Vec3& offset) { m_fromBoneOffset = offset; }
    /// The rig's body rotation as the last IK pass left it; identity without a rig.
    engine::Quat RelativeBodyRotation() const;
    bool IsActive() const { return m_isActive; }
    bool IsInited() const { return m_isInited; }
    bool IsAttached() const { return m_attachPoint.Get() != nullptr; }
    EMovePlane MovePlane() const { return m_movePlane; }
    IKController* Rig() const { return m_ikController.Get(); }
    AbstractClamp* Clamp() const { return m_clamp.Get(); }
    engine::Collider* HandleCollider() const { return m_collider.Get(); }
    float MinPosY() const { return m_minPosY; }
    /// True while a return tween runs.
    bool IsReturning() const { return m_returnTween.IsActive(); }
    DummyManager* Manager() const { return m_dummyManager.Get(); }
    void SetManager(DummyManager* manager);

    // ---- overridable operations ----
    /// Starts the set-up (it waits for the rig's animator) and returns at once; nothing while inited.
    virtual void Init(EMovePlane movePlane);
    /// Leaves the pose state and drops the signals of Init.
    virtual void DeInit();
    virtual void OnAnimatorInited();
    virtual void OnPoseStateChanged(bool isPose);
    /// Where a drag to `target` puts the handle: the plane kept, the clamp, then the minimum height.
    virtual engine::Vec3 CalculateMovePosition(const engine::Vec3& target);
    virtual void AttachTo(engine::Transform* point);
    virtual void TryDisableAttach();
    virtual void OnSelect(bool isSelect);
    virtual void OnMoveAnimatedTick() {}
    virtual void OnMoveAnimatedComplete();
    /// A return tween ended before its end: killed by a new grab or a deactivation, or skipped to its end point
    /// (the handle stands there already). Nothing here.
    virtual void OnMoveAnimatedCutShort() {}
    /// Called by the rig in every IK pass.
    virtual void ActionWithAnimator(engine::Animator&) {}
    /// Captures the present offset from the bone as the offset and the start offset.
    virtual void CalculateOffset();

    // ---- operations ----
    void SetDummyActive(bool active);
    /// Detaches without restoring the local position.
    void DisableAttach();
    /// Ends a running return tween at its end point at once.
    void SkipReturnAnimation();
    void TryDisableTween();
    /// Turns the offset in the x-y plane to `angle` degrees from the start offset's direction, keeping its length.
    void SetBoneOffsetRotation(float angle);
    void ClampCurrentPosition();
    void SetDummyToBone();
    bool IsNearStartPosition();

    // The pose-state handlers of the player's handles ("OnSelected", "OnPush", "OnNearWall").
    void OnWeaponSetItemSelected();
    void OnPush();
    void OnNearWall(bool value);

    static void Describe(engine::TypeBuilder<DummyController>& t);

    // Editor values of the model template.
    EPartType m_partType = EPartType::limb;
    engine::HumanBone m_bonesType = engine::HumanBone::Chest;
    engine::Handle<IKController> m_ikController;
    float m_minPosY = 0.2f;  ///< world units: the lowest height of a dragged handle
    engine::Handle<AbstractClamp> m_clamp;
    engine::Handle<engine::Collider> m_collider;

protected:
    void Update() override;
    void OnDestroy() override;
    /// The handle's world position.
    engine::Vec3 HandlePosition() const;
    /// The animator of the rig, or null.
    engine::Animator* RigAnimator() const;
    /// The rig's IK weight (0 without a rig).
    float IkWeight() const;
    bool IsPlayersHandle() const;
    const DummyConfig& Config() const;
    /// Moves the handle to a world point, written as a local position in its parent's space.
    void SetHandleWorldPosition(const engine::Vec3& position);
    engine::Vec3 ToParentSpace(const engine::Vec3& world) const;
    void StartReturnTween(const engine::Vec3& target);
    /// Kills a running return tween; OnMoveAnimatedCutShort follows when one was running.
    void KillReturnTween();
    void SetupClamp();

    engine::SignalBus* m_signalBus = nullptr;  // injected when the container has one
    DummyConfig* m_config = nullptr;           // injected when the container has one

    EMovePlane m_movePlane = EMovePlane::Fight;
    bool m_isSelected = false;
    engine::Handle<engine::SceneObject> m_boneTransform;  // the bone's object
    engine::Vec3 m_fromBoneOffset{0.0f};
    engine::Vec3 m_startFromBoneOffset{0.0f};
    bool m_isInited = false;
    engine::Handle<engine::SceneObject> m_attachPoint;
    engine::Tween m_returnTween;
    engine::Vec3 m_cachedPosition{0.0f};
    bool m_isPoseState = false;
    engine::Quat m_defaultBodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 m_preAttachLocalPosition{0.0f};
    engine::Handle<DummyManager> m_dummyManager;
    bool m_isActive = true;

private:
    friend class DummyManager;  // a release and a loss while held write m_isSelected directly

    engine::Routine InitRoutine();
    void Unsubscribe();
    /// Kills a running return tween without the cut-short hook; true when one was running.
    bool StopReturnTween();

    engine::RoutineHandle m_initRoutine;
    engine::LoadTickets m_returnTweens;  // one per return tween: tells the completing tween from a later one
    engine::SignalToken m_onDummySelect, m_onSelected, m_onPush, m_onNearWall;
};

}  // namespace Fighters

template <>
struct engine::EnumNames<Fighters::DummyController::EPartType> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<Fighters::DummyController::EMovePlane> {
    static std::span<const EnumName> Get();
};
