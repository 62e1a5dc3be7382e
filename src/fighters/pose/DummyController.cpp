/*
 * Runs the life of a pose handle: a set-up routine that waits for the animator, the pose state
 * driven by game signals, dragging, attachment, and the glide back after a release. Most placement
 * works from m_fromBoneOffset, the vector from the bone to the handle, which CalculateOffset or
 * the first selection captures. Init has to find the bone before Position() means anything, and
 * DeInit undoes the set-up so that Init can run again. Subclasses hook in through the virtual
 * calls made at each stage.
 */
#include "fighters/pose/DummyController.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "fighters/pose/AbstractClamp.h"
#include "fighters/pose/DummyConfig.h"
#include "fighters/pose/DummyManager.h"
#include "fighters/pose/IKController.h"
#include "fighters/pose/IPlayerInfo.h"
#include "gameconfig/GameSignals.h"

namespace Fighters {

namespace m = engine::math;
using engine::Quat;
using engine::Vec3;

DummyController::DummyController() { SetTicks(engine::kTickUpdate); }

void DummyController::Describe(engine::TypeBuilder<DummyController>& t) {
    t.Name("Fighters.DummyController").Base<engine::Component>();
    t.Field("m_partType", &DummyController::m_partType);
    t.Field("m_bonesType", &DummyController::m_bonesType);
    t.Field("m_ikController", &DummyController::m_ikController);
    t.Field("m_minPosY", &DummyController::m_minPosY);
    t.Field("m_clamp", &DummyController::m_clamp);
    t.Field("m_collider", &DummyController::m_collider);
    // Both injected pointers may stay null: signal code tests m_signalBus first, and Config()
    // falls back to defaults.
    t.InjectOptional(&DummyController::m_signalBus);
    t.InjectOptional(&DummyController::m_config);
}

// ---- properties ----

Vec3 DummyController::Position() {
    if (engine::SceneObject* bone = m_boneTransform.Get()) m_cachedPosition = bone->GetTransform().Position();
    return m_boneTransform.Get() ? m_cachedPosition : Vec3(0.0f);
}

void DummyController::SetIsSelected(bool value) {
    IKController* rig = Rig();
    // An identity m_defaultBodyRotation means nothing is captured yet. If the rig's cached
    // rotation is itself near identity, the next selection captures again.
    if (value && m::IsIdentityApprox(m_defaultBodyRotation) && rig && rig->Animator()) {
        m_fromBoneOffset = HandlePosition() - Position();
        m_defaultBodyRotation = rig->CachedBodyRotation();
    }
    OnSelect(value);
    m_isSelected = value;
}

void DummyController::SetIsPoseState(bool value) {
    m_isPoseState = value;
    OnPoseStateChanged(value);
}

Quat DummyController::RelativeBodyRotation() const {
    IKController* rig = Rig();
    return rig ? rig->CachedBodyRotation() : m::Identity();
}

void DummyController::SetManager(DummyManager* manager) { m_dummyManager = engine::Handle<DummyManager>(manager); }

// ---- set-up ----

void DummyController::Init(EMovePlane movePlane) {
    // A second call is ignored both after the set-up and while the routine still waits, so the
    // first plane stays in force.
    if (m_isInited || m_initRoutine.id != 0) return;
    m_movePlane = movePlane;
    const engine::RoutineHandle routine = StartRoutine(InitRoutine());
    // A routine that finished inside StartRoutine has already cleared m_initRoutine, and storing
    // its handle now would undo that.
    if (!m_isInited) m_initRoutine = routine;  // it may have finished inside the call
}

engine::Routine DummyController::InitRoutine() {
    for (;;) {
        engine::Animator* animator = RigAnimator();
        // The bone lookup in OnAnimatorInited needs an initialised animator, so the routine tries
        // again every frame until there is one.
        if (animator && animator->IsInitialized()) break;
        co_await engine::NextFrame{};
    }
    OnAnimatorInited();
    // Only the player's handles follow the pose signals. The declared push signal stands for the
    // whole group, so a bus without it gets no subscriptions here.
    if (IsPlayersHandle() && m_signalBus && m_signalBus->IsDeclared<int>(Levels::Signals::kOnPush)) {
        using namespace Levels::Signals;
        m_onDummySelect = m_signalBus->Subscribe<DummySignalData>(this, [](const DummySignalData&) {});
        m_onSelected = m_signalBus->Subscribe<WeaponSetItemPayload>(
            this, kOnSelected, [this](const WeaponSetItemPayload&) { OnWeaponSetItemSelected(); });
        m_onPush = m_signalBus->Subscribe<int>(this, kOnPush, [this](const int&) { OnPush(); });
        m_onNearWall = m_signalBus->Subscribe<bool>(this, kOnNearWall, [this](const bool& v) { OnNearWall(v); });
    }
    m_isInited = true;
    m_initRoutine = {};
}

void DummyController::DeInit() {
    m_isPoseState = false;
    m_isInited = false;
    // Stopping a routine that still waits keeps it from subscribing and setting m_isInited after
    // this call.
    StopRoutine(&m_initRoutine);
    OnPoseStateChanged(false);
    Unsubscribe();
}

void DummyController::Unsubscribe() {
    if (!m_signalBus) return;
    for (engine::SignalToken* token : {&m_onDummySelect, &m_onSelected, &m_onPush, &m_onNearWall}) {
        m_signalBus->Unsubscribe(*token);
        *token = {};
    }
}

void DummyController::OnDestroy() {
    // The subscriptions are bound to this handle and end with it; the bus itself may be gone already.
    m_signalBus = nullptr;
    // With the bus pointer cleared, the virtual DeInit still resets the state but makes no call on
    // the bus.
    DeInit();
}

void DummyController::OnAnimatorInited() {
    engine::Animator* animator = RigAnimator();
    engine::Transform* bone = animator ? animator->GetBoneTransform(m_bonesType) : nullptr;
    // A missing bone leaves the handle empty; Position() then returns zero and SetDummyToBone does
    // nothing.
    m_boneTransform = engine::Handle<engine::SceneObject>(bone ? &bone->Object() : nullptr);
}

void DummyController::OnPoseStateChanged(bool) {}

void DummyController::SetupClamp() {
    AbstractClamp* clamp = Clamp();
    IKController* rig = Rig();
    IPlayerInfo* person = rig ? rig->PlayerInfo() : nullptr;
    if (clamp && person) clamp->Setup(person->PersonMeshPosition(), m_movePlane);
}

void DummyController::OnWeaponSetItemSelected() {
    // The clamp is set around the person's present position before the pose state opens dragging
    // to it.
    SetupClamp();
    SetIsPoseState(true);
}

void DummyController::OnPush() {
    // In Bonus the clamp is set up again from the person's position at the push; in Fight it stays
    // as it was.
    if (m_movePlane == EMovePlane::Bonus) SetupClamp();
    SetIsPoseState(false);
}

void DummyController::OnNearWall(bool value) { SetIsPoseState(value); }

// ---- dragging ----

Vec3 DummyController::CalculateMovePosition(const Vec3& target) {
    Vec3 p = target;
    const Vec3 here = HandlePosition();
    // Locking the axis comes first, so the clamp sees a point in the handle's plane. In Fight at z
    // = 1 without a clamp, a target of (2, 0.05, 3) becomes (2, 0.05, 1), and the default minimum
    // height lifts it to (2, 0.2, 1).
    if (m_movePlane == EMovePlane::Fight)
        p.z = here.z;
    else
        p.x = here.x;
    if (AbstractClamp* clamp = Clamp()) p = clamp->ClampPosition(p);
    // Applied after the clamp, so the minimum height wins where the two disagree.
    if (p.y < m_minPosY) p.y = m_minPosY;
    return p;
}

void DummyController::Update() {
    engine::SceneObject* point = m_attachPoint.Get();
    // Follows the attach point only while switched off; an active handle is left where dragging or
    // a glide puts it.
    if (point && !m_isActive) GetTransform().SetPosition(point->GetTransform().Position());
}

// ---- attachment and activity ----

void DummyController::AttachTo(engine::Transform* point) {
    // Saved before the handle starts to follow the point, because TryDisableAttach puts it back. A
    // null point still switches the handle off but does not count as attached.
    m_preAttachLocalPosition = GetTransform().LocalPosition();
    m_attachPoint = engine::Handle<engine::SceneObject>(point ? &point->Object() : nullptr);
    SetDummyActive(false);
}

void DummyController::SetDummyActive(bool active) {
    m_isActive = active;
    if (engine::Collider* collider = HandleCollider()) collider->SetEnabled(active);
    // The glide ends before the listeners run, so they find a handle that no tween is moving.
    if (!active) KillReturnTween();
    OnActiveChanged.Invoke(active);
}

void DummyController::TryDisableAttach() {
    if (!IsAttached()) return;
    m_attachPoint.Reset();
    GetTransform().SetLocalPosition(m_preAttachLocalPosition);
    m_isActive = true;
    if (engine::Collider* collider = HandleCollider()) collider->SetEnabled(true);
    OnActiveChanged.Invoke(true);
}

void DummyController::DisableAttach() {
    if (!IsAttached()) return;
    m_attachPoint.Reset();
    m_isActive = true;
    if (engine::Collider* collider = HandleCollider()) collider->SetEnabled(true);
    OnActiveChanged.Invoke(true);
}

// ---- selection and the return tween ----

void DummyController::OnSelect(bool isSelect) {
    // A scene outside the game's installers (the pose view) may have a bus without the game signals.
    if (m_signalBus) m_signalBus->TryFire(DummySignalData{this, isSelect});
    // A new grab takes the handle from a glide still running.
    if (isSelect) {
        KillReturnTween();
        return;
    }
    // Body and head handles stay where they are released, and so does a handle that has hardly
    // moved.
    if ((m_partType != EPartType::limb && m_partType != EPartType::bodyRotation) || IsNearStartPosition()) return;
    // A limb returns to the plain offset from its bone, while a bodyRotation handle turns the
    // offset with the body. The target is worked out once, at the release.
    const Vec3 target = m_partType == EPartType::limb ? Position() + m_fromBoneOffset
                                                       : RelativeBodyRotation() * m_fromBoneOffset + Position();
    StartReturnTween(target);
}

void DummyController::StartReturnTween(const Vec3& target) {
    // A new glide takes over from one still running: what the release set up for it stays as it is.
    StopReturnTween();
    // Issued after StopReturnTween has invalidated the earlier tickets, so a late completion of an
    // older tween fails the check and cannot clear the new m_returnTween.
    const engine::LoadTicket ticket = m_returnTweens.Issue();
    auto& tweens = engine::Tweens(Rt());
    m_returnTween = tweens.MoveLocalTo(GetTransform(), ToParentSpace(target), Config().ReturnDuration())
                        .OnUpdate([this] { OnMoveAnimatedTick(); })
                        .OnComplete([this, ticket] {
                            if (ticket.IsValid()) OnMoveAnimatedComplete();
                        });
}

bool DummyController::StopReturnTween() {
    // Read before the kill, because callers need to know whether a glide was really cut short.
    const bool running = m_returnTween.IsActive();
    if (running) m_returnTween.Kill();
    m_returnTween = {};
    m_returnTweens.Invalidate();
    return running;
}

void DummyController::KillReturnTween() {
    if (StopReturnTween()) OnMoveAnimatedCutShort();
}

void DummyController::OnMoveAnimatedComplete() {
    // Only the completing tween gets here (StartReturnTween checks its ticket); it is ending anyway.
    m_returnTween = {};
}

void DummyController::SkipReturnAnimation() {
    // Without a running glide the handle keeps its place and no hook runs.
    if (!StopReturnTween()) return;
    SetHandleWorldPosition(RelativeBodyRotation() * m_fromBoneOffset + Position());
    OnMoveAnimatedCutShort();
}

void DummyController::TryDisableTween() { KillReturnTween(); }

// ---- offsets ----

void DummyController::SetBoneOffsetRotation(float angle) {
    // A handle held by the player keeps its offset, so the chest does not turn it during a drag.
    if (m_isSelected) return;
    const Vec3 back(0.0f, 0.0f, -1.0f);
    const Vec3 p = m::ProjectOnPlane(m::Normalized(m_startFromBoneOffset), back);
    const float a = m::SignedAngle(p, Vec3(0.0f, 1.0f, 0.0f), back);
    // The angle counts from the start offset, so repeated calls do not add up. A start offset of
    // (1, 0, 0) gives a = -90: angle 0 points along x again, and angle 90 points straight up. Only
    // the length comes from the present offset.
    m_fromBoneOffset = m::Euler(0.0f, 0.0f, a + angle) * Vec3(0.0f, m::Magnitude(m_fromBoneOffset), 0.0f);
}

void DummyController::ClampCurrentPosition() {
    if (AbstractClamp* clamp = Clamp()) GetTransform().SetPosition(clamp->ClampPosition(HandlePosition()));
}

void DummyController::SetDummyToBone() {
    // Without a bone Position() is zero, and the handle would jump to its bare offset from the
    // world origin.
    if (!m_boneTransform.Get()) return;
    GetTransform().SetPosition(Position() + m_fromBoneOffset);
}

void DummyController::CalculateOffset() { m_fromBoneOffset = m_startFromBoneOffset = HandlePosition() - Position(); }

bool DummyController::IsNearStartPosition() {
    Vec3 start = Position() + m_fromBoneOffset;
    // Bonus drags keep x, so the offset's x is left out and the bone's own x is used.
    if (m_movePlane == EMovePlane::Bonus) start.x = Position().x;
    // The limit is inclusive. With the default of 0.1, a handle 0.08 away stays put and one 0.3
    // away glides back.
    return m::Distance(HandlePosition(), start) <= Config().ChangeMagnitudeToMove();
}

// ---- helpers ----

Vec3 DummyController::HandlePosition() const { return GetTransform().Position(); }

engine::Animator* DummyController::RigAnimator() const {
    IKController* rig = Rig();
    return rig ? rig->Animator() : nullptr;
}

float DummyController::IkWeight() const {
    IKController* rig = Rig();
    return rig ? rig->IKWeight() : 0.0f;
}

bool DummyController::IsPlayersHandle() const {
    IKController* rig = Rig();
    IPlayerInfo* person = rig ? rig->PlayerInfo() : nullptr;
    return person && person->IsPlayer();
}

const DummyConfig& DummyController::Config() const {
    // Shared by every handle without an injected config: a glide of 0.5 seconds and a move
    // threshold of 0.1.
    static const DummyConfig kDefaults;
    return m_config ? *m_config : kDefaults;
}

Vec3 DummyController::ToParentSpace(const Vec3& world) const {
    const engine::Transform* parent = GetTransform().Parent();
    // Without a parent, local and world positions are the same.
    return parent ? parent->InverseTransformPoint(world) : world;
}

void DummyController::SetHandleWorldPosition(const Vec3& position) {
    GetTransform().SetLocalPosition(ToParentSpace(position));
}

}  // namespace Fighters

std::span<const engine::EnumName> engine::EnumNames<Fighters::DummyController::EPartType>::Get() {
    // Static because the returned span only points at the table. The numbers must match the values
    // of EPartType.
    static constexpr EnumName kNames[] = {
        {0, "undefined"}, {1, "limb"}, {2, "body"}, {3, "head"}, {4, "bodyRotation"}};
    return kNames;
}

std::span<const engine::EnumName> engine::EnumNames<Fighters::DummyController::EMovePlane>::Get() {
    // These numbers must match EMovePlane in the same way.
    static constexpr EnumName kNames[] = {{0, "Fight"}, {1, "Bonus"}};
    return kNames;
}
