/*
 * Runs a fighter through a level: Init makes it alive, LoadMesh brings its model in
 * asynchronously, OnMeshReady listens to the model's contact relays, and a contact that passes the
 * kill rule ends in the dead state and a signal. Init clears both m_isBattleStarted and IsCanDie,
 * so a kill needs the push signal as well as PrepareWeapons or UseWeapons. The model is reached
 * through a handle and may be absent, so methods look it up anew and skip its part without it.
 * DeInit drops the pending load, the weight tween, the model and the subscription, and also serves
 * OnDestroy.
 */
#include "fighters/person/PersonBase.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "fighters/person/CollisionDetector.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/WeaponController.h"
#include "fighters/person/IFightLevel.h"
#include "gameconfig/PersonConfig.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/pose/IKController.h"
#include "gameconfig/GameConfig.h"
#include "gameconfig/GameSignals.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/utils/AssetRefLoadExtension.h"

namespace Mono::Person {

namespace {
const engine::Vec3 kRight(1.0f, 0.0f, 0.0f);
}  // namespace

void PersonBase::Describe(engine::TypeBuilder<PersonBase>& t) {
    t.Name("Mono.Person.PersonBase").Base<engine::Component>().Interface<IStats>().Interface<IWeaponSetupListener>();
    t.Field("m_personMesh", &PersonBase::m_personMesh);
    t.Field("m_movement", &PersonBase::m_movement);
    t.Field("m_chestRotation", &PersonBase::m_chestRotation);
    t.Field("m_isMove", &PersonBase::m_isMove);
    t.Field("m_statsHeight", &PersonBase::m_statsHeight);
    t.Inject(&PersonBase::m_signalBus);
    t.Inject(&PersonBase::m_container);
    t.Inject(&PersonBase::m_catalogue);
    t.Inject(&PersonBase::m_render);
    t.Inject(&PersonBase::m_haptics);
    t.Inject(&PersonBase::m_gameConfig);
    t.Inject(&PersonBase::m_playerConfig);
    // Optional: without it CurrentFightLevel returns null, and CheckWeaponCollision then lets a
    // contact kill without asking IsKillingWeapon.
    t.InjectOptional(&PersonBase::m_gameData);
}

Fighters::PersonMesh* PersonBase::PersonMesh() const { return m_personMesh.Get(); }
Player::PersonMovement* PersonBase::Movement() const { return m_movement.Get(); }

engine::Quat PersonBase::ChestRotation() const {
    // The chest offset stands on the right of the product, so it is applied in the fighter's own
    // frame and turns with it.
    return const_cast<PersonBase*>(this)->GetTransform().Rotation() * m_chestRotation;
}

bool PersonBase::IsLanding() const {
    const Player::PersonMovement* movement = m_movement.Get();
    return movement && movement->IsLanding();
}

// ---- lifecycle ----

void PersonBase::Init(engine::SceneObject* endPoint) {
    CollisionedCollider.Reset();
    m_personState = EPersonState::alive;
    // A fighter that outlives its level (the player's) would otherwise carry the last level's push and its
    // readiness to die into the walk-in and the posing of the next one.
    m_isBattleStarted = false;
    IsCanDie = false;
    if (Player::PersonMovement* movement = m_movement.Get()) movement->Init(m_playerConfig, endPoint);
    IsActive = true;
    if (m_signalBus) {
        // Init can run again on the same fighter; the old subscription goes first so that one push
        // is not heard twice.
        m_signalBus->Unsubscribe(m_onPush);
        m_onPush = m_signalBus->Subscribe<int>(this, Levels::Signals::kOnPush, [this](const int& v) { OnBattleStarted(v); });
    }
}

engine::Vec3 PersonBase::GetGlobalPosition() const {
    const engine::Transform& t = const_cast<PersonBase*>(this)->GetTransform();
    // Measured along the fighter's own up axis, so a tilted fighter tilts its label anchor too.
    // Upright at (2, 0, 5) with a height of 2, the anchor is (2, 2, 5).
    return t.Position() + t.Up() * m_statsHeight;
}

engine::Vec3 PersonBase::GetScreenPosition() const {
    const engine::Camera* camera = m_render ? m_render->MainCamera() : nullptr;
    return camera ? camera->WorldToScreenPoint(GetGlobalPosition()) : engine::Vec3(0.0f);
}

engine::Vec3 PersonBase::GetViewportPosition() const {
    const engine::Camera* camera = m_render ? m_render->MainCamera() : nullptr;
    return camera ? camera->WorldToViewportPoint(GetGlobalPosition()) : engine::Vec3(0.0f);
}

const std::string& PersonBase::CountryCode() {
    // Drawn at random only while the code is empty and then kept, so later calls give the same
    // flag.
    if (m_countryCode.empty())
        m_countryCode = std::string(kCountryCodes[static_cast<std::size_t>(Rt().Rng().Range(0, static_cast<int>(kCountryCodes.size())))]);
    return m_countryCode;
}

void PersonBase::DeInit() {
    IsActive = false;
    m_changeIkWeightSequence.Kill(true);
    m_changeIkWeightSequence = engine::Sequence();
    m_meshLoads.Invalidate();  // a model load still on its way is dropped
    ReleaseMesh(false);
    if (m_signalBus && m_onPush) m_signalBus->Unsubscribe(m_onPush);
    m_onPush = {};
}

void PersonBase::OnDestroy() {
    // The "OnPush" subscription is bound to this fighter and ends with it; the bus itself may be gone already
    // when the run shuts down.
    m_onPush = {};
    // With m_onPush already empty, DeInit skips its Unsubscribe and makes no call on the bus.
    DeInit();
}

void PersonBase::OnBattleStarted(int) { m_isBattleStarted = true; }

void PersonBase::ResetState() { m_personState = EPersonState::alive; }

void PersonBase::LoadMesh(const engine::AssetRef<engine::TemplateAsset>& modelReference) {
    // The old model is released before the new one is requested, so normally the fighter has no
    // model until the load lands. Everything that runs in between has to cope with a null
    // m_personMesh.
    ReleaseMesh(false);
    if (!m_catalogue) {
        engine::log::Error("PersonBase on '" + Object().Name() + "' was not injected; its model is not loaded.");
        return;
    }
    // Only the newest load makes the model: one that lands after a later LoadMesh or after DeInit is dropped.
    const engine::LoadTicket ticket = m_meshLoads.Issue();
    Modules::Core::Modules::Scripts::Utils::AssetRefLoadExtension::TryLoadOrCallback<engine::TemplateAsset>(
        *m_catalogue, modelReference,
        [this, ticket](engine::AssetLoad<engine::TemplateAsset>& done) {
            if (!ticket.IsValid()) return;
            // A load without a result creates nothing and leaves the fighter as it is.
            if (const engine::TemplateAsset* asset = done.Result()) InstantiateMesh(*asset);
        },
        this);
}

bool PersonBase::InstantiateMesh(const engine::TemplateAsset& asset) {
    engine::SceneObject* instance = engine::Instantiate(asset, &GetTransform(), m_container);
    Fighters::PersonMesh* model = instance ? instance->GetComponent<Fighters::PersonMesh>() : nullptr;
    if (!model) {
        engine::log::Error("PersonBase on '" + Object().Name() + "': the model template carries no PersonMesh.");
        // The instance is already in the scene under the fighter, so a template that cannot serve
        // as a model has to be taken out again.
        if (instance) engine::Destroy(instance);
        return false;
    }
    engine::Transform& t = instance->GetTransform();
    // Zero offset, identity rotation and unit scale place the model exactly on the fighter,
    // whatever transform the template was saved with.
    t.SetLocalPositionAndRotation(engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(engine::Vec3(1.0f));
    m_personMesh = model;
    // Comes after m_personMesh is set, because OnMeshReady takes the model from that handle.
    OnMeshReady();
    return true;
}

void PersonBase::OnMeshReady() {
    // Makes the method repeatable: listeners from an earlier call are removed first, so a contact
    // is not checked twice.
    UnhookCollisions();
    Fighters::PersonMesh* model = m_personMesh.Get();
    if (!model) return;
    // Every bone with a collider relays its own contacts; the model's main relay is one of them.
    std::vector<Mono::CollisionDetector*> relays = model->Object().GetComponentsInChildren<Mono::CollisionDetector>(true);
    // Added only when the search below the model did not find it; listening to it twice would
    // deliver its contacts twice.
    if (Mono::CollisionDetector* main = model->CollisionDetector())
        if (std::find(relays.begin(), relays.end(), main) == relays.end()) relays.push_back(main);
    for (Mono::CollisionDetector* relay : relays) {
        // Passing this as the listener's owner is what lets UnhookCollisions remove exactly this
        // fighter's listeners and leave those of others.
        relay->EventCollisionEnter.AddListener([this](const engine::Collision& c) { CheckWeaponCollision(c); }, this);
        m_collisionDetectors.emplace_back(relay);
    }
}

void PersonBase::UnhookCollisions() {
    // A relay may have been destroyed since it was hooked; its handle then gives null and is
    // skipped.
    for (const auto& handle : m_collisionDetectors)
        if (auto* relay = static_cast<Mono::CollisionDetector*>(handle.Get())) relay->EventCollisionEnter.RemoveListeners(this);
    m_collisionDetectors.clear();
}

void PersonBase::ReleaseMesh(bool useParticle) {
    Fighters::PersonMesh* model = m_personMesh.Get();
    if (!model) return;
    UnhookCollisions();
    // With the flag unset the model stays in the scene and in m_personMesh, but its contacts are
    // no longer heard until OnMeshReady runs again.
    if (!IsDestroyMeshOnRelease) return;
    model->ReleaseMesh(useParticle, false, nullptr, true);
    engine::Destroy(&model->Object());
    // Cleared at once, so that code running later in the same call finds no model instead of one
    // marked for destruction.
    m_personMesh.Reset();
}

void PersonBase::PrepareWeapons() {
    // Set even when there is no model, whereas UseWeapons returns before setting it in that case.
    IsCanDie = true;
    if (Fighters::PersonMesh* model = m_personMesh.Get())
        for (BaseHandItem* item : model->PersonHandItems())
            if (auto* weapon = dynamic_cast<WeaponController*>(item)) weapon->PrepareWeapon();
}

void PersonBase::UseWeapons() {
    Fighters::PersonMesh* model = m_personMesh.Get();
    if (!model) return;
    IsCanDie = true;
    for (BaseHandItem* item : model->PersonHandItems())
        if (auto* weapon = dynamic_cast<WeaponController*>(item)) weapon->UseWeapon();
}

void PersonBase::ResetWeapons() {
    // Leaves IsCanDie alone: resetting the weapons does not make the fighter unkillable again.
    if (Fighters::PersonMesh* model = m_personMesh.Get())
        for (BaseHandItem* item : model->PersonHandItems())
            if (auto* weapon = dynamic_cast<WeaponController*>(item)) weapon->ResetWeapon();
}

void PersonBase::SetDefaultDummyPosition() {
    Fighters::PersonMesh* model = m_personMesh.Get();
    if (Fighters::IKController* rig = model ? model->Controller() : nullptr) rig->SetDefaultDummyPosition();
}

void PersonBase::OnSingleWeapon(WeaponController* weapon) {
    Fighters::PersonMesh* model = m_personMesh.Get();
    Fighters::IKController* rig = model ? model->Controller() : nullptr;
    if (!rig) return;
    // A missing weapon and a weapon without a hand dummy both pass a null grip, which leaves the
    // choice of attachment to the rig.
    engine::SceneObject* grip = weapon ? weapon->HandDummy() : nullptr;
    rig->AttachLeftHand(grip ? &grip->GetTransform() : nullptr);
}

void PersonBase::OnTwoWeapons() {
    Fighters::PersonMesh* model = m_personMesh.Get();
    if (Fighters::IKController* rig = model ? model->Controller() : nullptr) rig->DetachHands();
}

// ---- the kill rule ----

void PersonBase::CheckWeaponCollision(const engine::Collision& collision) {
    // A second contact of the same delivery finds the fighter dead; a destroyed fighter hears nothing more.
    if (!IsAlive() || !m_isBattleStarted || m_personState != EPersonState::alive || !IsCanDie) return;
    // Only a fight level asks whether the collider belongs to a killing weapon; elsewhere a
    // contact that got past the checks above kills, whatever was touched.
    if (Fighters::CurrentFightLevel(m_gameData) && !IsKillingWeapon(collision.collider.Get())) return;

    // Stored before OnWeaponCollision, so that the collider is already readable there.
    CollisionedCollider = collision.collider;
    if (const engine::Collider* by = collision.collider.Get())
        engine::log::Debug("PersonBase: '" + Object().Name() + "' killed by the collider on '" + by->Object().Name() + "'.");
    OnWeaponCollision(collision);
    // Has to come before ReleaseMesh: the items are listed by the model, and they leave their
    // parent here to fall as loose bodies. Released first, the model could take them with it.
    SwitchWeaponsToColliderState();
    ReleaseMesh(true);
    if (Player::PersonMovement* movement = m_movement.Get()) movement->StopMoving();
    // ResetState alone therefore does not make the fighter killable again; that also takes
    // PrepareWeapons or UseWeapons.
    IsCanDie = false;
    m_personState = EPersonState::dead;
    if (m_haptics) m_haptics->Impact(engine::HapticImpact::Heavy);
    // Fired last, so that listeners find the fighter already dead, stopped and with its weapons
    // dropped.
    if (m_signalBus) m_signalBus->Fire(Levels::Signals::kPersonKilled, Levels::Signals::PersonKilledPayload(this));
}

// Passes an unbroken item held by a living fighter of another side, or by nobody, whose flag
// matches the victim. For example, a level hazard with only m_isDestroyPlayer set has no owner,
// skips the owner checks and kills the player but not an enemy.
bool PersonBase::IsKillingWeapon(const engine::Collider* collider) const {
    if (!collider) return false;
    // The collider may sit on a child of the item, so the search goes upwards; ground or walls
    // without an item above them cannot kill.
    const BaseHandItem* item = collider->Object().GetComponentInParent<BaseHandItem>(true);
    if (!item) return false;
    if (const Fighters::PersonMesh* model = m_personMesh.Get()) {
        const std::vector<BaseHandItem*> own = model->PersonHandItems();
        // Compares against the model's own list as well as the owner below, so an own item is
        // recognised even if its ParentPerson is null.
        if (std::find(own.begin(), own.end(), item) != own.end()) return false;
    }
    if (const PersonBase* owner = item->ParentPerson()) {
        if (owner == this) return false;
        if (owner->Type() == Type()) return false;  // the same side: the same concrete class
        // A dead fighter's weapons fall as loose bodies and may still touch others, but no longer
        // kill.
        if (owner->PersonState() == EPersonState::dead) return false;
    }
    if (item->IsDestroyed()) return false;
    return IsMe() ? item->IsDestroyPlayer() : item->IsDestroyEnemy();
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
    // One weight change runs at a time; two sequences would both write the weight.
    m_changeIkWeightSequence.Kill(true);
    Fighters::PersonMesh* model = m_personMesh.Get();
    Fighters::IKController* rig = model ? model->Controller() : nullptr;
    // Read after the old sequence is killed, so the change starts from the weight that one left
    // behind. The value is fixed here, not when the delay ends.
    const float from = rig ? rig->IKWeight() : 0.0f;
    // A handle, not the pointer, because the model can be destroyed while the sequence runs; the
    // setter then does nothing.
    engine::Handle<Fighters::IKController> target(rig);
    auto& tweens = engine::Tweens(Rt());
    engine::Sequence sequence = tweens.NewSequence();
    // Timing does not depend on the rig: with a delay of 0.5 and a duration of 1, onFinished comes
    // after 1.5 seconds even without a model.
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
    // A pose trigger still pending could otherwise pull the animator out of the state requested
    // next.
    if (resetPoseFirst) animator->ResetTrigger("pose");
    animator->SetTrigger(trigger);
}

void PersonBase::StartMoveAnimation() {
    if (m_isMove) SetTrigger("run", true);
}

void PersonBase::StartMove(Callback eventUpdate, Callback eventComplete, float endPointOffsetOy,
                           const std::vector<engine::Vec3>& movePoints) {
    // When this returns, or when there is no movement, neither callback is called, so a caller
    // must not wait for eventComplete.
    if (!m_isMove) return;
    if (Player::PersonMovement* movement = m_movement.Get())
        movement->RunForward(std::move(eventUpdate), std::move(eventComplete), endPointOffsetOy, movePoints);
}

void PersonBase::StopMoveAnimation() {
    SetTrigger("pose");
    // A fighter with a flight angle is also turned back to the angles its movement recorded at the
    // start, or to zero angles without a movement.
    if (!IsInAir()) return;
    const Player::PersonMovement* movement = m_movement.Get();
    const engine::Vec3 start = movement ? movement->StartEulerAngle() : engine::Vec3(0.0f);
    const float duration = m_playerConfig ? m_playerConfig->AngleRotationDuration() : 0.0f;
    engine::Tweens(Rt()).RotateTo(GetTransform(), start, duration).SetTarget(this);
}

bool PersonBase::IsInAir() const {
    // Decided by the configured angle, not by the fighter's present height: 0 means a ground run
    // and 30 a flight, and a jump does not change the answer. Without a config the answer is
    // false.
    return m_playerConfig && !engine::math::Approximately(m_playerConfig->Angle(), 0.0f);
}

void PersonBase::PlayLandingAnimation() {
    if (m_isMove) SetTrigger("jump");
}

void PersonBase::PlaySitAnimation() { SetTrigger("sit"); }

void PersonBase::ResetJumpPoint(const engine::Vec3& jumpPosition) {
    // A vector shorter than about 0.00001 counts as no point given. The jump then mirrors the
    // fighter's own place across x = 0: from (3, 0, 10) it goes to (-3, 0, 10).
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
    // The offset follows the sign of the jump point's x, so a positive difference moves the target
    // away from the centre on either side. With x = -3, jumpOffsetOx = 1 and a movement offset of
    // 0.5, the target's x is -3 - 0.5 = -3.5; with x = 3 it is 3.5.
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
    // From here on CheckWeaponCollision turns contacts away, because it kills only in the alive
    // state.
    m_personState = EPersonState::winner;
    Fighters::PersonMesh* model = m_personMesh.Get();
    if (model)
        for (BaseHandItem* item : model->PersonHandItems())
            if (item)
                for (const auto& c : item->Colliders())
                    if (engine::Collider* collider = c.Get()) collider->SetIsTrigger(false);
    // A flying winner gets the jump animation at most; isPlayDance is not consulted, and neither
    // the dance nor the finish turn starts here.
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
    // Static, because the returned span only refers to the table and must not outlive it. The
    // numbers have to stay in step with the EPersonState values.
    static constexpr EnumName kNames[] = {{0, "undefined"}, {1, "alive"}, {2, "dead"}, {3, "winner"}};
    return kNames;
}
