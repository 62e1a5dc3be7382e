#include "fighters/person/PersonBase.h"

#include "engine/core/TypeRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "fighters/body/PersonMesh.h"
#include "fighters/configs/PersonConfig.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/pose/IKController.h"
#include "levels/config/GameConfig.h"
#include "levels/config/GameSignals.h"

namespace Mono::Person {

namespace {
const engine::Vec3 kRight(1.0f, 0.0f, 0.0f);
}  // namespace

void PersonBase::Describe(engine::TypeBuilder<PersonBase>& t) {
    t.Name("Mono.Person.PersonBase").Base<engine::Component>().Interface<IWeaponSetupListener>();
    t.Field("m_personMesh", &PersonBase::m_personMesh);
    t.Field("m_movement", &PersonBase::m_movement);
    t.Field("m_chestRotation", &PersonBase::m_chestRotation);
    t.Field("m_isMove", &PersonBase::m_isMove);
    t.Field("m_statsHeight", &PersonBase::m_statsHeight);
    t.Inject(&PersonBase::m_signalBus);
    t.Inject(&PersonBase::m_gameConfig);
    t.Inject(&PersonBase::m_playerConfig);
}

Fighters::PersonMesh* PersonBase::PersonMesh() const { return m_personMesh.Get(); }
Player::PersonMovement* PersonBase::Movement() const { return m_movement.Get(); }

bool PersonBase::IsLanding() const {
    const Player::PersonMovement* movement = m_movement.Get();
    return movement && movement->IsLanding();
}

// ---- lifecycle ----

void PersonBase::Init(engine::SceneObject* endPoint) {
    m_personState = EPersonState::alive;
    if (Player::PersonMovement* movement = m_movement.Get()) movement->Init(m_playerConfig, endPoint);
    IsActive = true;
    if (m_signalBus) {
        m_signalBus->Unsubscribe(m_onPush);
        m_onPush = m_signalBus->Subscribe<int>(this, Levels::Signals::kOnPush, [this](const int& v) { OnBattleStarted(v); });
    }
}

void PersonBase::DeInit() {
    IsActive = false;
    m_changeIkWeightSequence.Kill(true);
    m_changeIkWeightSequence = engine::Sequence();
    ReleaseMesh(false);
    if (m_signalBus && m_onPush) m_signalBus->Unsubscribe(m_onPush);
    m_onPush = {};
}

void PersonBase::OnDestroy() {
    // The "OnPush" subscription is bound to this fighter and ends with it; the bus itself may be gone already
    // when the run shuts down.
    m_onPush = {};
    DeInit();
}

void PersonBase::OnBattleStarted(int) { m_isBattleStarted = true; }

void PersonBase::ResetState() { m_personState = EPersonState::alive; }

void PersonBase::ReleaseMesh(bool useParticle) {
    Fighters::PersonMesh* model = m_personMesh.Get();
    if (!model) return;
    if (!IsDestroyMeshOnRelease) return;
    model->ReleaseMesh(useParticle, false, nullptr, true);
    engine::Destroy(&model->Object());
    m_personMesh.Reset();
}

void PersonBase::SwitchWeaponsToColliderState() {
    if (Fighters::PersonMesh* model = m_personMesh.Get())
        for (BaseHandItem* item : model->PersonHandItems())
            if (item) item->SwitchToColliderState();
}

void PersonBase::SwitchWeaponsToTriggerState() {
    if (Fighters::PersonMesh* model = m_personMesh.Get())
        for (BaseHandItem* item : model->PersonHandItems())
            if (item) item->SwitchToTriggerState();
}

void PersonBase::ChangeIKWeight(float toWeight, float delay, float duration, engine::Ease ease, Callback onFinished) {
    m_changeIkWeightSequence.Kill(true);
    Fighters::PersonMesh* model = m_personMesh.Get();
    Fighters::IKController* rig = model ? model->Controller() : nullptr;
    const float from = rig ? rig->IKWeight() : 0.0f;
    engine::Handle<Fighters::IKController> target(rig);
    auto& tweens = engine::Tweens(Rt());
    engine::Sequence sequence = tweens.NewSequence();
    sequence.AppendInterval(delay)
        .Append(tweens
                    .To([from] { return from; },
                        [target](const float& weight) {
                            if (Fighters::IKController* r = target.Get()) r->SetIKWeight(weight);
                        },
                        toWeight, duration)
                    .SetEase(ease))
        .SetTarget(this)
        .OnComplete([onFinished] {
            if (onFinished) onFinished();
        });
    m_changeIkWeightSequence = sequence;
}

// ---- running, jumping and the finish ----

void PersonBase::SetTrigger(const char* trigger, bool resetPoseFirst) {
    Fighters::PersonMesh* model = m_personMesh.Get();
    engine::Animator* animator = model ? model->PlayModelAnimator() : nullptr;
    if (!animator) return;
    if (resetPoseFirst) animator->ResetTrigger("pose");
    animator->SetTrigger(trigger);
}

void PersonBase::StartMoveAnimation() {
    if (m_isMove) SetTrigger("run", true);
}

void PersonBase::StartMove(Callback eventUpdate, Callback eventComplete, float endPointOffsetOy,
                           const std::vector<engine::Vec3>& movePoints) {
    if (!m_isMove) return;
    if (Player::PersonMovement* movement = m_movement.Get())
        movement->RunForward(std::move(eventUpdate), std::move(eventComplete), endPointOffsetOy, movePoints);
}

void PersonBase::StopMoveAnimation() {
    SetTrigger("pose");
    if (!IsInAir()) return;
    const Player::PersonMovement* movement = m_movement.Get();
    const engine::Vec3 start = movement ? movement->StartEulerAngle() : engine::Vec3(0.0f);
    const float duration = m_playerConfig ? m_playerConfig->AngleRotationDuration() : 0.0f;
    engine::Tweens(Rt()).RotateTo(GetTransform(), start, duration).SetTarget(this);
}

bool PersonBase::IsInAir() const {
    return m_playerConfig && !engine::math::Approximately(m_playerConfig->Angle(), 0.0f);
}

void PersonBase::PlayLandingAnimation() {
    if (m_isMove) SetTrigger("jump");
}

void PersonBase::PlaySitAnimation() { SetTrigger("sit"); }

void PersonBase::ResetJumpPoint(const engine::Vec3& jumpPosition) {
    if (engine::math::SqrMagnitude(jumpPosition) < 1e-10f) {
        const engine::Vec3 own = GetTransform().Position();
        m_jumpPoint = engine::Vec3(-own.x, own.y, own.z);
    } else {
        m_jumpPoint = jumpPosition;
    }
}

void PersonBase::Jump(bool isPlayDance, bool isFinishRotate, float jumpOffsetOx, Callback onComplete) {
    if (!m_isMove) return;
    Player::PersonMovement* movement = m_movement.Get();
    if (!movement) return;
    const float side = engine::math::Sign(m_jumpPoint.x);
    const engine::Vec3 target = m_jumpPoint + kRight * (side * (jumpOffsetOx - movement->MoveOxOffset()));
    movement->Jump(target, [this, isPlayDance, isFinishRotate, onComplete] {
        if (isPlayDance)
            if (Fighters::PersonMesh* model = m_personMesh.Get()) model->PlayDanceAnimation();
        if (isFinishRotate) FinishRotate();
        if (onComplete) onComplete();
    });
}

void PersonBase::FinishRotate() {
    Player::PersonMovement* movement = m_movement.Get();
    if (!movement || !m_gameConfig) return;
    movement->Rotate(m_gameConfig->FinishRotationAngle(), m_gameConfig->FinishRotationDuration(),
                     m_gameConfig->FinishRotationEase());
}

void PersonBase::SwitchToWinnerState(bool isPlayDance) {
    m_personState = EPersonState::winner;
    Fighters::PersonMesh* model = m_personMesh.Get();
    if (model)
        for (BaseHandItem* item : model->PersonHandItems())
            if (item)
                for (const auto& c : item->Colliders())
                    if (engine::Collider* collider = c.Get()) collider->SetIsTrigger(false);
    if (IsInAir()) {
        if (m_isMove) SetTrigger("jump");
    } else if (isPlayDance) {
        if (model) model->PlayDanceAnimation();
        FinishRotate();
    }
    if (m_gameConfig)
        ChangeIKWeight(0.0f, m_gameConfig->FinishCameraDelay(), m_gameConfig->FinishIKWeightOutDuration(),
                       m_gameConfig->FinishIkWeightOutEase(), nullptr);
}

}  // namespace Mono::Person

std::span<const engine::EnumName> engine::EnumNames<Mono::Person::PersonBase::EPersonState>::Get() {
    static constexpr EnumName kNames[] = {{0, "undefined"}, {1, "alive"}, {2, "dead"}, {3, "winner"}};
    return kNames;
}
